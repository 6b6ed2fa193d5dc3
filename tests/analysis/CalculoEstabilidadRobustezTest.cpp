// The computation on awkward numbers: constant columns, large values with a
// small spread, values too small or too large for their squares, and studies
// the completeness check would refuse.
#include "analysis/CalculoEstabilidad.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A study with the given columns (column 0 the initial one), all of one length.
Estudio EstudioDe(const std::vector<std::vector<std::string>>& columnas) {
    Estudio e;
    e.Condiciones = std::to_string(columnas.size() - 1);
    e.Replicas = std::to_string(columnas[0].size());
    e.AceptaReplicaciones();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        for (std::size_t r = 0; r < columnas[c].size(); ++r)
            e.PonDato(static_cast<int>(c), static_cast<int>(r + 1), columnas[c][r]);
    return e;
}

std::string ErrorDe(const Estudio& e) {
    try {
        CalculaEstabilidad(e, '.');
    } catch (const ErrorEstabilidad& error) {
        return error.ConPunto();
    }
    return "(sin error)";
}

TEST(CalculoEstabilidadRobustez, UnaColumnaConstanteTieneDesviacionCero) {
    // Summed as raw values, 100.1 three times left a deviation of about 1.6E-6.
    const ResultadosEstabilidad r = CalculaEstabilidad(
        EstudioDe(
            {{"99.7", "99.7", "99.7"}, {"100.1", "100.1", "100.1"}, {"46449.12", "46449.12", "46449.12"}}),
        '.');
    for (int j = 0; j <= 2; ++j) {
        EXPECT_EQ(r.DesvEst[j], 0.0) << "columna " << j;
        EXPECT_EQ(r.CoefVar[j], 0.0) << "columna " << j;
    }
    // Every column constant: no error variance, the limits are the difference itself.
    EXPECT_EQ(r.CMError, 0.0);
    EXPECT_EQ(r.LIC[1], r.LSC[1]);
    EXPECT_NEAR(r.LIC[1], 0.4, 1e-12);
}

TEST(CalculoEstabilidadRobustez, ValoresGrandesConPocaDispersionConservanSusCifras) {
    // Raw sums of squares near 3E20 cancelled to a deviation of about 148.
    const std::vector<std::string> col = {"10000000000", "10000000001", "10000000002"};
    const ResultadosEstabilidad r =
        CalculaEstabilidad(EstudioDe({col, col, {"1e8", "100000000.5", "100000001"}}), '.');
    EXPECT_DOUBLE_EQ(r.Media[0], 10000000001.0);
    EXPECT_DOUBLE_EQ(r.DesvEst[0], 1.0);
    EXPECT_DOUBLE_EQ(r.DesvEst[1], 1.0);
    EXPECT_DOUBLE_EQ(r.DesvEst[2], 0.5);
    EXPECT_DOUBLE_EQ(r.CMError, (2.0 + 2.0 + 0.5) / 6.0);
    EXPECT_DOUBLE_EQ(r.CoefVar[0], 100.0 / 10000000001.0);
}

TEST(CalculoEstabilidadRobustez, EsteEjemploNoCambiaConLaReferencia) {
    // The worked example: exact figures whatever the running sums are taken from.
    const ResultadosEstabilidad r = CalculaEstabilidad(
        EstudioDe({{"100", "101", "102"}, {"98", "99", "100"}, {"103", "104", "105"}}), '.');
    for (int j = 0; j <= 2; ++j)
        EXPECT_EQ(r.DesvEst[j], 1.0);
    EXPECT_EQ(r.CMError, 1.0);
    EXPECT_NEAR(r.DesvEstTotal, 2.345208, 1e-6);
    EXPECT_NEAR(r.CoefVarTotal, 2.314350, 1e-6);
}

struct CasoError {
    const char* nombre;
    std::vector<std::vector<std::string>> columnas;
    const char* mensaje;
};

void PrintTo(const CasoError& c, std::ostream* os) { *os << c.nombre; }

class CalculoEstabilidadErrores : public testing::TestWithParam<CasoError> {};

TEST_P(CalculoEstabilidadErrores, DaElMensajeDelSistema) {
    EXPECT_EQ(ErrorDe(EstudioDe(GetParam().columnas)), GetParam().mensaje);
}

INSTANTIATE_TEST_SUITE_P(Casos, CalculoEstabilidadErrores,
                         testing::Values(
                             // 1E-300 squared is 0: the deviations came out 0 and the coefficients 0 %.
                             CasoError{"Diminutos",
                                       {{"1e-300", "2e-300", "3e-300"},
                                        {"1e-300", "2e-300", "3e-300"},
                                        {"1e-300", "2e-300", "3e-300"}},
                                       "Floating point underflow."},
                             // Squares below the smallest normal double keep only some digits.
                             CasoError{"Subnormales",
                                       {{"1e-160", "2e-160", "3e-160"}, {"1", "2", "3"}, {"1", "2", "3"}},
                                       "Floating point underflow."},
                             CasoError{"ValorSubnormal",
                                       {{"4e-320", "0", "0"}, {"1", "2", "3"}, {"1", "2", "3"}},
                                       "Floating point underflow."},
                             CasoError{"Enormes",
                                       {{"1e300", "2e300", "3e300"}, {"1", "2", "3"}, {"1", "2", "3"}},
                                       "Floating point overflow."},
                             CasoError{"ColumnaCero",
                                       {{"0", "0", "-0"}, {"1", "2", "3"}, {"1", "2", "3"}},
                                       "Invalid floating point operation."},
                             CasoError{"SumaCero",
                                       {{"1", "-1", "0"}, {"1", "2", "3"}, {"1", "2", "3"}},
                                       "Floating point division by zero."}),
                         [](const auto& info) { return info.param.nombre; });

TEST(CalculoEstabilidadRobustez, LosErroresDeCuentasLlevanUnSoloPunto) {
    // Without the completeness check first, the counts are refused with the
    // check's texts; the error box adds the full stop, so the text has none.
    Estudio e = EstudioDe({{"1", "2"}, {"1", "2"}, {"1", "2"}});
    e.Condiciones = "11";
    EXPECT_EQ(ErrorDe(e), "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.");
    e.Condiciones = "2";
    e.Replicas = "1";
    EXPECT_EQ(ErrorDe(e), "Datos fuera de rango, de 2 a 10 valoraciones replicaciones.");
    e.Replicas = "2";
    e.Condiciones = "3";
    EXPECT_EQ(ErrorDe(e),
              "El número de columnas para las condiciones de almacenaje, no coincide con el número "
              "de condiciones de almacenaje-tiempo.");
}

}  // namespace
