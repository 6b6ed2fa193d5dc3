/*
 * Asks Windows for the account's names and the computer's, each turned into UTF-8, and works out
 * the local offset; a query that fails leaves its field empty.
 */
#include "base/IdentidadSistema.h"

#include "base/ArchivosPlataforma.h"

#include <ctime>
#include <filesystem>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#define SECURITY_WIN32
#include <security.h>

namespace {

std::string Utf8DeAncho(const wchar_t* texto) { return Utf8DesdeRuta(std::filesystem::path(texto)); }

}  // namespace

IdentidadSistema IdentidadDelSistema() {
    IdentidadSistema id;
    wchar_t texto[512] = {};
    DWORD largo = 512;
    if (GetUserNameW(texto, &largo)) id.usuario = Utf8DeAncho(texto);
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
    // The local fields are read back as if they were UTC: one hour east, 01:00 minus 00:00 gives
    // 3600.
    return static_cast<long>(_mkgmtime(&local) - t);
}
