#pragma once
// The operating system's own check of a password, and the wiping of the
// memory that held one. One form for Linux (PAM), one for Windows (a network
// logon) and one for the other systems, which have no check
// (ClaveSistemaPam.cpp, ClaveSistemaWindows.cpp, ClaveSistemaSinComprobacion.cpp;
// CMake builds one).
#include "base/Resultado.h"

#include <cstddef>
#include <string>
#include <string_view>

// Whether the operating system accepts `clave` as the password of `usuario`:
// on Linux through PAM (the service `servicioPam`: authentication and account
// checks, the password given only to the PAM conversation); on Windows by a
// network logon (LogonUserW). When it does not, the failure says why in
// Spanish. Nothing of the password is kept; the copies made here are wiped.
Resultado<> CompruebaClaveSistema(const std::string& servicioPam, const std::string& usuario, std::string_view clave);

// Overwrites `largo` bytes at `memoria` with zeros in a way the compiler does
// not leave out (for passwords).
void BorraMemoria(void* memoria, std::size_t largo);
