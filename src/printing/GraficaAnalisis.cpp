#include "printing/GraficaAnalisis.h"

#include "printing/LienzoMedidor.h"
#include "printing/MarcoPagina.h"
#include "printing/PartePorAncho.h"

#include "analysis/AnalisisAmpliado.h"
#include "analysis/TextosAnalisis.h"
#include "base/FormatoGeneral.h"
#include "base/Version.h"
#include "printing/Lienzo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

std::vector<IntervaloGrafica> IntervalosGrafica(const AnalisisAmpliado& a) {
    std::vector<IntervaloGrafica> r;
    // Without an initial mean to take percents of there is nothing to draw.
    for (const CondicionAmpliada& c : a.resultados)
        if (c.licPorcentaje && c.lscPorcentaje && c.porcentajeInicial)
            r.push_back({c.titulo, *c.licPorcentaje, *c.porcentajeInicial - 100.0, *c.lscPorcentaje});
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

std::vector<std::string> LineasRegistro(const std::string& estudio, const AnalisisAmpliado& a,
                                        const std::string& impreso) {
    return {"Estudio: " + estudio, "Método: " + a.metodo,
            "Analista: " + a.analista + "    Fecha: " + a.fecha,
            "Impreso: " + impreso + "    " + kTextoVersion};
}

namespace {

// Each column of the table as wide as its widest cell, in the current font.
std::vector<int> AnchosColumnas(const Lienzo& l, const std::vector<std::vector<std::string>>& filas) {
    std::vector<int> anchos(filas.front().size(), 0);
    for (const auto& fila : filas)
        for (std::size_t c = 0; c < fila.size() && c < anchos.size(); ++c)
            anchos[c] = std::max(anchos[c], l.AnchoTexto(fila[c]));
    return anchos;
}

// The font size of the table, measured before the page is drawn: the largest
// of 9, 8, 7 and 6 points at which its columns, each with a gap of the font's
// height, fit in `ancho`; 6 when none does.
int PuntosTabla(Lienzo& l, const std::vector<std::vector<std::string>>& filas, int ancho) {
    LienzoMedidor medidor(l);
    medidor.PonNombreFuente("ARIAL");
    medidor.PonPasoFuente(PasoFuente::Predeterminado);
    for (int puntos : {9, 8, 7}) {
        medidor.PonTamanoFuente(puntos);
        int total = 0;
        for (int w : AnchosColumnas(medidor, filas))
            total += w + std::abs(medidor.AltoFuente());
        if (total <= ancho) return puntos;
    }
    return 6;
}

}  // namespace

namespace {

// The lower part of the page, below the chart: the checks of the assumptions,
// which comparison to read, and the two alternatives, each after the line that
// says what it computes. Long lines are cut to the page width.
struct PieAnalisis {
    std::vector<std::string> supuestos, lectura, metodoVarianzas, metodoSteel;
    std::vector<std::vector<std::string>> varianzas, steel;

    // Its height in lines of `renglon`: a blank line before what to read and
    // before each alternative.
    int Renglones() const {
        return static_cast<int>(supuestos.size() + lectura.size() + metodoVarianzas.size() + varianzas.size() +
                                metodoSteel.size() + steel.size()) + 3;
    }
};

PieAnalisis Pie(const Lienzo& l, const AnalisisAmpliado& a, std::optional<double> margen, char s) {
    const int ancho = l.AnchoPagina();
    PieAnalisis p;
    for (const std::string& linea : LineasSupuestos(a, s))
        for (std::string& parte : PartePorAncho(l, linea, ancho))
            p.supuestos.push_back(std::move(parte));
    p.lectura = PartePorAncho(l, LineaLectura(a, s), ancho);
    p.metodoVarianzas = PartePorAncho(l, LineaMetodoVarianzas(), ancho);
    p.varianzas = FilasVarianzasDesiguales(a, margen, s);
    p.metodoSteel = PartePorAncho(l, LineaMetodoSteel(a, s), ancho);
    p.steel = FilasSteel(a, s);
    return p;
}

// A table from `y`, each column as wide as its widest cell plus a gap, in
// `puntos`, a rule under its titles; returns the y below it. Leaves the font
// at `puntos`.
int DibujaTabla(Lienzo& l, const std::vector<std::vector<std::string>>& filas, int y, int renglon, int puntos) {
    l.PonTamanoFuente(puntos);
    const std::vector<int> anchos = AnchosColumnas(l, filas);
    for (std::size_t f = 0; f < filas.size(); ++f) {
        int x = 0;
        for (std::size_t c = 0; c < filas[f].size() && c < anchos.size(); ++c) {
            l.EscribeTexto(x, y, filas[f][c]);
            x += anchos[c] + std::abs(l.AltoFuente());
        }
        if (f == 0) {
            l.MueveA(0, y + renglon - renglon / 4);
            l.LineaA(l.AnchoPagina(), y + renglon - renglon / 4);
        }
        y += renglon;
    }
    return y;
}

int DibujaLineas(Lienzo& l, const std::vector<std::string>& lineas, int y, int renglon) {
    for (const std::string& linea : lineas) {
        l.EscribeTexto(0, y, linea);
        y += renglon;
    }
    return y;
}

// The font size of the page's body and its line step.
struct Cuerpo {
    int puntos = 9;
    int renglon = 0;
};

void DibujaPie(Lienzo& l, const PieAnalisis& p, int y, const Cuerpo& c, int puntosVarianzas, int puntosSteel) {
    y = DibujaLineas(l, p.supuestos, y, c.renglon) + c.renglon;
    y = DibujaLineas(l, p.lectura, y, c.renglon) + c.renglon;
    y = DibujaLineas(l, p.metodoVarianzas, y, c.renglon);
    y = DibujaTabla(l, p.varianzas, y, c.renglon, std::min(puntosVarianzas, c.puntos)) + c.renglon;
    l.PonTamanoFuente(c.puntos);
    y = DibujaLineas(l, p.metodoSteel, y, c.renglon);
    DibujaTabla(l, p.steel, y, c.renglon, std::min(puntosSteel, c.puntos));
    l.PonTamanoFuente(c.puntos);
}

// The largest body of 9, 8 and 7 points (lines 1.5 times the font's height
// apart; at 7 points 1.25 times if need be) at which the page holds
// everything with a chart of six lines. Measured before the page is drawn.
Cuerpo MideCuerpo(Lienzo& l, const AnalisisAmpliado& a, std::optional<double> margen, char s, int altoPagina,
                  int renglonesFijos) {
    LienzoMedidor m(l);
    m.PonNombreFuente("ARIAL");
    m.PonPasoFuente(PasoFuente::Predeterminado);
    m.PonTamanoFuente(12);
    const int arriba = std::abs(m.AltoFuente()) * 2;
    Cuerpo c;
    for (const auto& [puntos, cuartos] : {std::pair{9, 6}, {8, 6}, {7, 6}, {7, 5}}) {
        m.PonTamanoFuente(puntos);
        c = {puntos, std::abs(m.AltoFuente()) * cuartos / 4};
        const int renglones = renglonesFijos + Pie(m, a, margen, s).Renglones() + 6 + 3;
        if (arriba + c.renglon * renglones <= altoPagina) break;
    }
    return c;
}

}  // namespace

void ImprimeHojaAnalisis(Lienzo& l, const std::string& estudio, const AnalisisAmpliado& a,
                         std::optional<double> margen, char s, int altoPagina, const std::string& impreso) {
    const auto filas = FilasAnalisis(a, margen, s);
    const int puntosTabla = PuntosTabla(l, filas, l.AnchoPagina());
    const int puntosVarianzas = PuntosTabla(l, FilasVarianzasDesiguales(a, margen, s), l.AnchoPagina());
    const int puntosSteel = PuntosTabla(l, FilasSteel(a, s), l.AnchoPagina());
    // Above the chart: two blank lines, the record, the critical values, the
    // margin and a half, the table and one more.
    const int fijos = 2 + static_cast<int>(LineasRegistro(estudio, a, impreso).size()) + 1 + 2 +
                      static_cast<int>(filas.size()) + 1;
    const Cuerpo cuerpo = MideCuerpo(l, a, margen, s, altoPagina, fijos);
    l.ComienzaDocumento();
    TerminaPagina(l, [&] {
        l.PonNombreFuente("ARIAL");
        l.PonPasoFuente(PasoFuente::Predeterminado);
        l.PonTamanoFuente(12);
        const int ancho = l.AnchoPagina();
        int renglon = std::abs(l.AltoFuente());
        int y = renglon * 2;
        l.EscribeTexto((ancho - l.AnchoTexto(kTituloAnalisis)) / 2, y, kTituloAnalisis);
        l.PonTamanoFuente(cuerpo.puntos);
        renglon = cuerpo.renglon;
        y += renglon * 2;
        y = DibujaLineas(l, LineasRegistro(estudio, a, impreso), y, renglon);
        l.EscribeTexto(0, y, LineaValoresCriticos(a, s));
        y += renglon;
        if (margen && MargenValido(*margen))
            l.EscribeTexto(
                0, y, "Margen de aceptación = ±" + FormatoGeneral(*margen, 6, s) + " % de la media inicial");
        y += renglon * 3 / 2;
        // Dunnett's table, its chart, then the rest.
        y = DibujaTabla(l, filas, y, renglon, std::min(puntosTabla, cuerpo.puntos));
        l.PonTamanoFuente(cuerpo.puntos);
        y += renglon;
        const PieAnalisis pie = Pie(l, a, margen, s);
        const int espacioPie = renglon * (pie.Renglones() + 2);
        const int altoGrafica = std::max(renglon * 6, std::min(altoPagina - y - espacioPie, ancho * 2 / 3));
        DibujaGrafica(l, IntervalosGrafica(a), margen, {0, y, ancho, altoGrafica}, s);
        y += altoGrafica + renglon;
        DibujaPie(l, pie, y, cuerpo, puntosVarianzas, puntosSteel);
        l.TerminaDocumento();
    });
}
