#include "base/ArchivosPlataforma.h"

#include "base/ArchivoLectura.h"

#include "base/SistemaArchivos.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

// A new file gets the process's effective user and, in a folder with the
// set-group-ID bit, the folder's group, otherwise the effective group.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta) {
    struct stat archivo {};
    if (::stat(ruta.c_str(), &archivo) != 0) return true;
    if (archivo.st_nlink != 1) return false;
    struct stat carpeta {};
    std::error_code error;
    const std::filesystem::path padre = std::filesystem::absolute(ruta, error).parent_path();
    if (error || ::stat(padre.c_str(), &carpeta) != 0) return false;
    const gid_t grupoNuevo = (carpeta.st_mode & S_ISGID) != 0 ? carpeta.st_gid : ::getegid();
    return archivo.st_uid == ::geteuid() && archivo.st_gid == grupoNuevo;
}

bool CarpetaSoloAnade(const std::filesystem::path& carpeta) {
#ifdef __linux__
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int banderas = 0;
    const bool leidas = ::ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
    ::close(fd);
    return leidas && (banderas & FS_APPEND_FL) != 0;
#else
    (void)carpeta;
    return false;
#endif
}

// mkstemp's name: the template ".NAME.XXXXXX" with its six X made letters
// or digits.
bool NombreHechoJunto(const std::string& junto, const std::string& nombre) {
    const std::string prefijo = "." + junto + ".";
    constexpr std::size_t kAzar = 6;
    if (junto.empty() || nombre.size() != prefijo.size() + kAzar || nombre.compare(0, prefijo.size(), prefijo) != 0)
        return false;
    return std::all_of(nombre.begin() + static_cast<std::ptrdiff_t>(prefijo.size()), nombre.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

std::intptr_t TomaBloqueoSistema(const std::filesystem::path& ruta, bool& ocupado) {
    ocupado = false;
    int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A colleague's lock file that this account may only read locks as well.
    if (fd < 0) fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ocupado = errno == EWOULDBLOCK;
    ::close(fd);
    return -1;
}

void SueltaBloqueoSistema(std::intptr_t bloqueo) {
    if (bloqueo >= 0) ::close(static_cast<int>(bloqueo));  // the lock goes with the file
}

std::filesystem::path RutaDeArgumento(const std::string& argumento) {
    return std::filesystem::path(argumento);
}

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

// Why the last call failed, in the system's words.
Fallo FalloErrno() { return Falla(std::strerror(errno)); }

// Waits until the names in `carpeta` are on the disk. A file system that
// cannot sync a folder (EINVAL) keeps its names by itself.
bool SincronizaCarpetaPosix(const std::filesystem::path& carpeta) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool bien = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return bien;
}

// Opens `ruta` with `modos` when it is a plain file: what is there is asked
// first, then it is opened without following a link or waiting on a FIFO or
// a device, and asked again of what was opened (it may have been swapped in
// between). -1 with the text in `fallo` when it cannot be (errno the
// system's cause, EINVAL for what is refused).
int AbreRegular(const std::filesystem::path& ruta, int modos, std::string& fallo) {
    if (fallo = RechazoNoRegular(ruta); !fallo.empty()) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(ruta.c_str(), modos | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    struct stat s {};
    if (fd >= 0 && ::fstat(fd, &s) == 0 && S_ISREG(s.st_mode)) return fd;
    if (fd < 0 && errno != ELOOP) {
        fallo = std::strerror(errno);
        return -1;
    }
    if (fd >= 0) ::close(fd);
    fallo = RechazoNoRegular(ruta);
    if (fallo.empty()) fallo = "'" + Utf8DesdeRuta(ruta) + "' no es un archivo";
    errno = EINVAL;
    return -1;
}

}  // namespace

Resultado<std::unique_ptr<ArchivoLectura>> ArchivoLectura::Abre(const std::filesystem::path& ruta) {
    std::string fallo;
    const int fd = AbreRegular(ruta, O_RDONLY, fallo);
    if (fd < 0) return Falla(fallo);
    return std::unique_ptr<ArchivoLectura>(new ArchivoLectura(fd));
}

ArchivoLectura::~ArchivoLectura() { ::close(static_cast<int>(manejador_)); }

std::size_t ArchivoLectura::Lee(char* destino, std::size_t capacidad) {
    for (;;) {
        const ssize_t leidos = ::read(static_cast<int>(manejador_), destino, capacidad);
        if (leidos >= 0) return static_cast<std::size_t>(leidos);
        if (errno == EINTR) continue;
        fallo_ = std::strerror(errno);
        return 0;
    }
}

namespace {

// ComparteAcceso on the open file `fd`.
void ComparteAccesoDe(int fd, const std::filesystem::path& modelo) {
    struct stat m {};
    if (modelo.empty() || ::stat(modelo.c_str(), &m) != 0) return;
    // Only a member of the group may give it; the bits still follow the study.
    (void)::fchown(fd, static_cast<uid_t>(-1), m.st_gid);
    (void)::fchmod(fd, m.st_mode & 0666);
}

}  // namespace

void ComparteAcceso(const std::filesystem::path& ruta, const std::filesystem::path& modelo) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    ComparteAccesoDe(fd, modelo);
    ::close(fd);
}

Resultado<> AnadeAArchivo(const std::filesystem::path& ruta, std::string_view bytes,
                          const std::filesystem::path& modelo) {
    std::string fallo;
    int fd = AbreRegular(ruta, O_WRONLY | O_APPEND, fallo);
    bool creado = false;
    if (fd < 0 && errno == ENOENT) {
        fd = AbreRegular(ruta, O_WRONLY | O_APPEND | O_CREAT, fallo);
        creado = fd >= 0;
    }
    if (fd < 0) return Falla(fallo);
    if (creado) ComparteAccesoDe(fd, modelo);
    bool bien = EscribeTodo(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && bien) return FalloErrno();
    // A file made here is only there for good once its folder is synced.
    if (bien && creado && !SincronizaCarpetaPosix(CarpetaDe(ruta))) {
        bien = false;
        error = errno;
    }
    if (bien) return Exito();
    return Falla(std::strerror(error));
}

namespace {

FalloSistema FalloDe(int codigo) {
    FalloSistema fallo;
    fallo.texto = std::strerror(codigo);
    if (codigo == ENOSPC || codigo == EDQUOT) fallo.causa = CausaFallo::SinEspacio;
    if (codigo == EACCES || codigo == EPERM || codigo == EROFS) fallo.causa = CausaFallo::SinPermiso;
    return fallo;
}

bool FallaPaso(FalloSistema& fallo) {
    fallo = FalloDe(errno);
    return false;
}

// The POSIX forms: fsync of the file, and of the folder (opened as such)
// after a file is made, renamed or removed there.
class SistemaPosix final : public SistemaArchivos {
public:
    Tipo TipoDe(const Ruta& ruta) override {
        struct stat s {};
        if (::stat(ruta.c_str(), &s) != 0) return Tipo::Ninguno;
        if (EsDescriptorDeProceso(ruta)) return Tipo::Otro;  // written through, as a device
        if (S_ISREG(s.st_mode)) return Tipo::Regular;
        return S_ISDIR(s.st_mode) ? Tipo::Carpeta : Tipo::Otro;
    }

    Ruta Destino(const Ruta& ruta) override { return DestinoDeEnlaces(ruta); }

    bool RenombrarConserva(const Ruta& ruta) override { return RenombrarConservaArchivo(ruta); }

    bool Lee(const Ruta& ruta, std::string& bytes, FalloSistema& fallo) override {
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return FallaPaso(fallo);
        bytes.clear();
        char bloque[65536];
        for (;;) {
            const ssize_t leidos = ::read(fd, bloque, sizeof bloque);
            if (leidos < 0 && errno == EINTR) continue;
            if (leidos < 0) {
                FallaPaso(fallo);
                ::close(fd);
                return false;
            }
            if (leidos == 0) break;
            bytes.append(bloque, static_cast<std::size_t>(leidos));
        }
        return ::close(fd) == 0 || FallaPaso(fallo);
    }

    bool CreaJunto(const Ruta& junto, Ruta& creado, Manejador& archivo, FalloSistema& fallo) override {
        std::string plantilla = (CarpetaDe(junto) / ("." + junto.filename().string() + ".XXXXXX")).string();
        const int fd = ::mkstemp(plantilla.data());
        if (fd < 0) return FallaPaso(fallo);
        // The mode of the file it stands for, or the one a new file would get.
        struct stat modelo {};
        mode_t modo = 0;
        if (::stat(junto.c_str(), &modelo) == 0 && S_ISREG(modelo.st_mode)) {
            modo = modelo.st_mode & 07777;
        } else {
            const mode_t mascara = ::umask(0);
            ::umask(mascara);
            modo = 0666 & ~mascara;
        }
        if (::fchmod(fd, modo) != 0) {
            FallaPaso(fallo);
            ::close(fd);
            ::unlink(plantilla.c_str());
            return false;
        }
        creado = plantilla;
        archivo = fd;
        return true;
    }

    std::vector<Ruta> HechosJunto(const Ruta& junto) override { return HechosJuntoA(junto); }

    std::optional<std::filesystem::file_time_type> Modificado(const Ruta& ruta) override { return ModificadoEn(ruta); }

    bool Crea(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) override {
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) return FallaPaso(fallo);
        archivo = fd;
        return true;
    }

    bool AbreExistente(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) override {
        // A process's open file is written where its redirection asked:
        // after what is there (">>"), or after what the shell emptied (">").
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC | (EsDescriptorDeProceso(ruta) ? O_APPEND : 0));
        if (fd < 0) return FallaPaso(fallo);
        archivo = fd;
        return true;
    }

    bool Escribe(Manejador archivo, std::string_view bytes, FalloSistema& fallo) override {
        return EscribeTodo(static_cast<int>(archivo), bytes) || FallaPaso(fallo);
    }

    bool Trunca(Manejador archivo, std::uint64_t tamano, FalloSistema& fallo) override {
        return ::ftruncate(static_cast<int>(archivo), static_cast<off_t>(tamano)) == 0 || FallaPaso(fallo);
    }

    bool Sincroniza(Manejador archivo, FalloSistema& fallo) override {
        return ::fsync(static_cast<int>(archivo)) == 0 || FallaPaso(fallo);
    }

    bool Cierra(Manejador archivo, FalloSistema& fallo) override {
        return ::close(static_cast<int>(archivo)) == 0 || FallaPaso(fallo);
    }

    bool Renombra(const Ruta& de, const Ruta& a, FalloSistema& fallo) override {
        return ::rename(de.c_str(), a.c_str()) == 0 || FallaPaso(fallo);
    }

    bool Borra(const Ruta& ruta, FalloSistema& fallo) override {
        return ::unlink(ruta.c_str()) == 0 || FallaPaso(fallo);
    }

    bool SincronizaCarpeta(const Ruta& carpeta, FalloSistema& fallo) override {
        return SincronizaCarpetaPosix(carpeta) || FallaPaso(fallo);
    }

    std::uint64_t EspacioLibre(const Ruta& carpeta) override { return EspacioLibreEn(carpeta); }

    bool SoloAnade(const Ruta& carpeta) override { return CarpetaSoloAnade(carpeta); }
};

}  // namespace

SistemaArchivos& SistemaArchivosDelSistema() {
    static SistemaPosix sistema;  // no state of its own
    return sistema;
}

