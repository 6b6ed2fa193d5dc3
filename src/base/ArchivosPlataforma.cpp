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

bool EsDescriptorDeProceso(const std::filesystem::path& ruta) {
    const std::string carpeta = ruta.parent_path().generic_string();
    if (carpeta == "/dev/fd" || carpeta == "/proc/self/fd" || carpeta == "/proc/thread-self/fd") return true;
    const std::string proc = "/proc/", fd = "/fd";
    if (carpeta.size() <= proc.size() + fd.size() || carpeta.rfind(proc, 0) != 0 ||
        carpeta.compare(carpeta.size() - fd.size(), fd.size(), fd) != 0)
        return false;
    const std::string pid = carpeta.substr(proc.size(), carpeta.size() - proc.size() - fd.size());
    return pid.find_first_not_of("0123456789") == std::string::npos;
}

std::filesystem::path DestinoDeEnlaces(std::filesystem::path ruta) {
    std::error_code error;
    for (int vueltas = 0; vueltas < 40 && !EsDescriptorDeProceso(ruta) && std::filesystem::is_symlink(ruta, error);
         ++vueltas) {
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

std::string RechazoNoRegular(const std::filesystem::path& ruta) {
    std::error_code error;
    const std::filesystem::file_type tipo = std::filesystem::symlink_status(ruta, error).type();
    const char* es = nullptr;
    switch (tipo) {
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none: return {};
    case std::filesystem::file_type::symlink: es = "es un enlace simbólico"; break;
    case std::filesystem::file_type::directory: es = "es una carpeta"; break;
    case std::filesystem::file_type::fifo: es = "es una tubería (FIFO)"; break;
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: es = "es un dispositivo"; break;
    default: es = "es un archivo especial"; break;
    }
    return "'" + Utf8DesdeRuta(ruta) + "' " + es + ", no un archivo";
}
