#pragma once
// Who runs the program, where, and the local time there. One form for Windows
// and one for POSIX systems (IdentidadSistemaWindows.cpp,
// IdentidadSistemaPosix.cpp; CMake builds one).
#include <cstdint>
#include <string>

// Who runs the program and where: the login name, the full name where the
// system keeps one (else empty) and the computer's name.
struct IdentidadSistema {
    std::string usuario;
    std::string nombreCompleto;
    std::string equipo;
};

// The system's account the program runs as (on POSIX the effective user; the
// environment's USER only when the system has no entry for that user).
IdentidadSistema IdentidadDelSistema();

// The local time's offset from UTC, in seconds east, at `segundosUtc`.
long DesplazamientoLocal(std::int64_t segundosUtc);
