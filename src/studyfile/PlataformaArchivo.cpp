#include "studyfile/PlataformaArchivo.h"

#if defined(__unix__) || defined(__APPLE__)
#include <QFile>
#include <QFileInfo>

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

#else
#include <filesystem>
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
#endif
