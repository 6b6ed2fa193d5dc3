#include "studyfile/PlataformaArchivo.h"

#if defined(__unix__) || defined(__APPLE__)
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A new file gets the process's effective user and, in a folder with the
// set-group-ID bit, the folder's group, otherwise the effective group.
bool RenombrarConservaArchivo(const QString& ruta) {
    struct stat archivo {};
    if (::stat(QFile::encodeName(ruta).constData(), &archivo) != 0) return true;
    if (archivo.st_nlink != 1) return false;
    struct stat carpeta {};
    const QString padre = QFileInfo(ruta).absolutePath();
    if (::stat(QFile::encodeName(padre).constData(), &carpeta) != 0) return false;
    const gid_t grupoNuevo = (carpeta.st_mode & S_ISGID) != 0 ? carpeta.st_gid : ::getegid();
    return archivo.st_uid == ::geteuid() && archivo.st_gid == grupoNuevo;
}

std::filesystem::path RutaDeArgumento(const std::string& argumento) { return std::filesystem::path(argumento); }

namespace {

bool EscribeTodo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t escritos = ::write(fd, bytes.data(), bytes.size());
        if (escritos < 0 && errno == EINTR) continue;
        if (escritos <= 0) {
            if (escritos == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(escritos));
    }
    return true;
}

bool Falla(std::string& mensaje) {
    mensaje = std::strerror(errno);
    return false;
}

}  // namespace

bool EscribeArchivoEntero(const std::filesystem::path& ruta, std::string_view bytes, std::string& mensaje) {
    const std::string nombre = ruta.string();
    struct stat antes {};
    const bool existe = ::stat(nombre.c_str(), &antes) == 0;
    if (existe && !S_ISREG(antes.st_mode)) {
        if (S_ISDIR(antes.st_mode)) {
            errno = EISDIR;
            return Falla(mensaje);
        }
        const int fd = ::open(nombre.c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0) return Falla(mensaje);
        const bool bien = EscribeTodo(fd, bytes);
        const int error = errno;
        if (::close(fd) != 0 && bien) return Falla(mensaje);
        errno = error;
        return bien || Falla(mensaje);
    }
    std::filesystem::path carpeta = ruta.parent_path();
    if (carpeta.empty()) carpeta = ".";
    std::string plantilla = (carpeta / ("." + ruta.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) return Falla(mensaje);
    // The mode of the file it replaces, or the one a new file would get.
    mode_t modo = 0;
    if (existe) {
        modo = antes.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    bool bien = ::fchmod(fd, modo) == 0 && EscribeTodo(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && bien) {
        bien = false;
        error = errno;
    }
    if (bien && ::rename(plantilla.c_str(), nombre.c_str()) != 0) {
        bien = false;
        error = errno;
    }
    if (bien) return true;
    ::unlink(plantilla.c_str());
    errno = error;
    return Falla(mensaje);
}

#else
#include <fstream>
#include <random>
#include <system_error>

// Elsewhere (Windows) a replacement keeps the file's access rights; only its
// other names would be lost.
bool RenombrarConservaArchivo(const QString& ruta) {
    std::error_code error;
    const std::filesystem::path camino(ruta.toStdWString());
    if (!std::filesystem::exists(camino, error)) return true;
    const auto enlaces = std::filesystem::hard_link_count(camino, error);
    return !error && enlaces == 1;
}

std::filesystem::path RutaDeArgumento(const std::string& argumento) {
    return std::filesystem::path(std::u8string(argumento.begin(), argumento.end()));
}

bool EscribeArchivoEntero(const std::filesystem::path& ruta, std::string_view bytes, std::string& mensaje) {
    std::error_code error;
    std::filesystem::path temporal = ruta;
    temporal += std::filesystem::path(".tmp" + std::to_string(std::random_device{}()));
    {
        std::ofstream f(temporal, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        f.close();
        if (!f) {
            std::filesystem::remove(temporal, error);
            mensaje = "error de escritura";
            return false;
        }
    }
    std::filesystem::rename(temporal, ruta, error);
    if (!error) return true;
    mensaje = error.message();
    std::filesystem::remove(temporal, error);
    return false;
}
#endif
