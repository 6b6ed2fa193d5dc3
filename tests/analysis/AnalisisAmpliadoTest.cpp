#include "analysis/AnalisisAmpliado.h"
#include "analysis/DunnettExacto.h"
#include "capture/Errores.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <cmath>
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
    ASSERT_EQ(a.resultados.size(), 2u);

    const double h = std::sqrt(2.0 / 3.0);
    const double medio = a.tExacta * h;  // 2.33745…
    const CondicionAmpliada& c1 = a.resultados[0];
    EXPECT_EQ(c1.titulo, "CondTiemp1");
    EXPECT_DOUBLE_EQ(c1.media, 99);
    EXPECT_NEAR(c1.porcentajeInicial, 9900.0 / 101, 1e-12);
    EXPECT_DOUBLE_EQ(c1.diferencia, -2);
    // The Parts' limits and verdict, unchanged.
    EXPECT_NEAR(c1.lic, -4.33518, 5e-6);
    EXPECT_NEAR(c1.lsc, 0.33518, 5e-6);
    EXPECT_EQ(c1.dictamen, Dictamen::Estable);
    EXPECT_NEAR(c1.licExacto, -2 - medio, 1e-12);
    EXPECT_NEAR(c1.lscExacto, -2 + medio, 1e-12);
    EXPECT_NEAR(c1.licExacto, -4.337426, 1e-6);
    EXPECT_NEAR(c1.licPorcentaje, 100 * (-2 - medio) / 101, 1e-12);
    EXPECT_NEAR(c1.lscPorcentaje, 100 * (-2 + medio) / 101, 1e-12);
    ASSERT_TRUE(c1.pAjustado);
    // 1 − P(2/h) by the nested quadrature of the defining formula.
    EXPECT_NEAR(*c1.pAjustado, 1 - dunnett::ProbabilidadDirecta(2, 6, 2 / h), 1e-9);
    // Not significant at 5 %: the exact interval contains 0.
    EXPECT_GT(*c1.pAjustado, 0.05);

    const CondicionAmpliada& c2 = a.resultados[1];
    EXPECT_EQ(c2.dictamen, Dictamen::Inestable);
    ASSERT_TRUE(c2.pAjustado);
    EXPECT_LT(*c2.pAjustado, 0.05);
    EXPECT_NEAR(*c2.pAjustado, dunnett::Distribucion(2, 6).Cola(3 / h), 1e-15);

    // Equal spreads; but nine residuals that take only the values −1, 0 and 1
    // are far from a normal sample, and the note says so.
    ASSERT_TRUE(a.shapiro.estadistico && a.shapiro.p);
    EXPECT_LT(*a.shapiro.p, 0.05);
    ASSERT_TRUE(a.levene.estadistico && a.levene.p);
    EXPECT_GT(*a.levene.p, 0.05);
    ASSERT_EQ(a.notas.size(), 1u);
    EXPECT_NE(a.notas[0].find("Shapiro"), std::string::npos);
}

TEST(AnalisisAmpliado, EquivalenciaSegunElMargen) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    const CondicionAmpliada& c1 = a.resultados[0];  // about −4.29 % to 0.33 %
    EXPECT_EQ(Equivalencia(c1, 5.0), DictamenEquivalencia::Equivalente);
    EXPECT_EQ(Equivalencia(c1, 2.0), DictamenEquivalencia::NoEquivalente);
    // The ends count as inside.
    EXPECT_EQ(Equivalencia(c1, -c1.licPorcentaje), DictamenEquivalencia::Equivalente);
    EXPECT_EQ(Equivalencia(c1, std::nextafter(-c1.licPorcentaje, 0.0)), DictamenEquivalencia::NoEquivalente);
    // Significantly different from the initial and yet within a wide margin.
    EXPECT_EQ(Equivalencia(a.resultados[1], 10.0), DictamenEquivalencia::Equivalente);
    EXPECT_THROW(Equivalencia(c1, 0.0), std::invalid_argument);
    EXPECT_THROW(Equivalencia(c1, std::nan("")), std::invalid_argument);
    EXPECT_STREQ(TextoEquivalencia(DictamenEquivalencia::NoEquivalente), "NO EQUIVALENTE");
    EXPECT_STREQ(TextoDictamen(Dictamen::Inestable), "INESTABLE");
}

TEST(AnalisisAmpliado, ConMediaInicialNegativaElIntervaloSeInvierte) {
    CondicionAmpliada c;
    c.licPorcentaje = 1.5;  // 100·lic / (negative mean)
    c.lscPorcentaje = -0.5;
    EXPECT_EQ(Equivalencia(c, 2.0), DictamenEquivalencia::Equivalente);
    EXPECT_EQ(Equivalencia(c, 1.0), DictamenEquivalencia::NoEquivalente);
}

TEST(AnalisisAmpliado, LeeElMargen) {
    struct Caso {
        const char* texto;
        bool valido;
        double valor;
    };
    const Caso casos[] = {{"2", true, 2},      {"2.5", true, 2.5}, {"2,5", true, 2.5}, {" 10 ", true, 10},
                          {".5", true, 0.5},   {"0", false, 0},    {"-1", false, 0},   {"", false, 0},
                          {"2.5.1", false, 0}, {"1e3", false, 0},  {"abc", false, 0},  {".", false, 0}};
    for (const Caso& c : casos) {
        double m = -7;
        EXPECT_EQ(LeeMargen(c.texto, m), c.valido) << c.texto;
        EXPECT_DOUBLE_EQ(m, c.valido ? c.valor : -7) << c.texto;
    }
}

TEST(AnalisisAmpliado, ColumnasConstantesNoDanNingunNaN) {
    // Error variance 0: the difference of 0 has no p, the other one p = 0; no
    // residual spread and no deviations from the medians: both checks say why.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"100", "100", "100"}, {"100", "100", "100"}, {"101", "101", "101"}}), '.');
    EXPECT_EQ(a.cme, 0);
    EXPECT_FALSE(a.resultados[0].pAjustado);
    ASSERT_TRUE(a.resultados[1].pAjustado);
    EXPECT_EQ(*a.resultados[1].pAjustado, 0);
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
    EXPECT_EQ(ErrorDe(EstudioCon({{"1", "-1", "0"}, {"1", "2", "3"}, {"1", "2", "3"}})),
              "Floating point division by zero.");
    EXPECT_EQ(ErrorDe(EstudioCon({{"1e300", "2e300", "3e300"}, {"1", "2", "3"}, {"1", "2", "3"}})),
              "Floating point overflow.");
    EXPECT_EQ(ErrorDe(EstudioCon({{"1", "2", "x"}, {"1", "2", "3"}, {"1", "2", "3"}})),
              "'x' is not a valid floating point value.");
    // Values near the largest double: the percent is formed as a ratio first.
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(
        EstudioCon({{"5e306", "5e306", "5e306"}, {"5e306", "5e306", "5e306"}, {"5e306", "5e306", "5e306"}}),
        '.');
    EXPECT_DOUBLE_EQ(a.resultados[0].porcentajeInicial, 100);
}

}  // namespace
