/*
 * Asks Windows for the modules loaded in this process and returns their full paths as UTF-8,
 * beside a C library text fixed when the program is built.
 */
#include "base/BibliotecasSistema.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* texto, int largo) {
    // This first call only measures; as the length is explicit, no terminator is counted.
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, texto, largo, nullptr, 0, nullptr, nullptr);
    std::string t(n > 0 ? n : 0, '\0');
    if (n > 0) ::WideCharToMultiByte(CP_UTF8, 0, texto, largo, t.data(), n, nullptr, nullptr);
    return t;
}

std::string MinGW() {
#if defined(__MINGW64_VERSION_STR)
    return "msvcrt.dll de Windows (MinGW-w64 " __MINGW64_VERSION_STR ")";
#else
    return "msvcrt.dll de Windows";
#endif
}

}  // namespace

BibliotecasSistema BibliotecasDelSistema() {
    BibliotecasSistema b;
    b.bibliotecaC = MinGW();
    // The modules of this process (kernel32 exports the enumeration itself
    // since Windows 7), the program's own executable apart.
    std::vector<HMODULE> modulos(512);
    DWORD bytes = 0;
    if (!::K32EnumProcessModules(::GetCurrentProcess(), modulos.data(),
                                 static_cast<DWORD>(modulos.size() * sizeof(HMODULE)), &bytes))
        return b;
    // `bytes` is the room all modules need, perhaps beyond the 512 slots: with 8-byte handles, 600
    // modules give 4800 / 8 = 600, cut to 512.
    modulos.resize(std::min<std::size_t>(modulos.size(), bytes / sizeof(HMODULE)));
    const HMODULE propio = ::GetModuleHandleW(nullptr);
    for (HMODULE m : modulos) {
        if (m == propio) continue;
        wchar_t ruta[32768];
        const DWORD largo = ::GetModuleFileNameW(m, ruta, static_cast<DWORD>(std::size(ruta)));
        // A length of 0 is a failure, one equal to the buffer a cut path; such modules are left
        // out.
        if (largo > 0 && largo < std::size(ruta)) b.cargadas.push_back(Utf8(ruta, static_cast<int>(largo)));
    }
    return b;
}
