#include "printing/PartePorAncho.h"

#include "printing/Lienzo.h"

#include <string_view>

namespace {

// The byte length of the longest prefix of `texto` (whole characters) that fits.
std::size_t CabeEn(const Lienzo& l, std::string_view texto, int ancho) {
    std::size_t cabe = 0;
    for (std::size_t n = 1;; ++n) {
        const std::string_view prefijo = PrefijoCaracteres(texto, n);
        if (prefijo.size() == cabe) return cabe;  // the whole text
        if (l.AnchoTexto(std::string(prefijo)) > ancho) return cabe;
        cabe = prefijo.size();
    }
}

}  // namespace

std::vector<std::string> PartePorAncho(const Lienzo& l, const std::string& texto, int ancho) {
    std::vector<std::string> lineas;
    std::string_view resto = texto;
    while (l.AnchoTexto(std::string(resto)) > ancho) {
        std::size_t corte = CabeEn(l, resto, ancho);
        const std::size_t blanco = resto.substr(0, corte + 1).rfind(' ');
        if (blanco != std::string_view::npos && blanco > 0) corte = blanco;
        if (corte == 0) corte = PrefijoCaracteres(resto, 1).size();  // not even one character fits
        lineas.emplace_back(resto.substr(0, corte));
        resto.remove_prefix(corte);
        while (!resto.empty() && resto.front() == ' ') resto.remove_prefix(1);
    }
    if (!resto.empty() || lineas.empty()) lineas.emplace_back(resto);
    return lineas;
}

