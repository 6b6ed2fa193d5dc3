#include "qualification/CalificacionInstalacion.h"

#include "base/ArchivosPlataforma.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

bool EsHex(const std::string& t) {
    return t.size() == 64 && t.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A relative path that stays inside the folder.
bool RutaValida(const std::string& ruta) {
    if (ruta.empty() || ruta[0] == '/' || ruta.find('\\') != std::string::npos || ruta.find(':') != std::string::npos)
        return false;
    std::istringstream partes(ruta);
    std::string parte;
    while (std::getline(partes, parte, '/'))
        if (parte.empty() || parte == "." || parte == "..") return false;
    return true;
}

// The path of a file below the folder, its names joined by "/".
std::string Relativa(const std::filesystem::path& archivo, const std::filesystem::path& carpeta) {
    std::string relativa;
    for (const std::filesystem::path& nombre : archivo.lexically_relative(carpeta))
        relativa += (relativa.empty() ? "" : "/") + Utf8DesdeRuta(nombre);
    return relativa;
}

}  // namespace

Resultado<std::vector<EntradaManifiesto>> LeeManifiesto(const std::string& texto) {
    std::vector<EntradaManifiesto> entradas;
    std::istringstream lineas(texto);
    std::string linea;
    int numero = 0;
    while (std::getline(lineas, linea)) {
        ++numero;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty()) continue;
        // "<hash>  <path>" (text mode) or "<hash> *<path>" (binary mode).
        const bool bien = linea.size() > 66 && EsHex(linea.substr(0, 64)) && linea[64] == ' ' &&
                          (linea[65] == ' ' || linea[65] == '*') && RutaValida(linea.substr(66));
        if (!bien)
            return Falla("línea " + std::to_string(numero) + " del manifiesto no válida: '" + linea + "'");
        entradas.push_back({linea.substr(0, 64), linea.substr(66)});
    }
    return entradas;
}

ResultadoInstalacion CalificacionInstalacion(const std::filesystem::path& carpeta, const FuncionHash& hash) {
    ResultadoInstalacion r;
    r.carpeta = Utf8DesdeRuta(carpeta);
    const std::filesystem::path manifiesto = carpeta / kNombreManifiesto;
    std::ifstream f(manifiesto, std::ios::binary);
    if (!f) {
        r.error = "no se encuentra el manifiesto " + Utf8DesdeRuta(manifiesto);
        return r;
    }
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const Resultado<std::vector<EntradaManifiesto>> leidas = LeeManifiesto(texto);
    if (!leidas) {
        r.error = leidas.Error();
        return r;
    }
    const std::vector<EntradaManifiesto>& entradas = *leidas;
    r.archivos = static_cast<int>(entradas.size());
    std::set<std::string> listados;
    for (const EntradaManifiesto& e : entradas) {
        listados.insert(e.ruta);
        const std::filesystem::path ruta = carpeta / RutaDesdeUtf8(e.ruta);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(ruta, ec)) {
            r.faltantes.push_back(e.ruta);
            continue;
        }
        const std::optional<std::string> obtenido = hash(ruta);
        if (obtenido && *obtenido == e.sha256)
            ++r.correctos;
        else
            r.modificados.push_back(e.ruta);
    }
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(carpeta, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        const std::string relativa = Relativa(it->path(), carpeta);
        if (relativa == kNombreManifiesto || listados.count(relativa)) continue;
        const bool delInstalador = std::find(std::begin(kArchivosDelInstalador), std::end(kArchivosDelInstalador),
                                             relativa) != std::end(kArchivosDelInstalador);
        (delInstalador ? r.delInstalador : r.sobrantes).push_back(relativa);
    }
    if (ec) r.error = "no se puede recorrer la carpeta " + r.carpeta + ": " + ec.message();
    std::sort(r.sobrantes.begin(), r.sobrantes.end());
    return r;
}
