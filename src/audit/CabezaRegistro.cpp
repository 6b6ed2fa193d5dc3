/*
 * Compares a trail with the last event recorded for it in the file of heads, so an end removed or
 * rewritten shows even when the remaining lines still chain. The text of that file is parsed and
 * rebuilt in memory; storing what TextoConCabeza returns is left to the caller. A head and its
 * trail meet through a key, so the head must be stored under the same ClaveRegistro form that the
 * check on files looks up. A check gives nothing when it has no objection, and ConCabeza merges
 * its result with the verdict on the chain.
 */
#include "audit/CabezaRegistro.h"

#include "base/ArchivoLectura.h"
#include "base/ArchivosPlataforma.h"

#include <charconv>
#include <system_error>

namespace {

// A file of heads larger than this is taken as damaged: one line per trail
// never comes near it.
constexpr std::size_t kLargoMaximoCabezas = 64u << 20;

std::optional<CabezaRegistro> LeeCabeza(std::string_view linea) {
    const std::size_t tab1 = linea.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : linea.find('\t', tab1 + 1);
    // The first tab must be at index 64, the length of a SHA-256 in hexadecimal. With no first
    // tab, tab2 is npos as well; a second tab that ends the line would mean an empty path. Both
    // are refused.
    if (tab2 == std::string_view::npos || tab1 != 64 || tab2 + 1 >= linea.size()) return std::nullopt;
    CabezaRegistro c;
    c.sha256 = std::string(linea.substr(0, tab1));
    if (c.sha256.find_first_not_of("0123456789abcdef") != std::string::npos) return std::nullopt;
    const char* inicio = linea.data() + tab1 + 1;
    const char* fin = linea.data() + tab2;
    // The whole field between the tabs must be the number: "12x" leaves resto short of fin, and
    // "0" is below the first line, so neither gives a head.
    const auto [resto, error] = std::from_chars(inicio, fin, c.lineas);
    if (error != std::errc() || resto != fin || c.lineas < 1) return std::nullopt;
    // The path is all that follows the second tab, so it may hold tabs itself.
    c.registro = std::string(linea.substr(tab2 + 1));
    return c;
}

std::string LineaCabeza(const CabezaRegistro& c) {
    return c.sha256 + '\t' + std::to_string(c.lineas) + '\t' + c.registro + '\n';
}

// The number of lines of a trail and the SHA-256 of its line `numero` (empty
// when it has fewer, or that line is longer than any event).
struct LineaVigilada {
    std::int64_t lineas = 0;
    std::string sha256;
};

// Counts every line but gathers the text of line `numero` alone, so a long trail needs memory for
// one block and one line.
LineaVigilada LeeLineaVigilada(const FuenteBytes& fuente, std::int64_t numero, const FuncionSha256& sha256) {
    LineaVigilada r;
    std::string linea;
    bool larga = false;
    bool abierta = false;  // bytes after the last line end
    std::vector<char> bloque(1 << 16);
    const auto cierra = [&] {
        ++r.lineas;
        if (r.lineas == numero && !larga) r.sha256 = sha256(linea);
        linea.clear();
        larga = abierta = false;
    };
    for (std::size_t n; (n = fuente(bloque.data(), bloque.size())) > 0;) {
        std::string_view resto(bloque.data(), n);
        while (!resto.empty()) {
            const std::size_t salto = resto.find('\n');
            const std::string_view trozo = resto.substr(0, salto);
            abierta = true;
            if (r.lineas + 1 == numero && !larga) {
                larga = linea.size() + trozo.size() > kLargoMaximoLinea;
                if (!larga) linea.append(trozo);
            }
            if (salto == std::string_view::npos) break;
            cierra();
            resto.remove_prefix(salto + 1);
        }
    }
    // A last line without a line end counts too; after a final '\n' abierta is false and no line
    // is added.
    if (abierta) cierra();
    return r;
}

}  // namespace

std::string LeeArchivoCabezas(const std::string& ruta) {
    std::error_code codigo;
    if (!std::filesystem::exists(RutaDesdeUtf8(ruta), codigo)) return {};
    Resultado<std::unique_ptr<ArchivoLectura>> archivo = ArchivoLectura::Abre(RutaDesdeUtf8(ruta));
    if (!archivo) return {};
    std::string texto;
    char bloque[1 << 14];
    for (std::size_t n; (n = (*archivo)->Lee(bloque, sizeof bloque)) > 0;) {
        texto.append(bloque, n);
        if (texto.size() > kLargoMaximoCabezas) return {};
    }
    // A read that failed part way gives no text, since a partial one would pass for a file with
    // fewer heads.
    return (*archivo)->Error().empty() ? texto : std::string();
}

std::vector<CabezaRegistro> LeeCabezas(std::string_view texto) {
    std::vector<CabezaRegistro> cabezas;
    while (!texto.empty()) {
        const std::size_t salto = texto.find('\n');
        if (salto == std::string_view::npos) break;  // a cut last line is no head
        if (std::optional<CabezaRegistro> c = LeeCabeza(texto.substr(0, salto))) cabezas.push_back(std::move(*c));
        texto.remove_prefix(salto + 1);
    }
    return cabezas;
}

std::string TextoConCabeza(std::string_view texto, const CabezaRegistro& cabeza) {
    std::string nuevo;
    // A path with a line end cannot be a line of the file: its head is not kept.
    if (cabeza.registro.find('\n') != std::string::npos) {
        for (const CabezaRegistro& c : LeeCabezas(texto)) nuevo += LineaCabeza(c);
        return nuevo;
    }
    bool puesta = false;
    for (const CabezaRegistro& c : LeeCabezas(texto)) {
        const bool suya = c.registro == cabeza.registro;
        // The text may name the trail twice: the first line is replaced and the later ones
        // dropped, so one head remains.
        if (suya && puesta) continue;
        nuevo += LineaCabeza(suya ? cabeza : c);
        puesta = puesta || suya;
    }
    if (!puesta) nuevo += LineaCabeza(cabeza);
    return nuevo;
}

std::optional<CabezaRegistro> CabezaDe(std::string_view texto, std::string_view registro) {
    for (CabezaRegistro& c : LeeCabezas(texto))
        if (c.registro == registro) return std::move(c);
    return std::nullopt;
}

std::string ClaveRegistro(const std::string& registro) {
    std::error_code codigo;
    const std::filesystem::path ruta = RutaDesdeUtf8(registro);
    // Resolves the part of the path that exists and keeps the rest, so a trail that is missing
    // still has a key. On an error the absolute path, tidied as text, serves instead.
    std::filesystem::path clave = std::filesystem::weakly_canonical(ruta, codigo);
    if (codigo) clave = std::filesystem::absolute(ruta, codigo).lexically_normal();
    return Utf8DesdeRuta(clave);
}

std::optional<VeredictoAuditoria> RevisaCabeza(std::string_view textoCabezas, std::string_view registro,
                                               const FuenteBytes& fuente, const FuncionSha256& sha256) {
    const std::optional<CabezaRegistro> cabeza = CabezaDe(textoCabezas, registro);
    if (!cabeza) return std::nullopt;
    const LineaVigilada linea = LeeLineaVigilada(fuente, cabeza->lineas, sha256);
    if (linea.lineas >= cabeza->lineas && linea.sha256 == cabeza->sha256) return std::nullopt;
    const std::string numero = std::to_string(cabeza->lineas);
    return VeredictoAuditoria{false, cabeza->lineas,
                              "el último evento que esta cuenta escribió en este equipo (evento " + numero +
                                  ") fue cambiado o borrado"};
}

std::optional<VeredictoAuditoria> RevisaCabezaEnArchivos(const std::string& cabezas, const std::string& registro,
                                                         const FuncionSha256& sha256) {
    const std::string texto = LeeArchivoCabezas(cabezas);
    const std::string clave = ClaveRegistro(registro);
    if (!CabezaDe(texto, clave)) return std::nullopt;
    std::error_code codigo;
    // symlink_status does not follow a link at the path itself, so a link whose target is gone
    // does not count as missing here.
    const auto tipo = std::filesystem::symlink_status(RutaDesdeUtf8(registro), codigo).type();
    // A missing trail is read as an empty one: its zero lines are fewer than the one line a head
    // has at least, so the verdict follows.
    if (tipo == std::filesystem::file_type::not_found)
        return RevisaCabeza(texto, clave, [](char*, std::size_t) { return std::size_t{0}; }, sha256);
    Resultado<std::unique_ptr<ArchivoLectura>> archivo = ArchivoLectura::Abre(RutaDesdeUtf8(registro));
    if (!archivo) return std::nullopt;
    ArchivoLectura& lector = **archivo;
    std::optional<VeredictoAuditoria> v = RevisaCabeza(
        texto, clave, [&lector](char* destino, std::size_t capacidad) { return lector.Lee(destino, capacidad); },
        sha256);
    // A read error can end the source early and look like lost lines, so a verdict reached that
    // way is dropped.
    return lector.Error().empty() ? v : std::nullopt;
}

VeredictoAuditoria ConCabeza(VeredictoAuditoria veredicto, std::optional<VeredictoAuditoria> cabeza) {
    // The head's failure also replaces a verdict that does not match but has firmasVerificables
    // set; other failures stand as they are.
    if ((veredicto.coincide || veredicto.firmasVerificables) && cabeza && !cabeza->coincide) return std::move(*cabeza);
    return veredicto;
}
