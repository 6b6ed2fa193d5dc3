#pragma once
// What the program was built with and runs on, beyond its own folder: the
// versions the report's header names so that a reviewer can trace the run, and
// the shared libraries the program loaded from elsewhere, which the manifest
// does not cover.
#include <string>
#include <vector>

struct EntornoPrograma {
    std::string qtCompilado;    // the Qt the program was compiled against
    std::string boost;          // Boost's headers, compiled in
    std::string compilador;     // name and version
    std::string bibliotecaC;    // the C library the program runs with
    std::string bibliotecaCxx;  // the C++ library compiled against and, where known, the one loaded
    std::vector<std::string> noCubiertas;  // loaded from outside the program's folder (full paths, sorted)
};

// The compiler, Boost and the C++ library, as the build saw them.
EntornoPrograma EntornoDeCompilacion();

// Adds what the running program loaded (full paths, "/" or "\" between names):
// the libraries outside `carpeta` and its subfolders, and the C++ library's
// file when one of them is it.
void AnotaBibliotecasCargadas(EntornoPrograma& entorno, const std::vector<std::string>& cargadas,
                              const std::string& carpeta);
