#include "base/ArchivosPlataforma.h"

#include <system_error>

std::filesystem::path RutaDesdeUtf8(const std::string& nombre) {
    return std::filesystem::path(std::u8string(nombre.begin(), nombre.end()));
}

std::string Utf8DesdeRuta(const std::filesystem::path& ruta) {
    const std::u8string texto = ruta.u8string();
    return std::string(texto.begin(), texto.end());
}

std::filesystem::path CarpetaDe(const std::filesystem::path& ruta) {
    std::filesystem::path carpeta = ruta.parent_path();
    return carpeta.empty() ? std::filesystem::path(".") : carpeta;
}

std::filesystem::path DestinoDeEnlaces(std::filesystem::path ruta) {
    std::error_code error;
    for (int vueltas = 0; vueltas < 40 && std::filesystem::is_symlink(ruta, error); ++vueltas) {
        const std::filesystem::path objetivo = std::filesystem::read_symlink(ruta, error);
        if (error) break;
        ruta = objetivo.is_absolute() ? objetivo : ruta.parent_path() / objetivo;
    }
    return ruta;
}

std::uint64_t EspacioLibreEn(const std::filesystem::path& carpeta) {
    std::error_code error;
    const std::filesystem::space_info espacio = std::filesystem::space(carpeta, error);
    return error ? UINT64_MAX : static_cast<std::uint64_t>(espacio.available);
}
