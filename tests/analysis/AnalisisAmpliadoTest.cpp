#include "analysis/AnalisisAmpliado.h"
#include "analysis/DistribucionDunnett.h"
#include "capture/ErrorEstabilidad.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

TEST(AnalisisAmpliado, ElEjemploConSusValoresExactos) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    EXPECT_EQ(a.condiciones, 2);
    EXPECT_EQ(a.replicas, 3);
    EXPECT_EQ(a.gl, 6);
    EXPECT_DOUBLE_EQ(a.tTabla, 2.86);
    EXPECT_NEAR(a.tExacta, 2.862750, 5e-7);
    EXPECT_DOUBLE_EQ(a.cme, 1.0);
    EXPECT_EQ(a.tituloInicial, EstudioEjemplo().TitulosColumna[0]);
    EXPECT_DOUBLE_EQ(a.mediaInicial, 101);
    EXPECT_DOUBLE_EQ(a.desviacionInicial, 1);
    EXPECT_EQ(a.metodo, "Valoración por HPLC");
    EXPECT_EQ(a.analista, "Q.F.B. María López");
    EXPECT_EQ(a.fecha, "15/12/2026");
    EXPECT_EQ(a.glTabla, 6);
    EXPECT_EQ(a.leveneGl1, 2);
    EXPECT_EQ(a.leveneGl2, 6);
    ASSERT_EQ(a.resultados.size(), 2u);

    const double h = std::sqrt(2.0 / 3.0);
    const double medio = a.tExacta * h;  // 2.33745…
    const CondicionAmpliada& c1 = a.resultados[0];
    EXPECT_EQ(c1.titulo, "CondTiemp1");
    EXPECT_DOUBLE_EQ(c1.media, 99);
    ASSERT_TRUE(c1.porcentajeInicial && c1.licPorcentaje && c1.lscPorcentaje && c1.cv);
    EXPECT_NEAR(*c1.porcentajeInicial, 9900.0 / 101, 1e-12);
    EXPECT_DOUBLE_EQ(c1.desviacion, 1);
    EXPECT_NEAR(*c1.cv, 100.0 / 99, 1e-13);
    EXPECT_DOUBLE_EQ(c1.diferencia, -2);
    // The Parts' limits and verdict, unchanged.
    EXPECT_NEAR(c1.lic, -4.33518, 5e-6);
    EXPECT_NEAR(c1.lsc, 0.33518, 5e-6);
    EXPECT_EQ(c1.dictamen, Dictamen::Estable);
    EXPECT_NEAR(c1.licExacto, -2 - medio, 1e-12);
    EXPECT_NEAR(c1.lscExacto, -2 + medio, 1e-12);
    EXPECT_NEAR(c1.licExacto, -4.337426, 1e-6);
    EXPECT_NEAR(*c1.licPorcentaje, 100 * (-2 - medio) / 101, 1e-12);
    EXPECT_NEAR(*c1.lscPorcentaje, 100 * (-2 + medio) / 101, 1e-12);
    EXPECT_EQ(c1.dictamenExacto, Dictamen::Estable);
    ASSERT_TRUE(c1.pAjustado);
    // 1 − P(2/h) by the nested quadrature of the defining formula.
    EXPECT_NEAR(*c1.pAjustado, 1 - dunnett::ProbabilidadDirecta(2, 6, 2 / h), 1e-9);
    // Not significant at 5 %: the exact interval contains 0.
    EXPECT_GT(*c1.pAjustado, 0.05);

    const CondicionAmpliada& c2 = a.resultados[1];
    EXPECT_EQ(c2.dictamen, Dictamen::Inestable);
    ASSERT_TRUE(c2.pAjustado);
    EXPECT_LT(*c2.pAjustado, 0.05);
    EXPECT_NEAR(*c2.pAjustado, dunnett::DistribucionDunnett(2, 6).Cola(3 / h), 1e-15);

    // Equal spreads; but nine residuals that take only the values −1, 0 and 1
    // are far from a normal sample, and the notes say so and why the test is
    // weak here.
    ASSERT_TRUE(a.shapiro.estadistico && a.shapiro.p);
    EXPECT_LT(*a.shapiro.p, 0.05);
    ASSERT_TRUE(a.levene.estadistico && a.levene.p);
    EXPECT_GT(*a.levene.p, 0.05);
    ASSERT_EQ(a.notas.size(), 2u);
    EXPECT_NE(a.notas[0].find("Shapiro–Wilk, p < 0.05"), std::string::npos);
    EXPECT_NE(a.notas[1].find("solo 3 valores distintos entre 9"), std::string::npos) << a.notas[1];
}

TEST(AnalisisAmpliado, EquivalenciaSegunElMargen) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    const CondicionAmpliada& c1 = a.resultados[0];  // about −4.29 % to 0.33 %
    EXPECT_EQ(Equivalencia(c1, 5.0), DictamenEquivalencia::Equivalente);
    EXPECT_EQ(Equivalencia(c1, 2.0), DictamenEquivalencia::NoEquivalente);
    // The ends count as inside.
    EXPECT_EQ(Equivalencia(c1, -*c1.licPorcentaje), DictamenEquivalencia::Equivalente);
    EXPECT_EQ(Equivalencia(c1, std::nextafter(-*c1.licPorcentaje, 0.0)), DictamenEquivalencia::NoEquivalente);
    // Significantly different from the initial and yet within a wide margin.
    EXPECT_EQ(Equivalencia(a.resultados[1], 10.0), DictamenEquivalencia::Equivalente);
    EXPECT_THROW(Equivalencia(c1, 0.0), std::invalid_argument);
    EXPECT_THROW(Equivalencia(c1, std::nan("")), std::invalid_argument);
    EXPECT_STREQ(TextoEquivalencia(DictamenEquivalencia::NoEquivalente), "NO EQUIVALENTE");
    EXPECT_STREQ(TextoDictamen(Dictamen::Inestable), "INESTABLE");
}

TEST(AnalisisAmpliado, ConMediaInicialNegativaLosPorcentajesVanEnOrden) {
    // Initial mean −100; the condition's exact interval, −2 ± 1.91, is
    // 3.91 % … 0.09 % of it: given from the lower end up.
    const AnalisisAmpliado a =
        CalculaAnalisisAmpliado(EstudioCon({{"-101", "-100", "-99"}, {"-103", "-102", "-101"}, {"-100", "-100", "-100"}}), '.');
    const CondicionAmpliada& c = a.resultados[0];
    ASSERT_TRUE(c.licPorcentaje && c.lscPorcentaje);
    EXPECT_LT(*c.licPorcentaje, *c.lscPorcentaje);
    EXPECT_NEAR(*c.licPorcentaje, -100 * c.lscExacto / 100, 1e-12);
    EXPECT_NEAR(*c.lscPorcentaje, -100 * c.licExacto / 100, 1e-12);
    EXPECT_NEAR(*c.porcentajeInicial, 102, 1e-12);
    EXPECT_LT(*a.cvInicial, 0);  // a deviation over a negative mean, as the results window gives it
    EXPECT_EQ(Equivalencia(c, 5.0), DictamenEquivalencia::Equivalente);
    EXPECT_EQ(Equivalencia(c, 3.5), DictamenEquivalencia::NoEquivalente);
}

TEST(AnalisisAmpliado, LeeElMargen) {
    constexpr auto V = LecturaMargen::Valido;
    constexpr auto N = LecturaMargen::NoEsNumero;
    constexpr auto P = LecturaMargen::NoPositivo;
    struct Caso {
        const char* texto;
        LecturaMargen lectura;
        double valor;
    };
    const Caso casos[] = {{"2", V, 2},      {"2.5", V, 2.5},   {"2,5", V, 2.5}, {" 10 ", V, 10},
                          {".5", V, 0.5},   {"1e3", V, 1000},  {"1,5E-1", V, 0.15}, {"+3", V, 3},
                          {"0", P, 0},      {"-1", P, 0},      {"0e5", P, 0},   {"", N, 0},
                          {"  ", N, 0},     {"2.5.1", N, 0},   {"abc", N, 0},   {".", N, 0},
                          {"1e", N, 0},     {"2 %", N, 0},     {"1e999", N, 0}};
    for (const Caso& c : casos) {
        double m = -7;
        EXPECT_EQ(LeeMargen(c.texto, m), c.lectura) << c.texto;
        EXPECT_DOUBLE_EQ(m, c.lectura == V ? c.valor : -7) << c.texto;
    }
}

TEST(AnalisisAmpliado, ColumnasConstantesNoDanNingunNaN) {
    // Error variance 0: no p-value, for the difference of 0 nor for the exact
    // difference of 1; no residual spread and no deviations from the medians:
    // both checks say why.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"100", "100", "100"}, {"100", "100", "100"}, {"101", "101", "101"}}), '.');
    EXPECT_EQ(a.cme, 0);
    EXPECT_FALSE(a.resultados[0].pAjustado);
    EXPECT_FALSE(a.resultados[1].pAjustado);
    EXPECT_EQ(a.resultados[1].licExacto, 1);
    EXPECT_FALSE(a.shapiro.p);
    EXPECT_FALSE(a.levene.p);
    ASSERT_EQ(a.notas.size(), 3u);
    EXPECT_NE(a.notas[0].find("«CondTiemp1»"), std::string::npos) << a.notas[0];
    EXPECT_NE(a.notas[1].find("Shapiro"), std::string::npos);
    EXPECT_NE(a.notas[2].find("Brown"), std::string::npos);
}

TEST(AnalisisAmpliado, NotasCuandoLosSupuestosFallan) {
    // Two tight columns and a wide one: unequal spreads, and residuals that
    // mix two scales.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioCon({{"100", "100.1", "99.9", "100", "100.05"},
                                                                    {"100", "100.1", "99.9", "100", "100.05"},
                                                                    {"90", "110", "95", "105", "100"}}),
                                                        '.');
    ASSERT_TRUE(a.shapiro.p);
    EXPECT_LT(*a.shapiro.p, 0.05);
    ASSERT_TRUE(a.levene.p);
    EXPECT_LT(*a.levene.p, 0.05);
    ASSERT_EQ(a.notas.size(), 2u);
    EXPECT_NE(a.notas[0].find("distribución normal"), std::string::npos);
    EXPECT_NE(a.notas[1].find("varianzas"), std::string::npos);
}

std::string ErrorDe(const Estudio& e) {
    try {
        CalculaAnalisisAmpliado(e, '.');
    } catch (const ErrorEstabilidad& error) {
        return error.ConPunto();
    }
    return "sin error";
}

TEST(AnalisisAmpliado, LosErroresDelCalculoConSusTextos) {
    EXPECT_EQ(ErrorDe(EstudioCon({{"1e300", "2e300", "3e300"}, {"1", "2", "3"}, {"1", "2", "3"}})),
              "Floating point overflow.");
    EXPECT_EQ(ErrorDe(EstudioCon({{"1", "2", "x"}, {"1", "2", "3"}, {"1", "2", "3"}})),
              "'x' is not a valid floating point value.");
    // Values near the largest double: the percent is formed as a ratio first.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"5e306", "5e306", "5e306"}, {"5e306", "5e306", "5e306"}, {"5e306", "5e306", "5e306"}}),
        '.');
    EXPECT_DOUBLE_EQ(*a.resultados[0].porcentajeInicial, 100);
}

TEST(AnalisisAmpliado, ColumnasConstantesDistintasNoTienenResiduos) {
    // Every column constant, the columns different: the residuals are all 0,
    // not the rounding noise of means such as 100.09999999999998.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"100.1", "100.1", "100.1"}, {"100.3", "100.3", "100.3"}, {"99.7", "99.7", "99.7"}}), '.');
    EXPECT_EQ(a.cme, 0);
    EXPECT_FALSE(a.shapiro.estadistico);
    EXPECT_FALSE(a.shapiro.p);
    EXPECT_EQ(a.shapiro.motivo.rfind("Todos los residuos son iguales", 0), 0u) << a.shapiro.motivo;
    for (const std::string& nota : a.notas)
        EXPECT_EQ(nota.find("no parecen seguir"), std::string::npos) << nota;
    EXPECT_FALSE(a.resultados[0].pAjustado);  // no p-value from a variance of 0
    EXPECT_EQ(a.resultados[0].dictamen, Dictamen::Inestable);
}

TEST(AnalisisAmpliado, LaMediaEsLaDelDecimalEscrito) {
    struct Caso {
        std::vector<std::string> valores;
        double media;
    };
    const Caso casos[] = {
        {{"100.1", "100.1", "100.1"}, 100.1},
        {{"0.1", "0.2", "0.3"}, 0.2},
        {{"100.10", "1.001e2", "100.1"}, 100.1},
        {{"99.97", "100.03", "100.00", "100.01", "99.99", "100"}, 100},
        {{"1e-5", "2e-5", "3e-5"}, 2e-5},
        {{"-100.1", "-100.1"}, -100.1},
        {{"0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7"}, 0.7},
    };
    for (const Caso& c : casos) {
        const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioCon({c.valores, c.valores, c.valores}), '.');
        EXPECT_EQ(a.mediaInicial, c.media) << c.valores[0];
        EXPECT_EQ(a.resultados[0].media, c.media) << c.valores[0];
        EXPECT_EQ(a.resultados[0].diferencia, 0) << c.valores[0];
    }
    // The difference too is the double nearest the exact one: 0.2, not the
    // 0.20000000000000284 between the doubles of 100.3 and 100.1.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"100.1", "100.1", "100.1"}, {"100.3", "100.3", "100.3"}, {"99.7", "99.7", "99.7"}}), '.');
    EXPECT_EQ(a.resultados[0].media, 100.3);
    EXPECT_EQ(a.resultados[0].diferencia, 0.2);
    EXPECT_EQ(a.resultados[1].diferencia, -0.4);
    // With "," as the separator, the same.
    const AnalisisAmpliado coma =
        CalculaAnalisisAmpliado(EstudioCon({{"100,1", "100,1"}, {"100,3", "100,3"}, {"99,7", "99,7"}}), ',');
    EXPECT_EQ(coma.mediaInicial, 100.1);
    EXPECT_EQ(coma.resultados[0].diferencia, 0.2);
}

TEST(AnalisisAmpliado, UnaMediaCeroDejaSinValorSoloLoQueDivideEntreElla) {
    // Initial mean 0: no percents, no equivalence, no coefficient of variation
    // for it; everything else is there.
    AnalisisAmpliado a =
        CalculaAnalisisAmpliado(EstudioCon({{"1", "-1", "0"}, {"1", "2", "3"}, {"0.5", "-0.5", "0"}}), '.');
    EXPECT_EQ(a.mediaInicial, 0);
    EXPECT_FALSE(a.cvInicial);
    EXPECT_DOUBLE_EQ(a.desviacionInicial, 1);
    EXPECT_GT(a.cme, 0);
    const CondicionAmpliada& c1 = a.resultados[0];
    EXPECT_EQ(c1.diferencia, 2);
    EXPECT_FALSE(c1.porcentajeInicial);
    EXPECT_FALSE(c1.licPorcentaje);
    EXPECT_FALSE(c1.lscPorcentaje);
    EXPECT_TRUE(c1.pAjustado);
    EXPECT_TRUE(c1.cv);
    EXPECT_FALSE(Equivalencia(c1, 2.0));
    EXPECT_FALSE(a.resultados[1].cv);  // the second condition's mean is 0 too
    EXPECT_TRUE(a.shapiro.p);
    ASSERT_GE(a.notas.size(), 2u);
    EXPECT_NE(a.notas[0].find("La media inicial es 0"), std::string::npos) << a.notas[0];
    EXPECT_NE(a.notas[1].find("La media de «CondTiemp2» es 0"), std::string::npos) << a.notas[1];
    // A condition's mean of 0 with a nonzero initial mean: only its coefficient.
    a = CalculaAnalisisAmpliado(EstudioCon({{"1", "2", "3"}, {"1", "-1", "0"}, {"1", "2", "3"}}), '.');
    EXPECT_TRUE(a.resultados[0].porcentajeInicial);
    EXPECT_EQ(*a.resultados[0].porcentajeInicial, 0);
    EXPECT_FALSE(a.resultados[0].cv);
    EXPECT_TRUE(Equivalencia(a.resultados[0], 2.0));
}

// A study whose first condition lies `diferencia` above the initial column,
// k = 2 and n = 8 (21 degrees of freedom, read in the table at 20), with an
// error variance of exactly 1.
TEST(AnalisisAmpliado, UnaNotaCuandoLaTablaYLaTExactaDiscrepan) {
    const double h = 0.5;  // √(2·1/8)
    const double tExacta = dunnett::ValorCritico5(2, 21);
    ASSERT_LT(tExacta, 2.38);
    const std::vector<double> e = {-1.5, -1, -0.5, 0, 0, 0.5, 1, 1.5};  // variance 1
    auto texto = [](double v) {
        char t[32];
        std::snprintf(t, sizeof t, "%.6f", v);
        return std::string(t);
    };
    auto estudio = [&](double diferencia) {
        std::vector<std::vector<std::string>> columnas(3);
        for (double x : e) {
            columnas[0].push_back(texto(100 + x));
            columnas[1].push_back(texto(100 + x + diferencia));
            columnas[2].push_back(texto(100 + x));
        }
        return CalculaAnalisisAmpliado(EstudioCon(columnas), '.');
    };
    // Between the exact half-width (1.186…) and the table's (1.19).
    const double diferencia = std::round((h * tExacta + h * 2.38) / 2 * 1e4) / 1e4;
    ASSERT_GT(diferencia, h * tExacta);
    ASSERT_LT(diferencia, h * 2.38);
    const AnalisisAmpliado a = estudio(diferencia);
    EXPECT_EQ(a.gl, 21);
    EXPECT_EQ(a.glTabla, 20);
    EXPECT_NEAR(a.cme, 1, 1e-12);
    const CondicionAmpliada& c = a.resultados[0];
    EXPECT_EQ(c.dictamen, Dictamen::Estable);
    EXPECT_EQ(c.dictamenExacto, Dictamen::Inestable);
    ASSERT_TRUE(c.pAjustado);
    EXPECT_LT(*c.pAjustado, 0.05);
    EXPECT_GT(*c.pAjustado, 0.045);
    std::string nota;
    for (const std::string& n : a.notas)
        if (n.find("difieren") != std::string::npos) nota = n;
    EXPECT_NE(nota.find("«CondTiemp1»"), std::string::npos) << nota;
    EXPECT_EQ(nota.find("«CondTiemp2»"), std::string::npos) << nota;
    EXPECT_NE(nota.find("gl = 20"), std::string::npos) << nota;
    EXPECT_NE(nota.find("21 del estudio"), std::string::npos) << nota;

    // Well inside or well outside both intervals: no such note.
    for (double d : {0.5, 2.0}) {
        const AnalisisAmpliado b = estudio(d);
        EXPECT_EQ(b.resultados[0].dictamen, b.resultados[0].dictamenExacto) << d;
        for (const std::string& n : b.notas)
            EXPECT_EQ(n.find("difieren"), std::string::npos) << n;
    }
}

TEST(AnalisisAmpliado, GradosDeLaTabla) {
    const std::pair<int, int> casos[] = {{3, 3},   {4, 4},   {5, 5},   {20, 20}, {21, 20},
                                         {24, 24}, {28, 24}, {35, 30}, {42, 40}, {56, 40},
                                         {63, 60}, {99, 60}, {120, 120}};
    for (const auto& [gl, tabla] : casos)
        EXPECT_EQ(GradosDeTabla(gl), tabla) << gl;
}

TEST(AnalisisAmpliado, NotasDeDosReplicasYDeEmpates) {
    // n = 2: every column's residuals are ±d/2.
    AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"100.2", "99.8"}, {"101.1", "100.5"}, {"99", "99.5"}, {"100", "100.3"}}), '.');
    ASSERT_TRUE(a.shapiro.p);
    bool dos = false;
    for (const std::string& n : a.notas)
        dos = dos || n.find("Con 2 réplicas") != std::string::npos;
    EXPECT_TRUE(dos);
    // Values of a fine resolution: residuals all different, no note of ties.
    a = CalculaAnalisisAmpliado(EstudioCon({{"100.21", "99.83", "100.07", "99.95"},
                                            {"101.12", "100.54", "100.91", "100.77"},
                                            {"99.03", "99.58", "99.34", "99.21"}}),
                                '.');
    for (const std::string& n : a.notas) {
        EXPECT_EQ(n.find("valores distintos"), std::string::npos) << n;
        EXPECT_EQ(n.find("Con 2 réplicas"), std::string::npos) << n;
    }
}

}  // namespace
