/*
 * Judges an installed folder by two lists of SHA-256 values, the one built into the program and
 * the manifest found in the folder. LeeManifiesto parses both, RevisaArchivo checks the shipped
 * files one by one, and BuscaSobrantes then walks the folder for files that neither the built-in
 * list nor the list of programs names. The findings gather in one ResultadoInstalacion passed by
 * reference. If either list cannot be used, the result goes back with its error before a single
 * file is checked.
 */
#include "qualification/CalificacionInstalacion.h"

#include "base/ArchivosPlataforma.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

namespace {

// Uppercase digits are refused, because hashes are later compared as plain strings and the hash
// function gives lowercase.
bool EsHex(const std::string& t) {
    return t.size() == 64 && t.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A relative path that stays inside the folder.
bool RutaValida(const std::string& ruta) {
    // A leading slash, a backslash or a colon could name an absolute or a Windows path, so they
    // are refused before the names are looked at.
    if (ruta.empty() || ruta[0] == '/' || ruta.find('\\') != std::string::npos || ruta.find(':') != std::string::npos)
        return false;
    std::istringstream partes(ruta);
    std::string parte;
    // Refuses "a//b" for its empty name, and "./a" and "../a" for their dots.
    while (std::getline(partes, parte, '/'))
        if (parte.empty() || parte == "." || parte == "..") return false;
    return true;
}

// The path of a file below the folder, its names joined by "/".
std::string Relativa(const std::filesystem::path& archivo, const std::filesystem::path& carpeta) {
    // Works on the text of the paths without touching the disk. Joining with "/" makes the result
    // match the manifest's spelling on Windows too.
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
        // Blank lines are counted as well, so the number in the message is the one an editor
        // shows.
        ++numero;
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty()) continue;
        // "<hash>  <path>" (text mode) or "<hash> *<path>" (binary mode).
        const bool bien = linea.size() > 66 && EsHex(linea.substr(0, 64)) && linea[64] == ' ' &&
                          (linea[65] == ' ' || linea[65] == '*') && RutaValida(linea.substr(66));
        // Characters 0 to 63 are the hash, 64 and 65 the separator, and the path starts at 66. The
        // size is tested first, so the later positions exist. The first bad line rejects the whole
        // text.
        if (!bien)
            return Falla("línea " + std::to_string(numero) + " del manifiesto no válida: '" + linea + "'");
        entradas.push_back({linea.substr(0, 64), linea.substr(66)});
    }
    return entradas;
}

namespace {

using Huellas = std::map<std::string, std::string>;  // path -> SHA-256

// If a path is listed twice, the first entry stays, since emplace does not replace.
Huellas PorRuta(const std::vector<EntradaManifiesto>& entradas) {
    Huellas h;
    for (const EntradaManifiesto& e : entradas)
        h.emplace(e.ruta, e.sha256);
    return h;
}

// The manifest of the folder, or nothing with the reason in `r.error`.
std::optional<Huellas> ManifiestoDe(const std::filesystem::path& carpeta, ResultadoInstalacion& r) {
    const std::filesystem::path manifiesto = carpeta / kNombreManifiesto;
    std::ifstream f(manifiesto, std::ios::binary);
    if (!f) {
        r.error = "no se encuentra el manifiesto " + Utf8DesdeRuta(manifiesto);
        return std::nullopt;
    }
    const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const Resultado<std::vector<EntradaManifiesto>> leidas = LeeManifiesto(texto);
    if (!leidas) {
        r.error = leidas.Error();
        return std::nullopt;
    }
    // Counts the entries before they go into the map, so a repeated path counts twice.
    r.archivos = static_cast<int>(leidas->size());
    return PorRuta(*leidas);
}

// One shipped file: its manifest line against the built-in value (none for
// the programs), its content against that value. Returns the content's SHA-256.
std::optional<std::string> RevisaArchivo(const std::filesystem::path& carpeta, const std::string& ruta,
                                         const std::string* incorporada, const Huellas& manifiesto,
                                         const FuncionHash& hash, ResultadoInstalacion& r) {
    const auto linea = manifiesto.find(ruta);
    const bool hayLinea = linea != manifiesto.end();
    // A shipped file without a manifest line is reported here even when its content is right. A
    // program has no built-in value, so for it just the missing line counts.
    if (!hayLinea || (incorporada && linea->second != *incorporada)) r.manifiestoAlterado.push_back(ruta);
    const std::filesystem::path archivo = carpeta / RutaDesdeUtf8(ruta);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(archivo, ec)) {
        r.faltantes.push_back(ruta);
        return std::nullopt;
    }
    // The content is judged by the built-in value where there is one (its
    // manifest line, judged above, may be the one that changed), else by the line.
    const std::optional<std::string> obtenido = hash(archivo);
    const std::string* esperado = incorporada ? incorporada : hayLinea ? &linea->second : nullptr;
    // An unreadable file counts as modified. Suppose the built-in value and the content are A and
    // the manifest says B: the file is in manifiestoAlterado, not in modificados, and not among
    // the correct ones either.
    if (!obtenido || (esperado && *obtenido != *esperado))
        r.modificados.push_back(ruta);
    else if (hayLinea && *obtenido == linea->second)
        ++r.correctos;
    return obtenido;
}

// Every file under the folder that was not shipped (the manifest apart).
void BuscaSobrantes(const std::filesystem::path& carpeta, const std::set<std::string>& entregados,
                    ResultadoInstalacion& r) {
    std::error_code ec;
    // The error_code forms keep the walk from throwing; an error ends the loop and is turned into
    // r.error below, which makes Pasa false.
    for (auto it = std::filesystem::recursive_directory_iterator(carpeta, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        const std::string relativa = Relativa(it->path(), carpeta);
        if (relativa == kNombreManifiesto || entregados.count(relativa)) continue;
        // The whole relative path is compared, so a file of that name in a subfolder is still an
        // extra one.
        const bool delInstalador = std::find(std::begin(kArchivosDelInstalador), std::end(kArchivosDelInstalador),
                                             relativa) != std::end(kArchivosDelInstalador);
        (delInstalador ? r.delInstalador : r.sobrantes).push_back(relativa);
    }
    if (ec) r.error = "no se puede recorrer la carpeta " + r.carpeta + ": " + ec.message();
}

void Ordena(std::vector<std::string>& nombres) {
    // Sorting comes first because unique drops only equal neighbours.
    std::sort(nombres.begin(), nombres.end());
    nombres.erase(std::unique(nombres.begin(), nombres.end()), nombres.end());
}

}  // namespace

ResultadoInstalacion CalificacionInstalacion(const std::filesystem::path& carpeta, const FuncionHash& hash,
                                             const HuellasEntrega& entrega) {
    ResultadoInstalacion r;
    r.carpeta = Utf8DesdeRuta(carpeta);
    r.publicadas = entrega.publicadas;
    const Resultado<std::vector<EntradaManifiesto>> propias = LeeManifiesto(std::string(entrega.lista));
    const std::optional<Huellas> manifiesto = ManifiestoDe(carpeta, r);
    // Tested after the manifest, so this reason replaces the manifest's when both fail.
    if (!propias || propias->empty()) r.error = "el programa no lleva las huellas de los archivos entregados";
    // Must come before the lists are dereferenced below.
    if (!r.error.empty()) return r;
    const Huellas incorporadas = PorRuta(*propias);
    r.incorporadas = static_cast<int>(incorporadas.size());
    std::set<std::string> entregados;
    for (const auto& [ruta, sha256] : incorporadas) {
        entregados.insert(ruta);
        RevisaArchivo(carpeta, ruta, &sha256, *manifiesto, hash, r);
    }
    for (const std::string& programa : entrega.programas) {
        entregados.insert(programa);
        // The programs get no built-in value; their hash, or an empty text, is handed on for
        // comparison by a person.
        r.aComparar.push_back({RevisaArchivo(carpeta, programa, nullptr, *manifiesto, hash, r).value_or(""), programa});
    }
    r.aComparar.push_back({hash(carpeta / kNombreManifiesto).value_or(""), kNombreManifiesto});
    for (const auto& linea : *manifiesto)
        if (!entregados.count(linea.first)) r.manifiestoAlterado.push_back(linea.first);
    // Needs the complete set of shipped paths, so it follows both loops.
    BuscaSobrantes(carpeta, entregados, r);
    for (std::vector<std::string>* lista : {&r.faltantes, &r.modificados, &r.sobrantes, &r.manifiestoAlterado})
        Ordena(*lista);
    return r;
}
