/*
 * Adds column and sample titles to the cell fields of audit changes, for display. A study's titles
 * go into a map keyed by field name, and each field that parses as a cell looks up its two titles
 * there. For a whole trail the map is first wound back to the titles before the first event, then
 * moved forward event by event, so the events must come in the order they were recorded.
 */
#include "audit/NombresCeldas.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kPrefijoDato = "Dato[";

struct Celda {
    int columna;
    int renglon;
};

// The coordinates of "Dato[c,r]", or nothing for any other field.
std::optional<Celda> CeldaDe(std::string_view campo) {
    if (!campo.starts_with(kPrefijoDato) || !campo.ends_with(']')) return std::nullopt;
    // The prefix ends in '[' and the text in ']', so it has at least six characters and this
    // length cannot underflow.
    campo = campo.substr(kPrefijoDato.size(), campo.size() - kPrefijoDato.size() - 1);
    const auto coma = campo.find(',');
    if (coma == std::string_view::npos) return std::nullopt;
    Celda celda{};
    const auto lee = [](std::string_view texto, int& valor) {
        const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
        // from_chars stops at the first character that is no digit, so the end must be reached
        // too: "1x" is refused, and "1,2,3" fails because its second part is "2,3".
        return error == std::errc() && fin == texto.data() + texto.size() && !texto.empty();
    };
    if (!lee(campo.substr(0, coma), celda.columna) || !lee(campo.substr(coma + 1), celda.renglon))
        return std::nullopt;
    return celda;
}

std::string CampoColumna(int c) { return "TituloColumna[" + std::to_string(c) + "]"; }
std::string CampoMuestra(int r) { return "TituloMuestra[" + std::to_string(r) + "]"; }
bool EsTitulo(std::string_view campo) {
    return campo.starts_with("TituloColumna[") || campo.starts_with("TituloMuestra[");
}

// The title without the blanks around it; empty when unknown.
std::string Titulo(const TitulosCampos& titulos, const std::string& campo) {
    const auto t = titulos.find(campo);
    if (t == titulos.end()) return {};
    std::string_view texto = t->second;
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t'))
        texto.remove_prefix(1);
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == '\t'))
        texto.remove_suffix(1);
    return std::string(texto);
}

}  // namespace

TitulosCampos TitulosDe(const Estudio& estudio) {
    TitulosCampos titulos;
    for (std::size_t c = 0; c < estudio.TitulosColumna.size(); ++c)
        titulos[CampoColumna(static_cast<int>(c))] = estudio.TitulosColumna[c];
    // Rows count from 1 here, while columns count from 0.
    for (int r = 1; r <= estudio.RenglonesDatos(); ++r)
        titulos[CampoMuestra(r)] = estudio.TituloMuestra(r);
    return titulos;
}

std::string CampoConNombres(const std::string& campo, const TitulosCampos& titulos) {
    const std::optional<Celda> celda = CeldaDe(campo);
    if (!celda) return campo;
    std::string nombres;
    for (const std::string& nombre :
         {Titulo(titulos, CampoColumna(celda->columna)), Titulo(titulos, CampoMuestra(celda->renglon))}) {
        if (nombre.empty()) continue;
        if (!nombres.empty()) nombres += ", ";
        nombres += nombre;
    }
    return nombres.empty() ? campo : campo + " (" + nombres + ")";
}

std::vector<CambioCampo> CambiosConNombres(std::vector<CambioCampo> cambios, const TitulosCampos& titulos) {
    for (CambioCampo& cambio : cambios)
        cambio.campo = CampoConNombres(cambio.campo, titulos);
    return cambios;
}

std::vector<EventoAuditoria> EventosConNombres(std::vector<EventoAuditoria> eventos, const Estudio& estudio) {
    // Before the trail's first change of a title, the title is what that
    // change found.
    TitulosCampos titulos = TitulosDe(estudio);
    TitulosCampos vistos;
    for (const EventoAuditoria& evento : eventos)
        for (const CambioCampo& cambio : evento.cambios)
            if (EsTitulo(cambio.campo)) vistos.try_emplace(cambio.campo, cambio.anterior);
    for (auto& [campo, anterior] : vistos)
        titulos[campo] = anterior;
    for (EventoAuditoria& evento : eventos) {
        // Titles move forward before the cells are named, so a cell changed in the same event as
        // its title shows the new one.
        for (const CambioCampo& cambio : evento.cambios)
            if (EsTitulo(cambio.campo)) titulos[cambio.campo] = cambio.nuevo;
        evento.cambios = CambiosConNombres(std::move(evento.cambios), titulos);
    }
    return eventos;
}
