#include "app/Plataforma.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <locale.h>
#include <windows.h>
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
    for (int i = 1; i < n; ++i) argumentos.push_back(Utf8DesdeRuta(std::filesystem::path(anchos[i])));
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

}  // namespace

void PreparaConsola() {
    // The program belongs to the Windows subsystem (no console window of its
    // own). Started from a console without redirection, it writes to that
    // console; redirected output goes where it was sent.
    const bool sinSalida = SinManejador(STD_OUTPUT_HANDLE);
    const bool sinErrores = SinManejador(STD_ERROR_HANDLE);
    if ((sinSalida || sinErrores) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (sinSalida) (void)std::freopen("CONOUT$", "w", stdout);
        if (sinErrores) (void)std::freopen("CONOUT$", "w", stderr);
    }
    // The console shows UTF-8 while the program runs; its code page is given back.
    const UINT actual = GetConsoleOutputCP();
    if (actual != 0 && actual != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        paginaConsolaAnterior = actual;
        std::atexit(RestauraConsola);
    }
}

const char* PlataformaSinPantalla() { return nullptr; }

double LeeDobleLocaleC(const char* texto) {
    static const _locale_t c = _create_locale(LC_NUMERIC, "C");
    return _strtod_l(texto, nullptr, c);
}

#else

std::vector<std::string> ArgumentosPrograma(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PreparaConsola() {}

const char* PlataformaSinPantalla() { return "offscreen"; }

double LeeDobleLocaleC(const char* texto) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(texto, nullptr, c);
}

#endif
