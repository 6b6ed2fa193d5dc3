#include "base/ArchivosPlataforma.h"

#include <algorithm>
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

const char* ClaseNoRegular(std::filesystem::file_type tipo) {
    switch (tipo) {
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none: return nullptr;
    case std::filesystem::file_type::symlink: return "es un enlace simbólico";
    case std::filesystem::file_type::directory: return "es una carpeta";
    case std::filesystem::file_type::fifo: return "es una tubería (FIFO)";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "es un dispositivo";
    default: return "es un archivo especial";
    }
}

std::string RechazoNoRegular(const std::filesystem::path& ruta) {
    std::error_code error;
    const char* es = ClaseNoRegular(std::filesystem::symlink_status(ruta, error).type());
    if (es == nullptr) return {};
    return "'" + Utf8DesdeRuta(ruta) + "' " + es + ", no un archivo";
}

std::vector<std::filesystem::path> HechosJuntoA(const std::filesystem::path& junto) {
    std::vector<std::filesystem::path> hechos;
    const std::string nombre = Utf8DesdeRuta(junto.filename());
    std::error_code error;
    for (std::filesystem::directory_iterator it(CarpetaDe(junto), error), fin; !error && it != fin;
         it.increment(error))
        if (NombreHechoJunto(nombre, Utf8DesdeRuta(it->path().filename()))) hechos.push_back(it->path());
    std::sort(hechos.begin(), hechos.end());
    return hechos;
}

std::optional<std::filesystem::file_time_type> ModificadoEn(const std::filesystem::path& ruta) {
    std::error_code error;
    const std::filesystem::file_time_type cuando = std::filesystem::last_write_time(ruta, error);
    if (error) return std::nullopt;
    return cuando;
}
