#include "base/Sha256.h"

#include "base/ArchivosPlataforma.h"
#include "base/CalculoSha256.h"

#include <QFile>

#include <vector>

std::string Sha256Hex(std::string_view bytes) { return CalculoSha256::Hex(bytes); }

std::optional<std::string> Sha256DeArchivo(const std::filesystem::path& ruta) {
    QFile archivo(QString::fromStdString(Utf8DesdeRuta(ruta)));
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    CalculoSha256 calculo;
    std::vector<char> bloque(1 << 16);
    for (qint64 n; (n = archivo.read(bloque.data(), static_cast<qint64>(bloque.size()))) != 0;) {
        if (n < 0) return std::nullopt;
        calculo.Anade(std::string_view(bloque.data(), static_cast<std::size_t>(n)));
    }
    if (archivo.error() != QFileDevice::NoError) return std::nullopt;
    return calculo.Hex();
}
