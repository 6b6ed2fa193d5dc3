/*
 * Checks CalculaEstabilidad end to end: decimal strings in an Estudio go in, and per-column
 * statistics, a pooled error variance and an interval per condition come out. Index 0 is the
 * initial column and the conditions start at 1. The limits LIC and LSC then go to Interpretacion,
 * which judges only whether the interval contains zero. Exact comparisons are kept for values that
 * must carry no rounding, such as table entries and zero deviations; derived figures get a
 * tolerance. Failures are tested through the ErrorEstabilidad they throw, including the text.
 */
#include "analysis/CalculoEstabilidad.h"
#include "capture/ErrorConversion.h"
#include "capture/ErrorEstabilidad.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CalculaEstabilidad, ElEjemploDaLasCifrasEsperadas) {
    const ResultadosEstabilidad r = CalculaEstabilidad(EstudioEjemplo(), '.');
    EXPECT_DOUBLE_EQ(r.Media[0], 101);
    EXPECT_DOUBLE_EQ(r.Media[1], 99);
    EXPECT_DOUBLE_EQ(r.Media[2], 104);
    for (int j = 0; j <= 2; ++j)
        EXPECT_DOUBLE_EQ(r.DesvEst[j], 1);
    EXPECT_NEAR(r.CoefVar[0], 0.9900990099, 1e-9);
    EXPECT_NEAR(r.CoefVar[1], 1.0101010101, 1e-9);
    EXPECT_NEAR(r.CoefVar[2], 0.9615384615, 1e-9);
    // Three columns of three values give 3 × (3 − 1) = 6 degrees of freedom.
    EXPECT_EQ(r.GLError, 6);
    EXPECT_DOUBLE_EQ(r.CMError, 1);
    // The two-decimal table value is used as it stands, not the exact quantile, which is near
    // 2.86275, so equality is exact.
    EXPECT_EQ(r.TCritico, 2.86);
    // Half-width is t·√(2·CMError/n), here with CMError = 1 and n = 3. Condition 1 gives −2 ±
    // 2.335, which contains zero; condition 2 gives 3 ± 2.335, whose lower end of 0.665 excludes
    // it.
    const double h = 2.86 * std::sqrt(2.0 / 3.0);
    EXPECT_NEAR(h, 2.335180, 1e-6);
    EXPECT_NEAR(r.LIC[1], -2 - h, 1e-12);
    EXPECT_NEAR(r.LSC[1], -2 + h, 1e-12);
    EXPECT_DOUBLE_EQ(r.DifAbs[1], 2);
    EXPECT_NEAR(r.LIC[2], 3 - h, 1e-12);
    EXPECT_NEAR(r.LSC[2], 3 + h, 1e-12);
    EXPECT_DOUBLE_EQ(r.DifAbs[2], 3);
    EXPECT_EQ(Interpretacion(r.LIC[1], r.LSC[1]), Dictamen::Estable);
    EXPECT_EQ(Interpretacion(r.LIC[2], r.LSC[2]), Dictamen::Inestable);
    EXPECT_NEAR(r.PromedioTotal, 101.333333333, 1e-8);
    // The total deviation ignores the columns: squares of 6 within and 38 between add up to 44,
    // and √(44/8) = 2.3452.
    EXPECT_NEAR(r.DesvEstTotal, 2.345207880, 1e-8);
    EXPECT_NEAR(r.CoefVarTotal, 2.314350, 1e-6);
    EXPECT_EQ(r.DesvEstInicial(), r.DesvEst[0]);
    EXPECT_EQ(r.CoefVarInicial(), r.CoefVar[0]);
    // The initial column gets no difference or limits.
    EXPECT_EQ(r.DifAbs[0], 0);
    EXPECT_EQ(r.LIC[0], 0);
    EXPECT_EQ(r.LSC[0], 0);
}

// All conditions share one pooled variance and one n, so the widths must agree even though the
// last column is far more spread out than the others.
TEST(CalculaEstabilidad, ElIntervaloTieneElMismoAnchoEnCadaCondicion) {
    const Estudio e = EstudioCon({{"10.1", "10.4", "9.8", "10.0"},
                                  {"9.1", "9.5", "9.9", "9.0"},
                                  {"10.6", "10.2", "10.9", "10.1"},
                                  {"8.0", "12.1", "10.0", "9.7"}});
    const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
    const double ancho = r.LSC[1] - r.LIC[1];
    for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(r.LSC[j] - r.LIC[j], ancho, 1e-12);
        EXPECT_LE(r.LIC[j], r.LSC[j]);
        EXPECT_GE(r.DifAbs[j], 0);
        EXPECT_NEAR(r.DifAbs[j], std::fabs(r.Media[j] - r.Media[0]), 1e-12);
        // The midpoint keeps the sign of the difference, which DifAbs drops.
        EXPECT_NEAR((r.LIC[j] + r.LSC[j]) / 2, r.Media[j] - r.Media[0], 1e-12);
    }
    // Four columns, the initial one included, times 4 − 1 replicates.
    EXPECT_EQ(r.GLError, 12);
    EXPECT_EQ(r.TCritico, 2.68);  // k = 3, n = 4
}

// The smallest accepted replicate count: 3 × (2 − 1) = 3 degrees of freedom. Means of 100.5 in
// columns 0 and 1 make the first difference zero.
TEST(CalculaEstabilidad, DosReplicasTienenValorCritico) {
    const Estudio e = EstudioCon({{"100", "101"}, {"100", "101"}, {"99", "100"}});
    const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
    EXPECT_EQ(r.TCritico, 3.87);
    // The condition whose mean equals the initial one: an interval about zero.
    EXPECT_LT(r.LIC[1], 0);
    EXPECT_GT(r.LSC[1], 0);
}

// These values are exact in binary, so the limits can be compared exactly: 2 − 0.5 = 1.5.
TEST(CalculaEstabilidad, UnaColumnaConstanteTieneDesviacionCero) {
    const Estudio e = EstudioCon({{"0.5", "0.5", "0.5"}, {"2", "2", "2"}, {"100.25", "100.25", "100.25"}});
    const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
    for (int j = 0; j <= 2; ++j) {
        EXPECT_EQ(r.DesvEst[j], 0);
        EXPECT_EQ(r.CoefVar[j], 0);
    }
    // Every column constant: the limits collapse onto the difference.
    EXPECT_EQ(r.LIC[1], 1.5);
    EXPECT_EQ(r.LSC[1], 1.5);
    EXPECT_EQ(Interpretacion(r.LIC[1], r.LSC[1]), Dictamen::Inestable);
    // A negative zero compares equal to 0, so the checks above would let it pass; only the sign
    // bit tells them apart.
    EXPECT_FALSE(std::signbit(r.DesvEst[0]));
}

TEST(CalculaEstabilidad, UnaColumnaConstanteConRedondeoNoFalla) {
    // 0.1 is not exact in binary: the one-pass radicand comes out a hair off
    // zero; a column of equal values still has no spread at all.
    const Estudio e = EstudioCon({{"0.1", "0.1", "0.1"}, {"0.7", "0.7", "0.7"}, {"99.99", "99.99", "99.99"}});
    const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
    for (int j = 0; j <= 2; ++j) {
        EXPECT_EQ(r.DesvEst[j], 0);
        EXPECT_EQ(r.CoefVar[j], 0);
    }
    EXPECT_EQ(r.CMError, 0);
    EXPECT_EQ(r.LIC[1], r.LSC[1]);
    EXPECT_NEAR(r.LIC[1], 0.6, 1e-12);
}

// With no spread anywhere the interval is the single point 0, which still counts as containing
// zero.
TEST(CalculaEstabilidad, TodosLosValoresIgualesDanDesviacionTotalCero) {
    const Estudio e = EstudioCon({{"99.99", "99.99"}, {"99.99", "99.99"}, {"99.99", "99.99"}});
    const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
    EXPECT_EQ(r.DesvEstTotal, 0);
    EXPECT_EQ(r.CoefVarTotal, 0);
    EXPECT_EQ(r.LIC[2], 0);
    EXPECT_EQ(Interpretacion(r.LIC[2], r.LSC[2]), Dictamen::Estable);
}

TEST(CalculaEstabilidad, LeeConElSeparadorDado) {
    Estudio e = EstudioEjemplo();
    // The new text has the same value as the cell it replaces, so the mean stays at 101 when the
    // comma is the separator.
    e.PonDato(0, 1, "100,0");
    EXPECT_EQ(CalculaEstabilidad(e, ',').Media[0], 101);
    EXPECT_THROW(CalculaEstabilidad(e, '.'), ErrorConversion);
}

// The unnamed namespace keeps this type apart from the CasoError of the robustness tests. Each
// nombre becomes part of a test name, so it must be unique and free of spaces.
struct CasoError {
    const char* nombre;
    std::vector<std::vector<std::string>> columnas;
    const char* mensaje;
};

class CalculaEstabilidadErrores : public ::testing::TestWithParam<CasoError> {};

TEST_P(CalculaEstabilidadErrores, FallaConElTextoDelSistema) {
    const Estudio e = EstudioCon(GetParam().columnas);
    try {
        CalculaEstabilidad(e, '.');
        // Without this, a calculation that throws nothing would pass unnoticed.
        FAIL() << "se esperaba un error";
    } catch (const ErrorEstabilidad& err) {
        // what() carries no final full stop; ConPunto() is the form that has one.
        EXPECT_EQ(std::string(err.what()), GetParam().mensaje);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CalculaEstabilidadErrores,
    ::testing::Values(CasoError{"PrimeroLaColumnaInicial",
                                {{"1", "2", "x0"}, {"y2", "2", "3"}, {"1", "2", "3"}},
                                "'x0' is not a valid floating point value"},
                      CasoError{"CeldaDeBlancos",
                                {{"1", "2", "3"}, {"1", "  ", "3"}, {"1", "2", "3"}},
                                "'  ' is not a valid floating point value"},
                      CasoError{"ColumnaQueSumaCero",
                                {{"1", "2", "3"}, {"-1", "0", "1"}, {"1", "2", "3"}},
                                "Floating point division by zero"},
                      CasoError{"ColumnaDeCeros",
                                {{"1", "2", "3"}, {"0", "0", "0"}, {"1", "2", "3"}},
                                "Invalid floating point operation"},
                      CasoError{"TodoSumaCero",
                                {{"1", "2", "3"}, {"-1", "-2", "-3"}, {"2", "2", "2"}, {"-2", "-2", "-2"}},
                                "Floating point division by zero"},
                      CasoError{"Desbordamiento",
                                {{"1e200", "1", "1"}, {"1", "1", "2"}, {"1", "1", "3"}},
                                "Floating point overflow"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CalculaEstabilidad, NoGuardaNadaDeUnaCorridaAnterior) {
    Estudio e = EstudioEjemplo();
    const ResultadosEstabilidad primera = CalculaEstabilidad(e, '.');
    e.PonDato(1, 1, "95");
    const ResultadosEstabilidad segunda = CalculaEstabilidad(e, '.');
    // Lowering one value from 98 to 95 takes 3 off the column's sum and so 1 off its mean; the
    // earlier result must keep its 99.
    EXPECT_DOUBLE_EQ(segunda.Media[1], 98);
    EXPECT_DOUBLE_EQ(primera.Media[1], 99);
    const ResultadosEstabilidad tercera = CalculaEstabilidad(EstudioEjemplo(), '.');
    EXPECT_EQ(tercera.LIC[1], primera.LIC[1]);
    EXPECT_EQ(tercera.PromedioTotal, primera.PromedioTotal);
}

TEST(CalculaEstabilidad, RechazaUnEstudioQueNoPasaLaRevision) {
    Estudio e = EstudioEjemplo();
    // Only the count changes, so it no longer matches the two condition columns the study holds.
    e.Condiciones = "3";
    EXPECT_THROW(CalculaEstabilidad(e, '.'), ErrorEstabilidad);
    e = EstudioEjemplo();
    // One replicate is below the minimum of 2 and would leave no degrees of freedom for the error.
    e.Replicas = "1";
    e.AceptaReplicaciones();
    EXPECT_THROW(CalculaEstabilidad(e, '.'), ErrorEstabilidad);
}

struct CasoVeredicto {
    double lic, lsc;
    Dictamen esperado;
};

class InterpretacionCasos : public ::testing::TestWithParam<CasoVeredicto> {};

TEST_P(InterpretacionCasos, DaElVeredicto) {
    EXPECT_EQ(Interpretacion(GetParam().lic, GetParam().lsc), GetParam().esperado);
}

// Intervals wholly above and wholly below zero are both unstable, so each limit has to be tested.
// The −0.0 case pins that the sign of a zero endpoint makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Casos, InterpretacionCasos,
    ::testing::Values(CasoVeredicto{-1, 1, Dictamen::Estable}, CasoVeredicto{0.5, 2, Dictamen::Inestable},
                      CasoVeredicto{-3, -0.1, Dictamen::Inestable},
                      // An endpoint of exactly zero: the interval contains zero.
                      CasoVeredicto{0, 2, Dictamen::Estable}, CasoVeredicto{-2, 0, Dictamen::Estable},
                      CasoVeredicto{0, 0, Dictamen::Estable}, CasoVeredicto{-0.0, 1, Dictamen::Estable}));

}  // namespace
