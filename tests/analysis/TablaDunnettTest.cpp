#include "analysis/TablaDunnett.h"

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
    EXPECT_EQ(TablaDunnett[c.k][(c.k + 1) * (c.n - 1)], c.valor) << "k=" << c.k << " n=" << c.n;
}

INSTANTIATE_TEST_SUITE_P(Casos, TablaDunnettCasos,
                         ::testing::Values(Caso{2, 3, 2.86}, Caso{10, 9, 2.80}, Caso{3, 8, 2.51},
                                           Caso{3, 7, 2.51}, Caso{10, 7, 2.80}, Caso{7, 3, 2.92},
                                           Caso{2, 5, 2.50}, Caso{6, 9, 2.68}, Caso{9, 4, 2.86},
                                           // n = 2 and n = 10, which the table would otherwise leave at 0
                                           Caso{2, 2, 3.87}, Caso{3, 2, 3.62}, Caso{4, 2, 3.48},
                                           Caso{10, 2, 3.23}, Caso{2, 10, 2.35}, Caso{6, 10, 2.64},
                                           Caso{10, 10, 2.80}));

TEST(TablaDunnett, CadaEstudioPosibleTieneUnValorQueNoCreceConN) {
    CargaTablaDunnett();
    for (int k = 2; k <= 10; ++k) {
        double anterior = 100;
        for (int n = 2; n <= 10; ++n) {
            const double v = TablaDunnett[k][(k + 1) * (n - 1)];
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
        for (int df = 0; df <= kColumnasDunnett; ++df)
            EXPECT_EQ(TablaDunnett[k][df], copia[k][df]);
}

}  // namespace

// Every cell the published table gives (n = 3..9), written out as printed.
TEST(TablaDunnett, CadaCeldaPublicada) {
    static constexpr double kPublicada[9][7] = {
        // n = 3   4     5     6     7     8     9
        {2.86, 2.61, 2.50, 2.44, 2.40, 2.38, 2.35},  // k = 2
        {2.88, 2.68, 2.59, 2.54, 2.51, 2.51, 2.47},  // k = 3
        {2.89, 2.73, 2.65, 2.61, 2.58, 2.58, 2.54},  // k = 4
        {2.90, 2.76, 2.70, 2.66, 2.66, 2.62, 2.62},  // k = 5
        {2.91, 2.80, 2.76, 2.72, 2.68, 2.68, 2.68},  // k = 6
        {2.92, 2.81, 2.77, 2.73, 2.73, 2.73, 2.69},  // k = 7
        {2.94, 2.86, 2.82, 2.77, 2.77, 2.73, 2.73},  // k = 8
        {2.95, 2.86, 2.81, 2.81, 2.77, 2.77, 2.77},  // k = 9
        {2.98, 2.89, 2.85, 2.85, 2.80, 2.80, 2.80},  // k = 10
    };
    CargaTablaDunnett();
    for (int k = 2; k <= 10; ++k)
        for (int n = 3; n <= 9; ++n)
            EXPECT_EQ(TablaDunnett[k][(k + 1) * (n - 1)], kPublicada[k - 2][n - 3])
                << "k=" << k << " n=" << n;
}
