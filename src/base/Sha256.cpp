#include "base/Sha256.h"

#include "base/ArchivosPlataforma.h"

#include <QCryptographicHash>
#include <QFile>

std::string Sha256Hex(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::optional<std::string> Sha256DeArchivo(const std::filesystem::path& ruta) {
    QFile archivo(QString::fromStdString(Utf8DesdeRuta(ruta)));
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&archivo) || archivo.error() != QFileDevice::NoError) return std::nullopt;
    return hash.result().toHex().toStdString();
}
