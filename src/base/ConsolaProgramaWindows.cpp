#include "base/ConsolaPrograma.h"

#include "base/ArchivosPlataforma.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <streambuf>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// After windows.h, whose types it uses.
#include <shellapi.h>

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
