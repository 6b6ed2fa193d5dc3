#include "base/Plataforma.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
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
#include <locale.h>
#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>
#else
#include <locale.h>
#endif

namespace {

std::string DeChar8(const std::u8string& s) { return std::string(s.begin(), s.end()); }

}  // namespace

std::filesystem::path RutaDesdeUtf8(const std::string& nombre) {
    return std::filesystem::path(std::u8string(nombre.begin(), nombre.end()));
}

std::string Utf8DesdeRuta(const std::filesystem::path& ruta) { return DeChar8(ruta.u8string()); }

#if defined(_WIN32)

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    int n = 0;
    LPWSTR* anchos = CommandLineToArgvW(GetCommandLineW(), &n);
    if (anchos == nullptr) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> argumentos;
    for (int i = 1; i < n; ++i)
        argumentos.push_back(Utf8DesdeRuta(std::filesystem::path(anchos[i])));
    LocalFree(anchos);
    return argumentos;
}

namespace {

UINT paginaConsolaAnterior = 0;

void RestauraConsola() {
    if (paginaConsolaAnterior != 0) SetConsoleOutputCP(paginaConsolaAnterior);
}

bool SinManejador(DWORD cual) {
    const HANDLE h = GetStdHandle(cual);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
}

bool EsConsola(HANDLE h) {
    DWORD modo = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &modo) != 0;
}

// The bytes at the end of `texto` that begin a UTF-8 sequence not yet complete.
std::size_t ColaIncompleta(const std::string& texto) {
    const std::size_t n = texto.size();
    for (std::size_t atras = 1; atras <= 3 && atras <= n; ++atras) {
        const auto b = static_cast<unsigned char>(texto[n - atras]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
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
    ~SalidaConsola() override { Vacia(); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        pendiente_.push_back(traits_type::to_char_type(c));
        if (c == '\n') Vacia();
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pendiente_.append(s, static_cast<std::size_t>(n));
        if (pendiente_.find('\n') != std::string::npos) Vacia();
        return n;
    }
    int sync() override { return Vacia() ? 0 : -1; }

private:
    bool Vacia() {
        const std::size_t listo = pendiente_.size() - ColaIncompleta(pendiente_);
        if (listo == 0) return true;
        const int largo = MultiByteToWideChar(CP_UTF8, 0, pendiente_.data(), static_cast<int>(listo), nullptr, 0);
        std::wstring ancho(static_cast<std::size_t>(largo), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pendiente_.data(), static_cast<int>(listo), ancho.data(), largo);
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
    if (!EsConsola(h) && adjunta)
        h = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    if (!EsConsola(h)) return;
    static SalidaConsola salida(nullptr), errores(nullptr);
    SalidaConsola& buffer = cual == STD_OUTPUT_HANDLE ? salida : errores;
    buffer = SalidaConsola(h);
    flujo.flush();
    flujo.rdbuf(&buffer);
}

}  // namespace

void PreparaConsola() {
    // The program belongs to the Windows subsystem (no console window of its
    // own). Started from a console without redirection, it writes to that
    // console; redirected output goes where it was sent.
    const bool sinSalida = SinManejador(STD_OUTPUT_HANDLE);
    const bool sinErrores = SinManejador(STD_ERROR_HANDLE);
    const bool adjunta = (sinSalida || sinErrores) && AttachConsole(ATTACH_PARENT_PROCESS);
    if (adjunta) {
        if (sinSalida) (void)std::freopen("CONOUT$", "w", stdout);
        if (sinErrores) (void)std::freopen("CONOUT$", "w", stderr);
    }
    EscribeEnConsola(std::cout, STD_OUTPUT_HANDLE, adjunta && sinSalida);
    EscribeEnConsola(std::cerr, STD_ERROR_HANDLE, adjunta && sinErrores);
    // The console shows UTF-8 while the program runs; its code page is given back.
    const UINT actual = GetConsoleOutputCP();
    if (actual != 0 && actual != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        paginaConsolaAnterior = actual;
        std::atexit(RestauraConsola);
    }
}

bool MuestraSinConsola(const std::string& titulo, const std::string& texto) {
    if (GetConsoleWindow() != nullptr) return false;
    const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) return false;
    const std::wstring t = RutaDesdeUtf8(titulo).wstring();
    const std::wstring m = RutaDesdeUtf8(texto).wstring();
    MessageBoxW(nullptr, m.c_str(), t.c_str(), MB_OK | MB_ICONERROR);
    return true;
}

const char* PlataformaSinPantalla() { return nullptr; }

bool DialogoImpresionOfreceArchivo() { return false; }

double LeeDobleLocaleC(const char* texto) {
    static const _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(texto, nullptr, c);
}

#else

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PreparaConsola() {}

bool MuestraSinConsola(const std::string&, const std::string&) { return false; }

const char* PlataformaSinPantalla() { return "offscreen"; }

bool DialogoImpresionOfreceArchivo() { return true; }

double LeeDobleLocaleC(const char* texto) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(texto, nullptr, c);
}

#endif

// Files: replacing a file whole, and what a replacement would lose.
#if defined(__unix__) || defined(__APPLE__)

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

// Elsewhere (Windows) a replacement keeps the file's access rights; only its
// other names would be lost.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta) {
    std::error_code error;
    if (!std::filesystem::exists(ruta, error)) return true;
    const auto enlaces = std::filesystem::hard_link_count(ruta, error);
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
