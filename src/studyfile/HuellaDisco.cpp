#include "studyfile/HuellaDisco.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

std::optional<HuellaArchivo> HuellaDeDisco(const QString& ruta) {
    const QFileInfo info(ruta);
    if (!info.isFile()) return std::nullopt;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash sha(QCryptographicHash::Sha256);
    if (!sha.addData(&archivo)) return std::nullopt;
    HuellaArchivo huella;
    huella.tamano = archivo.size();
    huella.modificado = info.lastModified().toMSecsSinceEpoch();
    huella.sha256 = sha.result().toHex().toStdString();
    return huella;
}
