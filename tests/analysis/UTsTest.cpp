/*
 * Checks the global array TablaDunnett, which CargaTablaDunnett fills and which is read by number
 * of conditions and degrees of freedom. Each test loads the table before reading it, so none
 * depends on another having run first. They cover known cells, the trend along n and a repeated
 * load.
 */
#include "analysis/UTs.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    int k, n;
    double valor;
};

class TablaDunnettCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(TablaDunnettCasos, LaCeldaDeLosGradosDeLibertadDelEstudio) {
    CargaTablaDunnett();
    const Caso& c = GetParam();
    // For k = 2, n = 3 the degrees of freedom are 3·2 = 6, so cell [2][6] must hold 2.86.
    EXPECT_EQ(TablaDunnett[c.k][(c.k + 1) * (c.n - 1)], c.valor) << "k=" << c.k << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TablaDunnettCasos,
    ::testing::Values(Caso{2, 3, 2.86}, Caso{10, 9, 2.80}, Caso{3, 8, 2.51}, Caso{3, 7, 2.51},
                      Caso{10, 7, 2.80}, Caso{7, 3, 2.92}, Caso{2, 5, 2.50}, Caso{6, 9, 2.68},
                      Caso{9, 4, 2.86},
                      // n = 2 and n = 10, which the table would otherwise leave at 0
                      Caso{2, 2, 3.87}, Caso{3, 2, 3.62}, Caso{4, 2, 3.48}, Caso{10, 2, 3.23},
                      Caso{2, 10, 2.35}, Caso{6, 10, 2.64}, Caso{10, 10, 2.80}));

TEST(TablaDunnett, CadaEstudioPosibleTieneUnValorQueNoCreceConN) {
    CargaTablaDunnett();
    for (int k = 2; k <= 10; ++k) {
        double anterior = 100;
        for (int n = 2; n <= 10; ++n) {
            const double v = TablaDunnett[k][(k + 1) * (n - 1)];
            // Also catches a cell left at 0, which the comparison with anterior would accept.
            EXPECT_GT(v, 2.0) << "k=" << k << " n=" << n;
            EXPECT_LE(v, anterior) << "k=" << k << " n=" << n;
            anterior = v;
        }
    }
}

TEST(TablaDunnett, RecargarEscribeLosMismosValores) {
    CargaTablaDunnett();
    double copia[kFilasDunnett + 1][kColumnasDunnett + 1];
    std::copy(&TablaDunnett[0][0], &TablaDunnett[0][0] + sizeof copia / sizeof(double), &copia[0][0]);
    CargaTablaDunnett();
    for (int k = 0; k <= kFilasDunnett; ++k)
        for (int df = 0; df <= kColumnasDunnett; ++df) EXPECT_EQ(TablaDunnett[k][df], copia[k][df]);
}

}  // namespace
