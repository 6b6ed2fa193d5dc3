#include "analysis/DistribucionDunnett.h"
#include "analysis/TablaDunnett.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Caso {
    int k, n;
    double valor;
};

class TablaDunnettCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(TablaDunnettCasos, LaCeldaDeLosGradosDeLibertadDelEstudio) {
    const Caso& c = GetParam();
    EXPECT_EQ(ValorTablaDunnett(c.k, c.n), c.valor) << "k=" << c.k << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(Casos, TablaDunnettCasos,
                         ::testing::Values(Caso{2, 3, 2.86}, Caso{10, 9, 2.80}, Caso{3, 8, 2.51},
                                           Caso{3, 7, 2.51}, Caso{10, 7, 2.80}, Caso{7, 3, 2.92},
                                           Caso{2, 5, 2.50}, Caso{6, 9, 2.68}, Caso{9, 4, 2.86},
                                           // n = 2 and n = 10, the edges of the table
                                           Caso{2, 2, 3.87}, Caso{3, 2, 3.62}, Caso{4, 2, 3.48},
                                           Caso{10, 2, 3.23}, Caso{2, 10, 2.35}, Caso{6, 10, 2.64},
                                           Caso{10, 10, 2.80}));

TEST(TablaDunnett, CadaEstudioPosibleTieneUnValorQueNoCreceConN) {
    for (int k = 2; k <= 10; ++k) {
        double anterior = 100;
        for (int n = 2; n <= 10; ++n) {
            const double v = ValorTablaDunnett(k, n).value();
            EXPECT_GT(v, 2.0) << "k=" << k << " n=" << n;
            EXPECT_LE(v, anterior) << "k=" << k << " n=" << n;
            anterior = v;
        }
    }
}

TEST(TablaDunnett, FueraDeDosADiezNoHayValor) {
    for (auto [k, n] : {std::pair{1, 5}, {11, 5}, {0, 5}, {-3, 5}, {5, 1}, {5, 11}, {5, 0}, {1, 1}, {11, 11}})
        EXPECT_EQ(ValorTablaDunnett(k, n), std::nullopt) << "k=" << k << " n=" << n;
}

// The degrees of freedom a cell was read at: the study's own below 5, the
// first column of the printed table; from there the largest printed df
// (5..20, 24, 30, 40, 60, 120) not above the study's.
int GradosLeidos(int gl) {
    if (gl < 5) return gl;
    const int columnas[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 30, 40, 60, 120};
    int r = 0;
    for (int c : columnas)
        if (c <= gl) r = c;
    return r;
}

// The cells whose printed value is not the exact one rounded to two decimals:
// c(10, 40) = 2.8449987… was printed 2.85 (the printed table rounded values
// computed to fewer digits); it serves k = 10 with n = 5 and n = 6.
struct Frontera {
    int k, n;
};
constexpr Frontera kFronteras[] = {{10, 5}, {10, 6}};

bool EsFrontera(int k, int n) {
    for (const Frontera& f : kFronteras)
        if (f.k == k && f.n == n) return true;
    return false;
}

TEST(TablaDunnett, CadaCeldaEsElValorExactoRedondeadoADosDecimales) {
    for (int k = 2; k <= 10; ++k)
        for (int n = 2; n <= 10; ++n) {
            const int leidos = GradosLeidos((k + 1) * (n - 1));
            const double exacto = dunnett::ValorCritico5(k, leidos);
            const double redondeado = std::round(exacto * 100) / 100;
            const double tabla = ValorTablaDunnett(k, n).value();
            if (EsFrontera(k, n)) {
                EXPECT_DOUBLE_EQ(tabla, redondeado + 0.01) << "k=" << k << " n=" << n << " c=" << exacto;
                EXPECT_NEAR(exacto, tabla - 0.005, 1e-4) << "k=" << k << " n=" << n;
            } else {
                EXPECT_DOUBLE_EQ(tabla, redondeado)
                    << "k=" << k << " n=" << n << " gl=" << leidos << " c=" << exacto;
            }
        }
}

}  // namespace
