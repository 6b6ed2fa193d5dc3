#pragma once
// The run-time libraries of the running program as the system reports them.
// One form for Windows and one for POSIX systems (BibliotecasSistemaWindows.cpp,
// BibliotecasSistemaPosix.cpp; CMake builds one).
#include <string>
#include <vector>

struct BibliotecasSistema {
    std::string bibliotecaC;            // the C library and its version ("glibc 2.36")
    std::vector<std::string> cargadas;  // every shared library loaded, full path (UTF-8), in load order
};

BibliotecasSistema BibliotecasDelSistema();
