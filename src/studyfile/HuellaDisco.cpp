#include "studyfile/HuellaDisco.h"

#include "base/ArchivosPlataforma.h"
#include "base/Sha256.h"

#include <QFileInfo>

#include <utility>

std::optional<HuellaArchivo> HuellaDeDisco(const QString& ruta) {
    const QFileInfo info(ruta);
    if (!info.isFile()) return std::nullopt;
    std::optional<std::string> sha256 = Sha256DeArchivo(RutaDesdeUtf8(ruta.toStdString()));
    if (!sha256) return std::nullopt;
    HuellaArchivo huella;
    huella.tamano = info.size();
    huella.modificado = info.lastModified().toMSecsSinceEpoch();
    huella.sha256 = std::move(*sha256);
    return huella;
}
