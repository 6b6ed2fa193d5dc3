#include "printing/GraficaAnalisis.h"

#include "analysis/AnalisisAmpliado.h"
#include "analysis/TextosAnalisis.h"
#include "base/FormatoGeneral.h"
#include "printing/Lienzo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::vector<IntervaloGrafica> IntervalosGrafica(const AnalisisAmpliado& a) {
    std::vector<IntervaloGrafica> r;
    for (const CondicionAmpliada& c : a.resultados)
        r.push_back({c.titulo, std::min(c.licPorcentaje, c.lscPorcentaje), c.porcentajeInicial - 100.0,
                     std::max(c.licPorcentaje, c.lscPorcentaje)});
    return r;
}

Escala EscalaGrafica(const std::vector<IntervaloGrafica>& intervalos, std::optional<double> margen) {
    double bajo = 0, alto = 0;
    if (margen && MargenValido(*margen)) {
        bajo = -*margen;
        alto = *margen;
    }
    for (const IntervaloGrafica& i : intervalos) {
        bajo = std::min({bajo, i.bajo, i.punto});
        alto = std::max({alto, i.alto, i.punto});
    }
    if (!(alto > bajo)) {
        bajo = -1;
        alto = 1;
    }
    const double holgura = (alto - bajo) / 10;
    return {bajo - holgura, alto + holgura};
}

void DibujaGrafica(Lienzo& l, const std::vector<IntervaloGrafica>& intervalos, std::optional<double> margen,
                   const Rectangulo& area, char separador) {
    const bool conMargen = margen && MargenValido(*margen);
    const int altoTexto = std::abs(l.AltoFuente());
    const int hueco = std::max(2, altoTexto / 2);
    // Titles at the left, at most two fifths of the width.
    int anchoTitulos = 0;
    for (const IntervaloGrafica& i : intervalos)
        anchoTitulos = std::max(anchoTitulos, l.AnchoTexto(i.titulo));
    anchoTitulos = std::min(anchoTitulos, area.ancho * 2 / 5);
    const int x0 = area.x + anchoTitulos + 2 * hueco;
    const int x1 = area.x + area.ancho - 2 * hueco;
    const int arriba = area.y + altoTexto + hueco;                 // the caption above
    const int abajo = area.y + area.alto - 2 * altoTexto - hueco;  // the axis and its labels below
    if (x1 <= x0 || abajo <= arriba) return;                       // no room to draw

    const Escala e = EscalaGrafica(intervalos, margen);
    auto X = [&](double v) {
        return x0 + static_cast<int>(std::lround((v - e.minimo) / (e.maximo - e.minimo) * (x1 - x0)));
    };

    l.PonEstiloLinea(EstiloLinea::Continua);
    l.PonGrosorLinea(1);
    l.EscribeTexto(x0, area.y, "Diferencia respecto del inicial (% de la media inicial)");
    // Axis and its labels.
    l.MueveA(x0, abajo);
    l.LineaA(x1, abajo);
    std::vector<double> marcas = {0.0};
    if (conMargen) {
        marcas.push_back(-*margen);
        marcas.push_back(*margen);
    }
    for (double v : marcas) {
        const int x = X(v);
        l.MueveA(x, abajo);
        l.LineaA(x, abajo + hueco);
        const std::string texto = FormatoGeneral(v, 6, separador);
        l.EscribeTexto(x - l.AnchoTexto(texto) / 2, abajo + hueco, texto);
    }
    // Zero, solid; the margin, dashed.
    l.MueveA(X(0), arriba);
    l.LineaA(X(0), abajo);
    if (conMargen) {
        l.PonEstiloLinea(EstiloLinea::Discontinua);
        for (double v : {-*margen, *margen}) {
            l.MueveA(X(v), arriba);
            l.LineaA(X(v), abajo);
        }
        l.PonEstiloLinea(EstiloLinea::Continua);
    }
    // One row per condition.
    const int n = static_cast<int>(intervalos.size());
    if (n == 0) return;
    const int altoFila = (abajo - arriba) / n;
    const int radio = std::max(2, std::min(altoFila / 4, altoTexto / 3));
    l.PonGrosorLinea(std::max(1, radio / 2));
    for (int i = 0; i < n; ++i) {
        const IntervaloGrafica& v = intervalos[static_cast<std::size_t>(i)];
        const int y = arriba + altoFila * i + altoFila / 2;
        l.EscribeTexto(area.x, y - altoTexto / 2, v.titulo);
        l.MueveA(X(v.bajo), y);
        l.LineaA(X(v.alto), y);
        for (double extremo : {v.bajo, v.alto}) {
            l.MueveA(X(extremo), y - radio);
            l.LineaA(X(extremo), y + radio);
        }
        l.Marca(X(v.punto), y, radio);
    }
    l.PonGrosorLinea(1);
}

void ImprimeHojaAnalisis(Lienzo& l, const std::string& estudio, const AnalisisAmpliado& a,
                         std::optional<double> margen, char s, int altoPagina) {
    l.ComienzaDocumento();
    try {
        l.PonNombreFuente("ARIAL");
        l.PonPasoFuente(PasoFuente::Predeterminado);
        l.PonTamanoFuente(12);
        const int ancho = l.AnchoPagina();
        int renglon = std::abs(l.AltoFuente());
        int y = renglon * 2;
        l.EscribeTexto((ancho - l.AnchoTexto(kTituloAnalisis)) / 2, y, kTituloAnalisis);
        l.PonTamanoFuente(9);
        renglon = std::abs(l.AltoFuente()) * 3 / 2;
        y += renglon * 2;
        l.EscribeTexto(0, y, "Estudio: " + estudio);
        y += renglon;
        l.EscribeTexto(0, y, LineaValoresCriticos(a, s));
        y += renglon;
        if (margen && MargenValido(*margen))
            l.EscribeTexto(
                0, y, "Margen de aceptación = ±" + FormatoGeneral(*margen, 6, s) + " % de la media inicial");
        y += renglon * 3 / 2;
        // The table: each column as wide as its widest cell plus a gap; a
        // smaller font when the page is too narrow for it.
        const auto filas = FilasAnalisis(a, margen, s);
        std::vector<int> anchos;
        for (int puntos : {9, 8, 7, 6}) {
            l.PonTamanoFuente(puntos);
            anchos.assign(filas.front().size(), 0);
            for (const auto& fila : filas)
                for (std::size_t c = 0; c < fila.size() && c < anchos.size(); ++c)
                    anchos[c] = std::max(anchos[c], l.AnchoTexto(fila[c]));
            int total = 0;
            for (int w : anchos)
                total += w + std::abs(l.AltoFuente());
            if (total <= ancho) break;
        }
        for (std::size_t f = 0; f < filas.size(); ++f) {
            int x = 0;
            for (std::size_t c = 0; c < filas[f].size() && c < anchos.size(); ++c) {
                l.EscribeTexto(x, y, filas[f][c]);
                x += anchos[c] + std::abs(l.AltoFuente());
            }
            if (f == 0) {
                l.MueveA(0, y + renglon - renglon / 4);
                l.LineaA(ancho, y + renglon - renglon / 4);
            }
            y += renglon;
        }
        l.PonTamanoFuente(9);
        y += renglon;
        const auto supuestos = LineasSupuestos(a, s);
        const int espacioNotas = renglon * (static_cast<int>(supuestos.size()) + 2);
        const int altoGrafica = std::max(renglon * 6, std::min(altoPagina - y - espacioNotas, ancho * 2 / 3));
        DibujaGrafica(l, IntervalosGrafica(a), margen, {0, y, ancho, altoGrafica}, s);
        y += altoGrafica + renglon;
        for (const std::string& linea : supuestos) {
            l.EscribeTexto(0, y, linea);
            y += renglon;
        }
        l.TerminaDocumento();
    } catch (...) {
        l.AbortaDocumento();
        throw;
    }
}
