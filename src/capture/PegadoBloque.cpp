#include "capture/PegadoBloque.h"

#include "capture/Cp1252.h"

#include <algorithm>

bool EsBloque(std::string_view texto) { return texto.find_first_of("\t\r\n") != std::string_view::npos; }

namespace {

std::vector<std::string> ParteRenglon(std::string_view renglon) {
    std::vector<std::string> celdas;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t tab = renglon.find('\t', inicio);
        celdas.emplace_back(renglon.substr(inicio, tab - inicio));
        if (tab == std::string_view::npos) return celdas;
        inicio = tab + 1;
    }
}

std::string Plural(std::size_t n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

}  // namespace

BloqueCeldas ParteBloque(std::string_view texto) {
    if (texto.ends_with("\r\n"))
        texto.remove_suffix(2);
    else if (texto.ends_with('\n') || texto.ends_with('\r'))
        texto.remove_suffix(1);
    BloqueCeldas bloque;
    std::size_t inicio = 0;
    for (;;) {
        const std::size_t fin = texto.find_first_of("\r\n", inicio);
        bloque.push_back(ParteRenglon(texto.substr(inicio, fin - inicio)));
        if (fin == std::string_view::npos) return bloque;
        inicio = fin + (texto.compare(fin, 2, "\r\n") == 0 ? 2 : 1);
    }
}

PegadoBloque DecidePegado(std::string_view texto, int columna, int renglon, int columnas, int renglones) {
    PegadoBloque pegado;
    BloqueCeldas bloque = ParteBloque(texto);
    std::size_t ancho = 0;
    for (const auto& fila : bloque)
        ancho = std::max(ancho, fila.size());
    const std::size_t cabenColumnas = static_cast<std::size_t>(std::max(columnas - std::max(columna, 1), 0));
    const std::size_t cabenRenglones = static_cast<std::size_t>(std::max(renglones - std::max(renglon, 1), 0));
    if (ancho > cabenColumnas || bloque.size() > cabenRenglones) {
        pegado.rechazo = "El bloque pegado tiene " + Plural(bloque.size(), "renglón", "renglones") + " y " +
                         Plural(ancho, "columna", "columnas") + "; desde la celda actual caben " +
                         Plural(cabenRenglones, "renglón", "renglones") + " y " +
                         Plural(cabenColumnas, "columna", "columnas") + ". No se pegó nada.";
        return pegado;
    }
    for (std::size_t r = 0; r < bloque.size(); ++r)
        for (std::size_t c = 0; c < bloque[r].size(); ++c)
            if (!CabeEnCampo(bloque[r][c])) {
                pegado.rechazo = "El valor del renglón " + std::to_string(r + 1) + ", columna " +
                                 std::to_string(c + 1) +
                                 " del bloque pegado tiene un carácter que un archivo de estudio no puede "
                                 "guardar. No se pegó nada.";
                return pegado;
            }
    pegado.celdas = std::move(bloque);
    return pegado;
}

std::string TextoDeBloque(const BloqueCeldas& bloque) {
    std::string texto;
    for (std::size_t r = 0; r < bloque.size(); ++r) {
        if (r > 0) texto += "\r\n";
        for (std::size_t c = 0; c < bloque[r].size(); ++c) {
            if (c > 0) texto += '\t';
            texto += bloque[r][c];
        }
    }
    return texto;
}
