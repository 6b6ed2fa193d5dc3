#include "analysis/AnalisisAmpliado.h"
#include "analysis/TextosAnalisis.h"
#include "capture/ErrorEstabilidad.h"
#include "comun/EstudioEjemplo.h"
#include "printing/GraficaAnalisis.h"
#include "printing/LienzoGrabador.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using T = LlamadaLienzo::Tipo;

// The vertical lines drawn (x1 == x2), each with the style in force.
struct Vertical {
    int x, y1, y2;
    EstiloLinea estilo;
};
std::vector<Vertical> Verticales(const LienzoGrabador& l) {
    std::vector<Vertical> r;
    EstiloLinea estilo = EstiloLinea::Continua;
    int x = 0, y = 0;
    for (const LlamadaLienzo& c : l.Llamadas()) {
        if (c.tipo == T::EstiloLinea) estilo = static_cast<EstiloLinea>(c.valor);
        if (c.tipo == T::MueveA) x = c.x, y = c.y;
        if (c.tipo == T::LineaA) {
            if (c.x == x) r.push_back({x, y, c.y, estilo});
            x = c.x;
            y = c.y;
        }
    }
    return r;
}

TEST(GraficaAnalisis, IntervalosEnPorcentajeDelInicial) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    const auto v = IntervalosGrafica(a);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].titulo, "CondTiemp1");
    EXPECT_NEAR(v[0].punto, -200.0 / 101, 1e-12);
    EXPECT_DOUBLE_EQ(v[0].bajo, *a.resultados[0].licPorcentaje);
    EXPECT_DOUBLE_EQ(v[0].alto, *a.resultados[0].lscPorcentaje);
    // Without percents (an initial mean of 0) a condition is not drawn.
    AnalisisAmpliado b = a;
    b.resultados[0].licPorcentaje.reset();
    b.resultados[0].lscPorcentaje.reset();
    b.resultados[0].porcentajeInicial.reset();
    ASSERT_EQ(IntervalosGrafica(b).size(), 1u);
    EXPECT_EQ(IntervalosGrafica(b)[0].titulo, "CondTiemp2");
}

TEST(GraficaAnalisis, EscalaConMargenYConDatos) {
    const std::vector<IntervaloGrafica> v = {{"a", -1, 0.5, 1}, {"b", 0.2, 3, 7}};
    Escala e = EscalaGrafica(v, 2.0);
    EXPECT_DOUBLE_EQ(e.minimo, -2 - 0.9);  // −2 … 7, a tenth of 9 to spare
    EXPECT_DOUBLE_EQ(e.maximo, 7 + 0.9);
    e = EscalaGrafica(v, 10.0);
    EXPECT_DOUBLE_EQ(e.minimo, -12);
    EXPECT_DOUBLE_EQ(e.maximo, 12);
    e = EscalaGrafica({{"c", 0, 0, 0}}, std::nullopt);  // nothing to spread: ±1
    EXPECT_DOUBLE_EQ(e.minimo, -1.2);
    EXPECT_DOUBLE_EQ(e.maximo, 1.2);
}

TEST(GraficaAnalisis, CeroContinuoMargenDiscontinuoYUnPuntoPorCondicion) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    LienzoGrabador l;
    l.ComienzaDocumento();
    const Rectangulo area{100, 200, 2000, 900};
    DibujaGrafica(l, IntervalosGrafica(a), 5.0, area, '.');
    l.TerminaDocumento();

    const auto v = Verticales(l);
    std::vector<Vertical> continuas, discontinuas;
    for (const Vertical& x : v) {
        // The lines across the whole plot (not the short ticks).
        if (std::abs(x.y2 - x.y1) < 300) continue;
        (x.estilo == EstiloLinea::Continua ? continuas : discontinuas).push_back(x);
    }
    ASSERT_EQ(continuas.size(), 1u);
    ASSERT_EQ(discontinuas.size(), 2u);
    const int cero = continuas[0].x;
    // ±5 % at the same distance on both sides of 0.
    EXPECT_EQ(cero - discontinuas[0].x, discontinuas[1].x - cero);
    EXPECT_GT(discontinuas[1].x, cero);
    // Everything inside the area.
    for (const LlamadaLienzo& c : l.Llamadas())
        if (c.tipo == T::LineaA || c.tipo == T::MueveA || c.tipo == T::Marca) {
            EXPECT_GE(c.x, area.x);
            EXPECT_LE(c.x, area.x + area.ancho);
            EXPECT_GE(c.y, area.y);
            EXPECT_LE(c.y, area.y + area.alto);
        }
    // One marker per condition, the first left of 0 (−1.98 %), the second right (+2.97 %).
    std::vector<LlamadaLienzo> marcas;
    for (const LlamadaLienzo& c : l.Llamadas())
        if (c.tipo == T::Marca) marcas.push_back(c);
    ASSERT_EQ(marcas.size(), 2u);
    EXPECT_LT(marcas[0].x, cero);
    EXPECT_GT(marcas[1].x, cero);
    EXPECT_LT(marcas[0].y, marcas[1].y);
    // The titles at the left edge, the margin's labels on the axis.
    std::vector<std::string> textos;
    for (const TextoGrabado& t : l.Textos())
        textos.push_back(t.texto);
    for (const char* t : {"CondTiemp1", "CondTiemp2", "0", "-5", "5"})
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
}

TEST(GraficaAnalisis, SinMargenNoHayLineasDiscontinuas) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    LienzoGrabador l;
    l.ComienzaDocumento();
    DibujaGrafica(l, IntervalosGrafica(a), std::nullopt, {0, 0, 1500, 600}, '.');
    for (const Vertical& x : Verticales(l))
        EXPECT_EQ(x.estilo, EstiloLinea::Continua);
}

TEST(GraficaAnalisis, LaHojaEsUnTrabajoYUnFalloLoAbandona) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    LienzoGrabador l;
    ImprimeHojaAnalisis(l, "ejemplo.w06", a, 2.0, '.', 3000, "15/12/2026 18:30");
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    EXPECT_FALSE(l.Imprimiendo());
    std::vector<std::string> textos;
    for (const TextoGrabado& t : l.Textos())
        textos.push_back(t.texto);
    EXPECT_EQ(textos.front(), kTituloAnalisis);
    // The record of the study and of the print, as any lab record carries.
    for (const char* t : {"Estudio: ejemplo.w06", "Método: Valoración por HPLC",
                          "Analista: Q.F.B. María López    Fecha: 15/12/2026",
                          "Impreso: 15/12/2026 18:30    CORVEL v. w 3.1",
                          "t de tabla = 2.86    t exacta = 2.86275    (gl = 6)",
                          "NO EQUIVALENTE", "CondTiemp2"})
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;

    LienzoGrabador falla;
    falla.fallaEnTexto = 5;
    EXPECT_THROW(ImprimeHojaAnalisis(falla, "x", a, 2.0, '.', 3000, ""), ErrorEstabilidad);
    EXPECT_EQ(falla.TrabajosAbortados(), 1);
    EXPECT_EQ(falla.TrabajosTerminados(), 0);
    EXPECT_FALSE(falla.Imprimiendo());
}

TEST(TextosAnalisis, FilasYSupuestos) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    auto filas = FilasAnalisis(a, 5.0, ',');
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].size(), 9u);
    EXPECT_EQ(filas[1][0], "CondTiemp1");
    EXPECT_EQ(filas[1][1], "99");
    EXPECT_EQ(filas[1][2], "98,0198");
    EXPECT_EQ(filas[1][3], "-2");
    EXPECT_EQ(filas[1][4], "-4,33743");
    EXPECT_EQ(filas[1][5], "0,337426");
    EXPECT_EQ(filas[1][7], "ESTABLE");
    EXPECT_EQ(filas[1][8], "EQUIVALENTE");
    EXPECT_EQ(filas[2][7], "INESTABLE");
    EXPECT_EQ(filas[2][8], "NO EQUIVALENTE");
    filas = FilasAnalisis(a, 2.0, '.');
    EXPECT_EQ(filas[0][8], "EQUIVALENCIA");
    EXPECT_EQ(filas[1][8], "NO EQUIVALENTE");
    EXPECT_EQ(LineaValoresCriticos(a, '.'), "t de tabla = 2.86    t exacta = 2.86275    (gl = 6)");
    filas = FilasAnalisis(a, std::nullopt, '.');
    EXPECT_EQ(filas[1][8], "");
    filas = FilasAnalisis(a, -1.0, '.');
    EXPECT_EQ(filas[1][8], "");
    EXPECT_EQ(TextoP(1e-15, '.'), "< 1E-12");
    EXPECT_EQ(TextoP(0.25, ','), "0,25");
    const auto l = LineasSupuestos(a, '.');
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].rfind("Normalidad de los residuos (Shapiro–Wilk): W = ", 0), 0u);
    EXPECT_NE(l[0].find("No parecen normales."), std::string::npos);
    EXPECT_EQ(l[1].rfind("Igualdad de varianzas (Brown–Forsythe): F(2, 6) = ", 0), 0u) << l[1];
    EXPECT_NE(l[1].find("Sin evidencia en contra."), std::string::npos);
    EXPECT_EQ(l[2], a.notas[0]);
    EXPECT_EQ(l[3], a.notas[1]);
}

TEST(TextosAnalisis, LoQueNoTieneValorSeMuestraConUnGuion) {
    // Initial mean 0: no percents and no equivalence, whatever the margin.
    const AnalisisAmpliado a =
        CalculaAnalisisAmpliado(EstudioCon({{"1", "-1", "0"}, {"1", "2", "3"}, {"1", "2", "3"}}), '.');
    const auto filas = FilasAnalisis(a, 5.0, '.');
    for (std::size_t f = 1; f < filas.size(); ++f) {
        EXPECT_EQ(filas[f][2], kSinValor);
        EXPECT_EQ(filas[f][3], "2");
        EXPECT_EQ(filas[f][8], kSinValor);
        EXPECT_NE(filas[f][6], kSinValor);  // the p-value exists
    }
    EXPECT_EQ(FilasAnalisis(a, std::nullopt, '.')[1][8], "");
}

}  // namespace

namespace {

// Ten conditions of ten replicates, the spread growing from column to column.
Estudio EstudioDiezPorDiez() {
    std::vector<std::vector<std::string>> columnas;
    for (int j = 0; j <= 10; ++j) {
        std::vector<std::string> c;
        for (int i = 0; i < 10; ++i)
            c.push_back(std::to_string(100 + j % 3) + "." + std::to_string((i * (j + 1) * 7) % 10));
        columnas.push_back(c);
    }
    return EstudioCon(columnas);
}

}  // namespace

// The page shows Dunnett's table first, then which comparison to read and the
// two alternatives, each after the line that says what it computes; a long
// line is cut to the width and, with ten conditions, all of it lies on the page.
TEST(GraficaAnalisis, LaHojaLlevaLasAlternativasYCabe) {
    for (const Estudio& e : {EstudioEjemplo(), EstudioDiezPorDiez()}) {
        const AnalisisAmpliado a = CalculaAnalisisAmpliado(e, '.');
        LienzoGrabador l;
        ImprimeHojaAnalisis(l, "ejemplo.w06", a, 2.0, '.', l.AltoPagina(), "15/12/2026 18:30");
        const std::vector<TextoGrabado> textos = l.Textos();
        std::string todo;
        int yDunnett = -1, yVarianzas = -1, ySteel = -1;
        for (const TextoGrabado& t : textos) {
            todo += t.texto + " ";
            EXPECT_LE(t.x + l.AnchoTexto(t.texto), l.AnchoPagina() + 1) << t.texto;
            EXPECT_LE(t.y + t.tamano * l.Resolucion() / 72, l.AltoPagina()) << t.texto;
            if (t.texto == "P AJUSTADO" && yDunnett < 0) yDunnett = t.y;
            if (t.texto == "ERROR ESTÁNDAR") yVarianzas = t.y;
            if (t.texto == "SUMA DE RANGOS") ySteel = t.y;
        }
        EXPECT_LT(yDunnett, yVarianzas);
        EXPECT_LT(yVarianzas, ySteel);
        // The cut lines, joined again, give each text whole.
        for (const std::string& linea : {LineaLectura(a, '.'), LineaMetodoVarianzas(), LineaMetodoSteel(a, '.')})
            EXPECT_NE(todo.find(linea), std::string::npos) << linea;
        for (const CondicionAmpliada& c : a.resultados)
            EXPECT_GE(std::count_if(textos.begin(), textos.end(),
                                    [&](const TextoGrabado& t) { return t.texto == c.titulo; }),
                      3)  // a row in each table (and a label on the chart)
                << c.titulo;
    }
}
