/*
 * Gathers what differs between systems behind one set of functions: paths, arguments, console,
 * files, account, local time and password check, with one branch compiled for each system. File
 * steps go through one shared object: a handle from CreaJunto or AbreExistente passes through
 * Escribe, Trunca and Sincroniza and ends in Cierra. A step that fails returns false and turns the
 * system's last error into a FalloSistema. That error sits in errno or GetLastError, which a later
 * call may overwrite, so it is taken before anything is closed or removed.
 */
#include "base/Plataforma.h"

#include "base/SistemaArchivos.h"

#include <algorithm>
#include <clocale>
#include <ctime>
#include <cstdio>
#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#else
#include <fstream>
#include <iostream>
#include <random>
#include <streambuf>
#include <system_error>
#endif

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cwchar>
#include <locale.h>
#include <windows.h>
#define SECURITY_WIN32
#include <security.h>

// After windows.h, whose types it uses.
#include <shellapi.h>
#else
#include <locale.h>
#endif

#if defined(__linux__)
#include <security/pam_appl.h>
#endif

namespace {

std::string DeChar8(const std::u8string& s) { return std::string(s.begin(), s.end()); }

// The end of the chain of symbolic links that starts at `ruta` (a relative
// target read from the link's folder); `ruta` itself when it is no link.
[[maybe_unused]] std::filesystem::path DestinoDeEnlaces(std::filesystem::path ruta) {
    std::error_code error;
    // The 40 turns bound a chain that loops: a link to itself would never stop being a link. With
    // /a/uno pointing to b/dos, the next path tried is /a/b/dos.
    for (int vueltas = 0; vueltas < 40 && std::filesystem::is_symlink(ruta, error); ++vueltas) {
        const std::filesystem::path objetivo = std::filesystem::read_symlink(ruta, error);
        if (error) break;
        ruta = objetivo.is_absolute() ? objetivo : ruta.parent_path() / objetivo;
    }
    return ruta;
}

// The bytes free for the user in `carpeta`; the most there can be when the
// system does not say.
[[maybe_unused]] std::uint64_t EspacioLibreEn(const std::filesystem::path& carpeta) {
    std::error_code error;
    const std::filesystem::space_info espacio = std::filesystem::space(carpeta, error);
    // `available` is what this user may take, which can be less than what is free. An unknown
    // amount must not look like a full disk, so an error gives the largest value and not 0.
    return error ? UINT64_MAX : static_cast<std::uint64_t>(espacio.available);
}

}  // namespace

// The u8string tells path that the bytes are UTF-8; from a plain std::string, Windows would read
// them in its own code page and spoil the accents.
std::filesystem::path RutaDesdeUtf8(const std::string& nombre) {
    return std::filesystem::path(std::u8string(nombre.begin(), nombre.end()));
}

std::string Utf8DesdeRuta(const std::filesystem::path& ruta) { return DeChar8(ruta.u8string()); }

#if defined(_WIN32)

// On Windows argv comes in the system's code page, which cannot hold every name, so the UTF-16
// command line is split again and turned into UTF-8.
std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    int n = 0;
    LPWSTR* anchos = CommandLineToArgvW(GetCommandLineW(), &n);
    // With argc at 0 the range is empty; starting at argv + 1 would put its start after its end.
    if (anchos == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> argumentos;
    for (int i = 1; i < n; ++i)
        argumentos.push_back(Utf8DesdeRuta(std::filesystem::path(anchos[i])));
    // The array and its strings are one block, so a single call frees them, after the strings are
    // copied.
    LocalFree(anchos);
    return argumentos;
}

namespace {

// 0 means the code page was not changed. It is kept here because an atexit handler takes no
// arguments.
UINT paginaConsolaAnterior = 0;

void RestauraConsola() {
    if (paginaConsolaAnterior != 0) SetConsoleOutputCP(paginaConsolaAnterior);
}

bool SinManejador(DWORD cual) {
    const HANDLE h = GetStdHandle(cual);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
}

// GetConsoleMode succeeds only for a console, so a valid handle to a file or a pipe gives false.
bool EsConsola(HANDLE h) {
    DWORD modo = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &modo) != 0;
}

// The bytes at the end of `texto` that begin a UTF-8 sequence not yet complete.
std::size_t ColaIncompleta(const std::string& texto) {
    const std::size_t n = texto.size();
    // Three bytes back are enough: the longest sequence has four, so one that starts four bytes
    // back is already complete.
    for (std::size_t atras = 1; atras <= 3 && atras <= n; ++atras) {
        const auto b = static_cast<unsigned char>(texto[n - atras]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        // The first byte tells the length. A text ending in C3 alone needs 2 bytes and has 1, so 1
        // is held back; ending in C3 B3 (ó) it has both, so 0.
        const std::size_t largo = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return largo > atras ? atras : 0;
    }
    return 0;
}

// Text for a console goes to it as UTF-16 through WriteConsoleW: written as
// bytes through the C library, accents come out garbled on some consoles
// whatever their code page. Whole lines are written; a UTF-8 sequence cut
// between two writes waits for its end.
class SalidaConsola : public std::streambuf {
public:
    explicit SalidaConsola(HANDLE consola) : consola_(consola) {}
    // A last line without a newline is still pending here, so it is written before the buffer
    // goes.
    ~SalidaConsola() override { Vacia(); }

protected:
    // The buffer sets no put area, so single characters arrive here one by one. For eof there is
    // nothing to add, and not_eof keeps the stream from taking the answer as a failure.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pendiente_.push_back(traits_type::to_char_type(c));
        if (c == '\n') Vacia();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pendiente_.append(s, static_cast<std::size_t>(n));
        // A newline anywhere sends all the complete characters pending, also those after it;
        // without one the text waits for a later write or a flush.
        if (pendiente_.find('\n') != std::string::npos) Vacia();
        return n;
    }
    int sync() override { return Vacia() ? 0 : -1; }

private:
    bool Vacia() {
        const std::size_t listo = pendiente_.size() - ColaIncompleta(pendiente_);
        // With no complete character there is nothing to send, and MultiByteToWideChar refuses a
        // length of 0.
        if (listo == 0) return true;
        // The first call only counts the UTF-16 units and the second fills them: "año" is 4 bytes
        // but 3 units.
        const int largo = MultiByteToWideChar(CP_UTF8, 0, pendiente_.data(), static_cast<int>(listo), nullptr, 0);
        std::wstring ancho(static_cast<std::size_t>(largo), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pendiente_.data(), static_cast<int>(listo), ancho.data(), largo);
        // Only the converted part is removed; the start of a cut sequence stays at the front,
        // where the next write completes it.
        pendiente_.erase(0, listo);
        DWORD escritos = 0;
        return WriteConsoleW(consola_, ancho.data(), static_cast<DWORD>(ancho.size()), &escritos, nullptr) != 0;
    }

    HANDLE consola_;
    std::string pendiente_;
};

// The standard stream `flujo` writes through WriteConsoleW when its handle is
// a console; redirected to a file or a pipe it keeps its bytes as they are.
void EscribeEnConsola(std::ostream& flujo, DWORD cual, bool adjunta) {
    HANDLE h = GetStdHandle(cual);
    // The standard handle may still not be a console after attaching, so the attached console is
    // opened by its name.
    if (!EsConsola(h) && adjunta)
        h = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    if (!EsConsola(h)) return;
    // Static because the stream keeps a pointer to its buffer after this function returns.
    static SalidaConsola salida(nullptr), errores(nullptr);
    SalidaConsola& buffer = cual == STD_OUTPUT_HANDLE ? salida : errores;
    buffer = SalidaConsola(h);
    // What the old buffer holds goes to its old destination before the switch.
    flujo.flush();
    flujo.rdbuf(&buffer);
}

}  // namespace

void PreparaConsola() {
    // The program belongs to the Windows subsystem (no console window of its
    // own). Started from a console without redirection, it writes to that
    // console; redirected output goes where it was sent.
    const bool sinSalida = SinManejador(STD_OUTPUT_HANDLE);
    // Both handles are looked at before AttachConsole, so the answers describe how the program was
    // started.
    const bool sinErrores = SinManejador(STD_ERROR_HANDLE);
    // AttachConsole fails when the parent process has no console, as when started from the
    // desktop; nothing is reopened then.
    const bool adjunta = (sinSalida || sinErrores) && AttachConsole(ATTACH_PARENT_PROCESS);
    if (adjunta) {
        // Only a stream without a handle is reopened: with output sent to a file and no error
        // handle, stdout keeps the file and stderr goes to the console.
        if (sinSalida) (void)std::freopen("CONOUT$", "w", stdout);
        if (sinErrores) (void)std::freopen("CONOUT$", "w", stderr);
    }
    EscribeEnConsola(std::cout, STD_OUTPUT_HANDLE, adjunta && sinSalida);
    EscribeEnConsola(std::cerr, STD_ERROR_HANDLE, adjunta && sinErrores);
    // The console shows UTF-8 while the program runs; its code page is given back.
    const UINT actual = GetConsoleOutputCP();
    // The page is 0 when there is no console. The exit handler is registered only after a real
    // change, so a console already in UTF-8 is left alone.
    if (actual != 0 && actual != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        paginaConsolaAnterior = actual;
        std::atexit(RestauraConsola);
    }
}

// Shows the text in a box only when the user has nowhere else to see it; false means nothing was
// shown.
bool MuestraSinConsola(const std::string& titulo, const std::string& texto) {
    if (GetConsoleWindow() != nullptr) return false;
    const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    // An error handle of a known type leads somewhere, such as a file or a pipe, so no box is
    // needed.
    if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) return false;
    const std::wstring t = RutaDesdeUtf8(titulo).wstring();
    const std::wstring m = RutaDesdeUtf8(texto).wstring();
    // The call returns only once the user closes the box.
    MessageBoxW(nullptr, m.c_str(), t.c_str(), MB_OK | MB_ICONERROR);
    return true;
}

// Null here, where the other systems give a name, so callers must accept both.
const char* PlataformaSinPantalla() { return nullptr; }

bool DialogoImpresionOfreceArchivo() { return false; }

double LeeDobleLocaleC(const char* texto) {
    // Created at the first call and kept until the program ends; with it "3.5" is 3.5 even where
    // the process's locale writes a comma.
    static const _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(texto, nullptr, c);
}

#else

// The arguments keep the bytes they came with, whatever their encoding; RutaDeArgumento makes a
// path of them without converting.
std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PreparaConsola() {}

// Shows nothing on these systems, so the caller is told that the text is still to be given.
bool MuestraSinConsola(const std::string&, const std::string&) { return false; }

// Qt's platform that draws in memory and needs no display.
const char* PlataformaSinPantalla() { return "offscreen"; }

bool DialogoImpresionOfreceArchivo() { return true; }

double LeeDobleLocaleC(const char* texto) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    // The null end pointer means that text after the number is not noticed: "2.5 m" gives 2.5, and
    // a text without a number gives 0.
    return strtod_l(texto, nullptr, c);
}

#endif

// Files: replacing a file whole, and what a replacement would lose.
#if defined(__unix__) || defined(__APPLE__)

// A new file gets the process's effective user and, in a folder with the
// set-group-ID bit, the folder's group, otherwise the effective group.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta) {
    struct stat archivo {};
    // No file that stat can see means nothing to lose. stat follows links, so a link is judged by
    // its target.
    if (::stat(ruta.c_str(), &archivo) != 0) return true;
    // With two names, the rename would give the new content to this name only, and the other would
    // keep the old one.
    if (archivo.st_nlink != 1) return false;
    struct stat carpeta {};
    std::error_code error;
    // A bare name such as "a.txt" has no parent of its own, so the path is made absolute first.
    const std::filesystem::path padre = std::filesystem::absolute(ruta, error).parent_path();
    // When the folder cannot be examined the new file's group is unknown, so the answer is the
    // cautious one.
    if (error || ::stat(padre.c_str(), &carpeta) != 0) return false;
    const gid_t grupoNuevo = (carpeta.st_mode & S_ISGID) != 0 ? carpeta.st_gid : ::getegid();
    return archivo.st_uid == ::geteuid() && archivo.st_gid == grupoNuevo;
}

// POSIX names are bytes without a fixed encoding, so the argument is used unchanged, even when it
// is not valid UTF-8.
std::filesystem::path RutaDeArgumento(const std::string& argumento) {
    return std::filesystem::path(argumento);
}

namespace {

// write may take only a part: if it takes 4 of 10 bytes, the next turn offers the other 6. Empty
// input succeeds without a write.
bool EscribeTodo(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t escritos = ::write(fd, bytes.data(), bytes.size());
        // A signal that came before any byte was written is no failure; the same bytes are offered
        // again.
        if (escritos < 0 && errno == EINTR) continue;
        if (escritos <= 0) {
            // A write of 0 bytes sets no errno and could repeat for ever, so it ends the loop with
            // an error that callers can report.
            if (escritos == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(escritos));
    }
    return true;
}

// Must run while errno still belongs to the failed call. It returns false so that a caller can end
// with it in one line.
bool Falla(std::string& mensaje) {
    mensaje = std::strerror(errno);
    return false;
}

}  // namespace

namespace {

// Waits until the names in `carpeta` are on the disk. A file system that
// cannot sync a folder (EINVAL) keeps its names by itself.
bool SincronizaCarpetaPosix(const std::filesystem::path& carpeta) {
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool bien = ::fsync(fd) == 0 || errno == EINVAL;
    // close may change errno, and callers read it to learn why the sync failed.
    const int error = errno;
    ::close(fd);
    errno = error;
    return bien;
}

// The parent of a bare name is empty, which open refuses; "." is the same folder.
std::filesystem::path CarpetaDe(const std::filesystem::path& ruta) {
    std::filesystem::path carpeta = ruta.parent_path();
    return carpeta.empty() ? std::filesystem::path(".") : carpeta;
}

}  // namespace

bool AnadeAArchivo(const std::filesystem::path& ruta, std::string_view bytes, std::string& mensaje) {
    // Opened first without O_CREAT to learn whether the file was there, since only a new one needs
    // its folder synced. O_APPEND sends each write to the current end, even if another process has
    // added to the file.
    int fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    bool creado = false;
    if (fd < 0 && errno == ENOENT) {
        // The umask reduces 0666: with 022 the file gets 0644. If another process makes the file
        // between the two opens, this one simply opens it.
        fd = ::open(ruta.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        creado = fd >= 0;
    }
    if (fd < 0) return Falla(mensaje);
    bool bien = EscribeTodo(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    // close can bring a late write error, which would make the success false. When an earlier step
    // failed, its error is the one told.
    if (::close(fd) != 0 && bien) return Falla(mensaje);
    // A file made here is only there for good once its folder is synced.
    if (bien && creado && !SincronizaCarpetaPosix(CarpetaDe(ruta))) {
        bien = false;
        error = errno;
    }
    // Falla reads errno, so the code of the step that failed is put back after the close.
    errno = error;
    return bien || Falla(mensaje);
}

namespace {

FalloSistema FalloDe(int codigo) {
    FalloSistema fallo;
    fallo.texto = std::strerror(codigo);
    // EDQUOT is a user's quota used up: no space for this user, though the disk may have room.
    // Codes not listed keep the default cause.
    if (codigo == ENOSPC || codigo == EDQUOT) fallo.causa = CausaFallo::SinEspacio;
    if (codigo == EACCES || codigo == EPERM || codigo == EROFS) fallo.causa = CausaFallo::SinPermiso;
    return fallo;
}

// Runs on the right of an || only when the step before it failed, with errno just set, and gives
// the step its false.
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
        // stat follows links: a link to a folder is a Carpeta, and a link to nothing is Ninguno.
        if (::stat(ruta.c_str(), &s) != 0) return Tipo::Ninguno;
        if (S_ISREG(s.st_mode)) return Tipo::Regular;
        return S_ISDIR(s.st_mode) ? Tipo::Carpeta : Tipo::Otro;
    }

    Ruta Destino(const Ruta& ruta) override { return DestinoDeEnlaces(ruta); }

    bool RenombrarConserva(const Ruta& ruta) override { return RenombrarConservaArchivo(ruta); }

    bool Lee(const Ruta& ruta, std::string& bytes, FalloSistema& fallo) override {
        const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return FallaPaso(fallo);
        // Cleared after the open, so a file that cannot be opened leaves the caller's text as it
        // was; a read that fails halfway leaves the part read.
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
            // A short read is not the end of the file; only a read of 0 bytes is.
            if (leidos == 0) break;
            bytes.append(bloque, static_cast<std::size_t>(leidos));
        }
        return ::close(fd) == 0 || FallaPaso(fallo);
    }

    bool CreaJunto(const Ruta& junto, Ruta& creado, Manejador& archivo, FalloSistema& fallo) override {
        // For datos/a.txt the pattern is datos/.a.txt.XXXXXX, whose last six letters mkstemp
        // replaces in the string itself. The same folder matters because rename cannot cross file
        // systems.
        std::string plantilla = (CarpetaDe(junto) / ("." + junto.filename().string() + ".XXXXXX")).string();
        const int fd = ::mkstemp(plantilla.data());
        if (fd < 0) return FallaPaso(fallo);
        // The mode of the file it stands for, or the one a new file would get.
        struct stat modelo {};
        mode_t modo = 0;
        if (::stat(junto.c_str(), &modelo) == 0 && S_ISREG(modelo.st_mode)) {
            // The mask keeps the permission, set-ID and sticky bits and drops the file type, which
            // st_mode also holds.
            modo = modelo.st_mode & 07777;
        } else {
            // The umask can only be read by setting another, so it is set to 0 and put back at
            // once. With 022, 0666 & ~022 is 0644.
            const mode_t mascara = ::umask(0);
            ::umask(mascara);
            modo = 0666 & ~mascara;
        }
        // mkstemp leaves the file open to its owner only. If the mode cannot be set the file is
        // removed, since the caller would never learn its name.
        if (::fchmod(fd, modo) != 0) {
            FallaPaso(fallo);
            ::close(fd);
            ::unlink(plantilla.c_str());
            return false;
        }
        // The results are set only on success; from here the caller must close the descriptor and
        // rename or remove the file.
        creado = plantilla;
        archivo = fd;
        return true;
    }

    bool AbreExistente(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) override {
        // Without O_TRUNC the old bytes stay until they are written over, and with no O_CREAT a
        // missing file is an error.
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return FallaPaso(fallo);
        archivo = fd;
        return true;
    }

    bool Escribe(Manejador archivo, std::string_view bytes, FalloSistema& fallo) override {
        return EscribeTodo(static_cast<int>(archivo), bytes) || FallaPaso(fallo);
    }

    // Needed after a shorter content: 10 bytes written over a file of 25 leave 15 old ones until
    // it is cut to 10.
    bool Trunca(Manejador archivo, std::uint64_t tamano, FalloSistema& fallo) override {
        return ::ftruncate(static_cast<int>(archivo), static_cast<off_t>(tamano)) == 0 || FallaPaso(fallo);
    }

    bool Sincroniza(Manejador archivo, FalloSistema& fallo) override {
        return ::fsync(static_cast<int>(archivo)) == 0 || FallaPaso(fallo);
    }

    bool Cierra(Manejador archivo, FalloSistema& fallo) override {
        return ::close(static_cast<int>(archivo)) == 0 || FallaPaso(fallo);
    }

    // rename puts the new file in the place of `a` in one step, so a reader finds the old or the
    // new one, never neither.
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
};

}  // namespace

SistemaArchivos& SistemaArchivosDelSistema() {
    static SistemaPosix sistema;  // no state of its own
    return sistema;
}

IdentidadSistema IdentidadDelSistema() {
    IdentidadSistema id;
    // The strings of `registro` point into this space, so it must last until they are copied. If
    // it is too small the call fails and the USER fallback is used.
    std::vector<char> espacio(16384);
    struct passwd registro {};
    struct passwd* encontrado = nullptr;
    // An unknown user is no error: the call returns 0 and leaves `encontrado` null, so both are
    // checked.
    if (::getpwuid_r(::geteuid(), &registro, espacio.data(), espacio.size(), &encontrado) == 0 &&
        encontrado != nullptr) {
        id.usuario = encontrado->pw_name ? encontrado->pw_name : "";
        // The full name is the first field of the comment (GECOS).
        const std::string comentario = encontrado->pw_gecos ? encontrado->pw_gecos : "";
        id.nombreCompleto = comentario.substr(0, comentario.find(','));
    }
    if (id.usuario.empty()) {
        const char* login = std::getenv("USER");
        id.usuario = login ? login : "";
    }
    char equipo[256] = {};
    if (::gethostname(equipo, sizeof equipo - 1) == 0) id.equipo = equipo;
    return id;
}

long DesplazamientoLocal(std::int64_t segundosUtc) {
    const std::time_t t = static_cast<std::time_t>(segundosUtc);
    struct tm local {};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    // The offset includes summer time at that instant: a zone one hour east gives 3600 in winter
    // and 7200 in summer.
    return local.tm_gmtoff;
}

#else

// Elsewhere (Windows) a replacement keeps the file's access rights; only its
// other names would be lost.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta) {
    std::error_code error;
    if (!std::filesystem::exists(ruta, error)) return true;
    const auto enlaces = std::filesystem::hard_link_count(ruta, error);
    // A count that fails is treated as several names, so false is the answer in doubt.
    return !error && enlaces == 1;
}

// ArgumentosPrograma gives UTF-8 on Windows, so the argument is read as such.
std::filesystem::path RutaDeArgumento(const std::string& argumento) {
    return std::filesystem::path(std::u8string(argumento.begin(), argumento.end()));
}

namespace {

std::string TextoErrorWindows(DWORD codigo) { return std::system_category().message(static_cast<int>(codigo)); }

std::string Utf8DeAncho(const wchar_t* texto) { return Utf8DesdeRuta(std::filesystem::path(texto)); }

}  // namespace

bool AnadeAArchivo(const std::filesystem::path& ruta, std::string_view bytes, std::string& mensaje) {
    // OPEN_ALWAYS opens the file or makes it, and FILE_APPEND_DATA alone sends each write to its
    // end. Others may read meanwhile but not write.
    const HANDLE h = CreateFileW(ruta.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        mensaje = TextoErrorWindows(GetLastError());
        return false;
    }
    bool bien = true;
    while (bien && !bytes.empty()) {
        DWORD escritos = 0;
        // WriteFile takes a 32-bit count: 4 GiB would become 0 in the cast, so a piece is at most
        // 1 GiB and the limit is applied before it.
        const DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        bien = WriteFile(h, bytes.data(), pedir, &escritos, nullptr) && escritos > 0;
        if (bien) bytes.remove_prefix(escritos);
    }
    bien = bien && FlushFileBuffers(h);
    // Taken before CloseHandle, which could replace it; used only when a step failed.
    const DWORD error = GetLastError();
    CloseHandle(h);
    if (!bien) mensaje = TextoErrorWindows(error);
    return bien;
}

namespace {

FalloSistema FalloDe(DWORD codigo) {
    FalloSistema fallo;
    fallo.texto = TextoErrorWindows(codigo);
    if (codigo == ERROR_DISK_FULL || codigo == ERROR_HANDLE_DISK_FULL) fallo.causa = CausaFallo::SinEspacio;
    if (codigo == ERROR_ACCESS_DENIED || codigo == ERROR_WRITE_PROTECT) fallo.causa = CausaFallo::SinPermiso;
    return fallo;
}

bool FallaPaso(FalloSistema& fallo) {
    fallo = FalloDe(GetLastError());
    return false;
}

// The interface has one handle type for all systems; these two casts turn it into a HANDLE and
// back.
HANDLE DeManejador(SistemaArchivos::Manejador archivo) { return reinterpret_cast<HANDLE>(archivo); }

SistemaArchivos::Manejador AManejador(HANDLE h) { return reinterpret_cast<SistemaArchivos::Manejador>(h); }

// The Windows forms: FlushFileBuffers for a file's bytes; a file replaced by
// ReplaceFileW (which keeps the replaced file's access rights and attributes)
// or moved by MoveFileExW with MOVEFILE_WRITE_THROUGH, which returns once the
// move is on the disk. Windows has no sync of a folder's names of its own.
class SistemaWindows final : public SistemaArchivos {
public:
    Tipo TipoDe(const Ruta& ruta) override {
        std::error_code error;
        const std::filesystem::file_status estado = std::filesystem::status(ruta, error);
        // A missing file may come as an error or as a status that does not exist; both give
        // Ninguno.
        if (error || !std::filesystem::exists(estado)) return Tipo::Ninguno;
        if (std::filesystem::is_regular_file(estado)) return Tipo::Regular;
        return std::filesystem::is_directory(estado) ? Tipo::Carpeta : Tipo::Otro;
    }

    Ruta Destino(const Ruta& ruta) override { return DestinoDeEnlaces(ruta); }

    bool RenombrarConserva(const Ruta& ruta) override { return RenombrarConservaArchivo(ruta); }

    bool Lee(const Ruta& ruta, std::string& bytes, FalloSistema& fallo) override {
        const HANDLE h = CreateFileW(ruta.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FallaPaso(fallo);
        bytes.clear();
        char bloque[65536];
        for (;;) {
            DWORD leidos = 0;
            if (!ReadFile(h, bloque, sizeof bloque, &leidos, nullptr)) {
                FallaPaso(fallo);
                CloseHandle(h);
                return false;
            }
            if (leidos == 0) break;
            bytes.append(bloque, leidos);
        }
        return CloseHandle(h) || FallaPaso(fallo);
    }

    bool CreaJunto(const Ruta& junto, Ruta& creado, Manejador& archivo, FalloSistema& fallo) override {
        std::random_device azar;
        // A name already taken is tried again with another number, up to 100 times. Another error,
        // such as a refused permission, would only repeat, so it ends the search.
        for (int intento = 0; intento < 100; ++intento) {
            Ruta nombre = CarpetaDe(junto) / (L"." + junto.filename().wstring() + L"." + std::to_wstring(azar()));
            // CREATE_NEW fails when the name exists, so no other file is overwritten, and the
            // share mode of 0 keeps others out until the handle is closed.
            const HANDLE h = CreateFileW(nombre.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                creado = nombre;
                archivo = AManejador(h);
                return true;
            }
            if (GetLastError() != ERROR_FILE_EXISTS) return FallaPaso(fallo);
        }
        return FallaPaso(fallo);
    }

    bool AbreExistente(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) override {
        const HANDLE h = CreateFileW(ruta.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return FallaPaso(fallo);
        archivo = AManejador(h);
        return true;
    }

    bool Escribe(Manejador archivo, std::string_view bytes, FalloSistema& fallo) override {
        while (!bytes.empty()) {
            DWORD escritos = 0;
            const DWORD pedir = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!WriteFile(DeManejador(archivo), bytes.data(), pedir, &escritos, nullptr)) return FallaPaso(fallo);
            if (escritos == 0) {
                // A successful write of 0 bytes leaves no error code, so one is given here, and
                // the loop cannot run for ever.
                fallo = FalloDe(ERROR_WRITE_FAULT);
                return false;
            }
            bytes.remove_prefix(escritos);
        }
        return true;
    }

    bool Trunca(Manejador archivo, std::uint64_t tamano, FalloSistema& fallo) override {
        LARGE_INTEGER posicion;
        posicion.QuadPart = static_cast<LONGLONG>(tamano);
        // SetEndOfFile cuts where the file pointer stands, so the pointer moves first. It stays
        // there, and the next write begins at `tamano`.
        return (SetFilePointerEx(DeManejador(archivo), posicion, nullptr, FILE_BEGIN) &&
                SetEndOfFile(DeManejador(archivo))) ||
               FallaPaso(fallo);
    }

    bool Sincroniza(Manejador archivo, FalloSistema& fallo) override {
        return FlushFileBuffers(DeManejador(archivo)) || FallaPaso(fallo);
    }

    bool Cierra(Manejador archivo, FalloSistema& fallo) override {
        return CloseHandle(DeManejador(archivo)) || FallaPaso(fallo);
    }

    bool Renombra(const Ruta& de, const Ruta& a, FalloSistema& fallo) override {
        // ReplaceFileW needs a file to replace, so a new name goes straight to MoveFileExW. That
        // call also follows a failed replacement, and its error is the one told.
        if (TipoDe(a) == Tipo::Regular &&
            ReplaceFileW(a.c_str(), de.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        return MoveFileExW(de.c_str(), a.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
               FallaPaso(fallo);
    }

    bool Borra(const Ruta& ruta, FalloSistema& fallo) override { return DeleteFileW(ruta.c_str()) || FallaPaso(fallo); }

    // Succeeds without work, so callers can keep the same order of steps on both systems.
    bool SincronizaCarpeta(const Ruta&, FalloSistema&) override { return true; }

    std::uint64_t EspacioLibre(const Ruta& carpeta) override { return EspacioLibreEn(carpeta); }

private:
    static Ruta CarpetaDe(const Ruta& ruta) {
        Ruta carpeta = ruta.parent_path();
        return carpeta.empty() ? Ruta(L".") : carpeta;
    }
};

}  // namespace

SistemaArchivos& SistemaArchivosDelSistema() {
    static SistemaWindows sistema;  // no state of its own
    return sistema;
}

IdentidadSistema IdentidadDelSistema() {
    IdentidadSistema id;
    wchar_t texto[512] = {};
    DWORD largo = 512;
    if (GetUserNameW(texto, &largo)) id.usuario = Utf8DeAncho(texto);
    // Each call changes `largo` to a length of its own, so the full size is set again before the
    // next.
    largo = 512;
    if (GetUserNameExW(NameDisplay, texto, &largo)) id.nombreCompleto = Utf8DeAncho(texto);
    largo = 512;
    if (GetComputerNameExW(ComputerNameDnsHostname, texto, &largo)) id.equipo = Utf8DeAncho(texto);
    return id;
}

long DesplazamientoLocal(std::int64_t segundosUtc) {
    const std::time_t t = static_cast<std::time_t>(segundosUtc);
    struct tm local {};
    if (localtime_s(&local, &t) != 0) return 0;
    // _mkgmtime reads the local fields as if they were UTC. At second 0, one hour east, they say
    // 01:00, so 3600 - 0 is the offset.
    return static_cast<long>(_mkgmtime(&local) - t);
}

#endif

// Passwords: the system's own check.
#if defined(__linux__)

namespace {

// The password for the PAM conversation; the responses it makes are freed
// (and wiped) by the module that asked.
struct DatosConversacion {
    // A view and not a copy: the caller's password must last as long as the PAM session.
    std::string_view clave;
};

void LiberaRespuestas(struct pam_response* respuestas, int n) {
    for (int i = 0; i < n; ++i)
        if (respuestas[i].resp != nullptr) {
            // Wiped first, because freed memory can keep its bytes. Entries without a response are
            // null and skipped.
            BorraMemoria(respuestas[i].resp, std::strlen(respuestas[i].resp));
            std::free(respuestas[i].resp);
        }
    std::free(respuestas);
}

// Answers a hidden prompt (the password) with the password; any prompt that
// asks for a visible answer is refused, and information messages are ignored
// (they are never shown or logged).
int Conversacion(int n, const struct pam_message** mensajes, struct pam_response** respuestas, void* datos) {
    if (n <= 0 || n > PAM_MAX_NUM_MSG || respuestas == nullptr) return PAM_CONV_ERR;
    const auto* conversacion = static_cast<const DatosConversacion*>(datos);
    // calloc leaves every entry null, so LiberaRespuestas can free a list filled only in part.
    auto* r = static_cast<struct pam_response*>(std::calloc(static_cast<std::size_t>(n), sizeof(struct pam_response)));
    if (r == nullptr) return PAM_BUF_ERR;
    for (int i = 0; i < n; ++i) {
        switch (mensajes[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF: {
            const std::string_view clave = conversacion->clave;
            // The view has no ending zero and PAM expects one: a password of 8 bytes takes 9.
            r[i].resp = static_cast<char*>(std::malloc(clave.size() + 1));
            if (r[i].resp == nullptr) {
                LiberaRespuestas(r, n);
                return PAM_BUF_ERR;
            }
            std::memcpy(r[i].resp, clave.data(), clave.size());
            r[i].resp[clave.size()] = '\0';
            break;
        }
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        default:
            // Copies made for earlier prompts are wiped and freed here, because PAM receives no
            // list when the answer is an error.
            LiberaRespuestas(r, n);
            return PAM_CONV_ERR;
        }
    }
    *respuestas = r;
    return PAM_SUCCESS;
}

std::string MotivoPam(pam_handle_t* h, int codigo) {
    switch (codigo) {
    case PAM_AUTH_ERR: return "contraseña incorrecta";
    case PAM_USER_UNKNOWN: return "el sistema no conoce al usuario";
    case PAM_MAXTRIES: return "demasiados intentos";
    case PAM_ACCT_EXPIRED: return "la cuenta del usuario caducó";
    case PAM_NEW_AUTHTOK_REQD: return "la contraseña caducó: cámbiela antes de firmar";
    case PAM_PERM_DENIED: return "el sistema no permite al usuario esta comprobación";
    case PAM_CRED_INSUFFICIENT: return "el programa no tiene permiso para comprobar la contraseña";
    case PAM_AUTHINFO_UNAVAIL: return "el servicio de contraseñas no está disponible";
    default: break;
    }
    const char* texto = h != nullptr ? pam_strerror(h, codigo) : nullptr;
    return std::string("el sistema no aceptó la comprobación (") + (texto ? texto : "PAM") + ")";
}

}  // namespace

bool CompruebaClaveSistema(const std::string& servicioPam, const std::string& usuario, std::string_view clave,
                           std::string& motivo) {
    // An empty name or password is refused before PAM is started, each with its own reason.
    if (usuario.empty()) {
        motivo = "no se sabe quién ejecuta el programa";
        return false;
    }
    if (clave.empty()) {
        motivo = "falta la contraseña";
        return false;
    }
    // PAM keeps a pointer to this and passes it to Conversacion, so it must outlive the session.
    DatosConversacion datos{clave};
    const struct pam_conv conversacion = {Conversacion, &datos};
    pam_handle_t* h = nullptr;
    int codigo = pam_start(servicioPam.c_str(), usuario.c_str(), &conversacion, &h);
    if (codigo != PAM_SUCCESS) {
        motivo = "no se pudo iniciar PAM con el servicio '" + servicioPam + "'";
        if (h != nullptr) pam_end(h, codigo);
        return false;
    }
    // The second flag makes PAM refuse an account whose password is empty.
    codigo = pam_authenticate(h, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    // A right password is not enough: this also checks the account, so an expired one is refused.
    if (codigo == PAM_SUCCESS) codigo = pam_acct_mgmt(h, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    // The reason is made before pam_end, since its text may need the open session.
    if (codigo != PAM_SUCCESS) motivo = MotivoPam(h, codigo);
    pam_end(h, codigo);
    return codigo == PAM_SUCCESS;
}

// Unlike memset, explicit_bzero is not dropped when the memory is not read again.
void BorraMemoria(void* memoria, std::size_t largo) { explicit_bzero(memoria, largo); }

#elif defined(_WIN32)

bool CompruebaClaveSistema(const std::string&, const std::string& usuario, std::string_view clave,
                           std::string& motivo) {
    if (usuario.empty()) {
        motivo = "no se sabe quién ejecuta el programa";
        return false;
    }
    if (clave.empty()) {
        motivo = "falta la contraseña";
        return false;
    }
    // The account's domain (or the computer, for a local account) from the
    // running user's "DOMINIO\\usuario" name.
    std::wstring nombre = RutaDesdeUtf8(usuario).wstring();
    // "." means this computer's own accounts, and stays when the running user's full name cannot
    // be had or names somebody else.
    std::wstring dominio = L".";
    wchar_t completo[512] = {};
    ULONG largo = 512;
    if (GetUserNameExW(NameSamCompatible, completo, &largo)) {
        const std::wstring sam(completo);
        const std::size_t barra = sam.find(L'\\');
        // For "OFICINA\ana" and the user "Ana" the domain is "OFICINA": Windows names ignore case.
        if (barra != std::wstring::npos && _wcsicmp(sam.substr(barra + 1).c_str(), nombre.c_str()) == 0)
            dominio = sam.substr(0, barra);
    }
    // The password in UTF-16, wiped after the call.
    const int n = MultiByteToWideChar(CP_UTF8, 0, clave.data(), static_cast<int>(clave.size()), nullptr, 0);
    // One unit more than counted, because LogonUserW needs an ending zero that the view does not
    // have.
    std::vector<wchar_t> ancha(static_cast<std::size_t>(n) + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, clave.data(), static_cast<int>(clave.size()), ancha.data(), n);
    HANDLE token = nullptr;
    const BOOL bien = LogonUserW(nombre.c_str(), dominio.c_str(), ancha.data(), LOGON32_LOGON_NETWORK,
                                 LOGON32_PROVIDER_DEFAULT, &token);
    // Taken before the wipe and the closing, so it is still the logon's own error.
    const DWORD error = GetLastError();
    BorraMemoria(ancha.data(), ancha.size() * sizeof(wchar_t));
    if (bien) {
        // Only the answer matters; the token of the logon is not used.
        CloseHandle(token);
        return true;
    }
    switch (error) {
    case ERROR_LOGON_FAILURE: motivo = "contraseña incorrecta"; break;
    case ERROR_ACCOUNT_RESTRICTION: motivo = "la cuenta no admite esta comprobación (¿no tiene contraseña?)"; break;
    case ERROR_ACCOUNT_DISABLED: motivo = "la cuenta del usuario está desactivada"; break;
    case ERROR_ACCOUNT_EXPIRED: motivo = "la cuenta del usuario caducó"; break;
    case ERROR_PASSWORD_EXPIRED: motivo = "la contraseña caducó: cámbiela antes de firmar"; break;
    case ERROR_ACCOUNT_LOCKED_OUT: motivo = "la cuenta del usuario está bloqueada"; break;
    default: motivo = "el sistema no aceptó la comprobación (" + std::system_category().message(static_cast<int>(error)) + ")"; break;
    }
    return false;
}

// (SecureZeroMemory is an inline function of the headers that MinGW may leave
// as a call to a symbol no library exports: the same volatile stores here.)
void BorraMemoria(void* memoria, std::size_t largo) {
    // Stores through a volatile pointer must be made, so the compiler cannot drop them as useless.
    volatile unsigned char* p = static_cast<volatile unsigned char*>(memoria);
    while (largo-- > 0) *p++ = 0;
}

#else

// Systems without a check here refuse every password and say why.
bool CompruebaClaveSistema(const std::string&, const std::string&, std::string_view, std::string& motivo) {
    motivo = "este sistema no ofrece la comprobación de contraseñas";
    return false;
}

void BorraMemoria(void* memoria, std::size_t largo) {
    // Volatile here too, so the zeros are written even if nothing reads them later.
    volatile unsigned char* p = static_cast<volatile unsigned char*>(memoria);
    while (largo-- > 0) *p++ = 0;
}

#endif
