/*
 * Turns the events of an audit trail into text for the command line, the viewer and the CSV
 * export. The pieces build on each other: TextoDetalles joins details, hash and changes,
 * FilaAuditoria puts that into one column of a row, and CsvAuditoria writes such rows under a
 * title row.
 */
#include "audit/TextosAuditoria.h"

#include <algorithm>

namespace {

// Every field is quoted, so separators and line breaks inside it need no other care; a quote
// inside is doubled: a"b becomes "a""b".
std::string Campo(const std::string& texto) {
    std::string r = "\"";
    for (const char c : texto) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

}  // namespace

std::string TextoUsuario(const EventoAuditoria& e) {
    return e.nombreUsuario.empty() ? e.usuario : e.usuario + " (" + e.nombreUsuario + ")";
}

std::string TextoDetalles(const EventoAuditoria& e, bool hashCorto) {
    std::string texto;
    auto agrega = [&texto](const std::string& parte) {
        if (!texto.empty()) texto += "; ";
        texto += parte;
    };
    for (const auto& [nombre, valor] : e.detalles) agrega(nombre + ": " + valor);
    // A hash of 12 digits or fewer is never cut, so the ellipsis always stands for digits left
    // out.
    if (!e.estudioSha256.empty())
        agrega("SHA-256 del estudio: " +
               (hashCorto && e.estudioSha256.size() > 12 ? e.estudioSha256.substr(0, 12) + "…" : e.estudioSha256));
    for (const CambioCampo& c : e.cambios) agrega(TextoCambio(c));
    return texto;
}

std::array<std::string, kColumnasAuditoria.size()> FilaAuditoria(const EventoAuditoria& e, bool hashCorto) {
    return {std::to_string(e.secuencia), e.local, TextoUsuario(e), e.equipo, e.accion, TextoDetalles(e, hashCorto),
            e.motivo};
}

std::string LineaTextoEvento(const EventoAuditoria& e) {
    std::string linea = std::to_string(e.secuencia) + "  " + e.local + "  " + TextoUsuario(e) + " en " + e.equipo +
                        "  " + e.accion;
    const std::string detalles = TextoDetalles(e);
    if (!detalles.empty()) linea += " — " + detalles;
    if (!e.motivo.empty()) linea += " — motivo: " + e.motivo;
    return linea;
}

std::string TextoCambio(const CambioCampo& cambio) {
    return cambio.campo + ": '" + cambio.anterior + "' → '" + cambio.nuevo + "'";
}

// With a decimal comma, "99,1" would be split by a comma-separated list, hence the semicolon.
char SeparadorListaCsv(char separadorDecimal) { return separadorDecimal == ',' ? ';' : ','; }

std::string CsvAuditoria(const std::vector<EventoAuditoria>& eventos, char separador) {
    std::string csv;
    auto fila = [&csv, separador](const auto& campos) {
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (i > 0) csv += separador;
            csv += Campo(campos[i]);
        }
        csv += "\r\n";
    };
    // Copied into strings because `fila` passes each field to Campo, and this gives titles and
    // events the same kind of row.
    std::array<std::string, kColumnasAuditoria.size()> titulos;
    std::copy(kColumnasAuditoria.begin(), kColumnasAuditoria.end(), titulos.begin());
    fila(titulos);
    for (const EventoAuditoria& e : eventos) fila(FilaAuditoria(e));
    return csv;
}

std::string ArchivoCsvAuditoria(const std::vector<EventoAuditoria>& eventos, char separadorDecimal) {
    // The mark lets a spreadsheet recognise the bytes as UTF-8 and keep the accents.
    return "\xEF\xBB\xBF" + CsvAuditoria(eventos, SeparadorListaCsv(separadorDecimal));
}

std::vector<std::string> AccionesPresentes(const std::vector<EventoAuditoria>& eventos) {
    std::vector<std::string> acciones;
    for (const EventoAuditoria& e : eventos)
        if (std::find(acciones.begin(), acciones.end(), e.accion) == acciones.end()) acciones.push_back(e.accion);
    return acciones;
}
