#include "qualification/EntornoPrograma.h"

#include <boost/version.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string Compilador() {
#if defined(__clang__)
    return "Clang " __clang_version__;
#elif defined(__GNUC__)
    return "GCC " __VERSION__;
#else
    return "desconocido";
#endif
}

std::string BibliotecaCxxCompilada() {
#if defined(_GLIBCXX_RELEASE) && defined(__GLIBCXX__)
    return "libstdc++ " + std::to_string(_GLIBCXX_RELEASE) + " (" + std::to_string(__GLIBCXX__) + ")";
#elif defined(_LIBCPP_VERSION)
    return "libc++ " + std::to_string(_LIBCPP_VERSION);
#else
    return "desconocida";
#endif
}

std::string Separadores(std::string ruta) {
    std::replace(ruta.begin(), ruta.end(), '\\', '/');
    return ruta;
}

std::string_view Nombre(std::string_view ruta) {
    const std::size_t barra = ruta.find_last_of("/\\");
    return barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
}

// Whether `ruta` lies in `carpeta` or below (compared with "/" as separator,
// ignoring case on Windows, whose file names do).
bool Dentro(const std::string& ruta, const std::string& carpeta) {
    std::string r = Separadores(ruta), c = Separadores(carpeta);
    if (!c.empty() && c.back() != '/') c += '/';
#ifdef _WIN32
    const auto minusculas = [](std::string& t) {
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char x) { return char(std::tolower(x)); });
    };
    minusculas(r);
    minusculas(c);
#endif
    return r.rfind(c, 0) == 0;
}

}  // namespace

EntornoPrograma EntornoDeCompilacion() {
    EntornoPrograma e;
    e.boost = std::to_string(BOOST_VERSION / 100000) + "." + std::to_string(BOOST_VERSION / 100 % 1000) + "." +
              std::to_string(BOOST_VERSION % 100);
    e.compilador = Compilador();
    e.bibliotecaCxx = BibliotecaCxxCompilada();
    return e;
}

void AnotaBibliotecasCargadas(EntornoPrograma& entorno, const std::vector<std::string>& cargadas,
                              const std::string& carpeta) {
    std::string enUso;
    for (const std::string& ruta : cargadas) {
        const std::string_view nombre = Nombre(ruta);
        if (nombre.rfind("libstdc++", 0) == 0 || nombre.rfind("libc++.", 0) == 0) enUso = nombre;
        if (!Dentro(ruta, carpeta)) entorno.noCubiertas.push_back(ruta);
    }
    std::sort(entorno.noCubiertas.begin(), entorno.noCubiertas.end());
    entorno.noCubiertas.erase(std::unique(entorno.noCubiertas.begin(), entorno.noCubiertas.end()),
                              entorno.noCubiertas.end());
    if (!enUso.empty()) entorno.bibliotecaCxx += ", en uso " + enUso;
}
