/*
 * Lays text down a page by keeping a vertical position that grows with each line, after the text
 * has been split to the width left by its indent. When the next line would reach the foot, the
 * page is numbered and changed. The font must be set before construction, as the line height is
 * measured there once.
 */
#include "audit/EscritorHoja.h"

#include "audit/HojaAuditoria.h"
#include "printing/PartePorAncho.h"
#include "printing/Lienzo.h"

#include <cstdlib>

EscritorHoja::EscritorHoja(Lienzo& l, int alto, const std::function<void()>& nuevaPagina, int paginas)
    : l_(l), alto_(alto), nuevaPagina_(nuevaPagina), paginas_(paginas) {
    renglon_ = std::abs(l_.AltoFuente()) * 5 / 4 + 1;
}

void EscritorHoja::Linea(const std::string& texto, int sangria) {
    for (const std::string& parte : PartePorAncho(l_, texto, l_.AnchoPagina() - sangria)) {
        // Two line heights stay free for the foot: with height 16 and a page of 160, the last line
        // starts at 112 and the foot at 144.
        if (y_ + renglon_ > alto_ - 2 * renglon_) Salta();
        l_.EscribeTexto(sangria, y_, parte);
        y_ += renglon_;
    }
}

void EscritorHoja::Espacio() { y_ += renglon_ / 2; }

void EscritorHoja::Cabecera(const ImpresionHoja& impresion) {
    std::string linea = impresion.laboratorio;
    if (!impresion.impreso.empty()) linea += (linea.empty() ? "" : "    ") + ("Impreso: " + impresion.impreso);
    if (!linea.empty()) Linea(linea);
}

int EscritorHoja::Termina() {
    Pie();
    return pagina_;
}

void EscritorHoja::Pie() {
    const std::string pie =
        "Página " + std::to_string(pagina_) + (paginas_ > 0 ? " de " + std::to_string(paginas_) : std::string());
    l_.EscribeTexto(l_.AnchoPagina() - l_.AnchoTexto(pie), alto_ - renglon_, pie);
}

void EscritorHoja::Salta() {
    Pie();
    nuevaPagina_();
    ++pagina_;
    y_ = 0;
}
