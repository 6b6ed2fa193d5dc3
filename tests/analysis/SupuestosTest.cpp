#include "analysis/Supuestos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

struct CasoShapiro {
    const char* nombre;
    std::vector<double> valores;
    double w, p;  // as R's shapiro.test prints them
    double tolW, tolP;
};

class ShapiroPublicados : public ::testing::TestWithParam<CasoShapiro> {};

TEST_P(ShapiroPublicados, ComoShapiroTestDeR) {
    const CasoShapiro& c = GetParam();
    const PruebaSupuesto r = ShapiroWilk(c.valores);
    ASSERT_TRUE(r.estadistico && r.p) << r.motivo;
    EXPECT_NEAR(*r.estadistico, c.w, c.tolW);
    EXPECT_NEAR(*r.p, c.p, c.tolP);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ShapiroPublicados,
    ::testing::Values(
        // R: shapiro.test(mtcars$mpg): W = 0.94756, p-value = 0.1229 (n = 32).
        CasoShapiro{
            "mtcars_mpg",
            {21.0, 21.0, 22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2, 17.8, 16.4, 17.3, 15.2, 10.4, 10.4,
             14.7, 32.4, 30.4, 33.9, 21.5, 15.5, 15.2, 13.3, 19.2, 27.3, 26.0, 30.4, 15.8, 19.7, 15.0, 21.4},
            0.94756,
            0.1229,
            5e-6,
            5e-5},
        // R: shapiro.test(ToothGrowth$len): W = 0.96743, p-value = 0.1091 (n = 60).
        CasoShapiro{"ToothGrowth_len",
                    {4.2,  11.5, 7.3,  5.8,  6.4,  10,   11.2, 11.2, 5.2,  7,    16.5, 16.5, 15.2, 17.3, 22.5,
                     17.3, 13.6, 14.5, 18.8, 15.5, 23.6, 18.5, 33.9, 25.5, 26.4, 32.5, 26.7, 21.5, 23.3, 29.5,
                     15.2, 21.5, 17.6, 9.7,  14.5, 10,   8.2,  9.4,  16.5, 9.7,  19.7, 23.3, 23.6, 26.4, 20,
                     25.2, 25.8, 21.2, 14.5, 27.3, 25.5, 26.4, 22.4, 24.5, 24.8, 30.9, 26.4, 27.3, 29.4, 23},
                    0.96743,
                    0.1091,
                    5e-6,
                    5e-5},
        // Small samples (the n ≤ 11 branch). R: W = 0.86425, p-value = 0.1066.
        CasoShapiro{
            "nueve_pesos", {67.8, 60, 63.4, 76, 89.4, 73.3, 67.3, 61.3, 62.4}, 0.86425, 0.1066, 5e-6, 5e-5},
        // R: W = 0.94266, p-value = 0.6101.
        CasoShapiro{"nueve_pesos_b",
                    {38.9, 61.2, 73.3, 21.8, 63.4, 64.6, 48.4, 48.8, 48.5},
                    0.94266,
                    0.6101,
                    5e-6,
                    5e-5},
        // Shapiro and Wilk's own example (1965), weights of 11 men: W = 0.79 with
        // the exact coefficients, P < 0.01; R: W = 0.78881, p-value = 0.006704.
        CasoShapiro{"once_hombres",
                    {148, 154, 158, 160, 161, 162, 166, 170, 182, 195, 236},
                    0.78881,
                    0.006704,
                    5e-6,
                    5e-7}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ShapiroWilk, TresValoresConLaDistribucionExacta) {
    // n = 3: W = ((x3 − x1)/√2)² / SS and p = 6/π·(asin √W − π/3).
    const PruebaSupuesto r = ShapiroWilk({4, 1, 2});  // order does not matter
    ASSERT_TRUE(r.estadistico && r.p);
    const double w = 4.5 / (42.0 / 9.0);
    EXPECT_NEAR(*r.estadistico, w, 1e-14);
    EXPECT_NEAR(*r.p, 6 / std::numbers::pi * (std::asin(std::sqrt(w)) - std::numbers::pi / 3), 1e-14);
    const PruebaSupuesto simetrico = ShapiroWilk({1, 2, 3});
    EXPECT_NEAR(*simetrico.estadistico, 1.0, 1e-15);
    EXPECT_NEAR(*simetrico.p, 1.0, 1e-12);
}

TEST(ShapiroWilk, NoDependeDeLaEscalaNiDelOrigen) {
    const std::vector<double> x = {148, 154, 158, 160, 161, 162, 166, 170, 182, 195, 236};
    std::vector<double> y;
    for (double v : x)
        y.push_back(1e-6 * v + 1e3);
    const PruebaSupuesto a = ShapiroWilk(x), b = ShapiroWilk(y);
    EXPECT_NEAR(*a.estadistico, *b.estadistico, 1e-8);
    EXPECT_NEAR(*a.p, *b.p, 1e-8);
}

TEST(ShapiroWilk, CasosSinValorDicenPorQue) {
    struct Caso {
        std::vector<double> x;
        const char* motivo;
    };
    const Caso casos[] = {
        {{1, 2}, "al menos 3"},
        {{5, 5, 5, 5, 5}, "iguales"},
        // Rounding noise of a constant column is no spread.
        {{100.1, 100.1 + 1e-14, 100.1 - 1e-14, 100.1}, "iguales"},
        {{1, 2, std::nan("")}, "finitos"},
        {std::vector<double>(5001, 1.0), "5000"},
    };
    for (const Caso& c : casos) {
        const PruebaSupuesto r = ShapiroWilk(c.x);
        EXPECT_FALSE(r.estadistico);
        EXPECT_FALSE(r.p);
        EXPECT_NE(r.motivo.find(c.motivo), std::string::npos) << r.motivo;
    }
    // Residuals are rounding noise when measured against the data they come
    // from (values of about 100), whatever their own size.
    const std::vector<double> ruido = {1.4e-14, -2.8e-14, 1.4e-14, 0, 2.8e-14, -1.4e-14, 0, 0, -1.4e-14};
    EXPECT_TRUE(ShapiroWilk(ruido).p);  // on their own scale, a spread like any other
    const PruebaSupuesto r = ShapiroWilk(ruido, 100.3);
    EXPECT_FALSE(r.p);
    EXPECT_NE(r.motivo.find("iguales"), std::string::npos) << r.motivo;
    // A real spread at that scale is tested.
    EXPECT_TRUE(ShapiroWilk({0.1, -0.2, 0.1, 0, 0.2, -0.1, 0, 0.05, -0.15}, 100.3).p);
}

// For F(1, 4) the p-value is that of a two-sided t with 4 degrees of freedom:
// with x = t/√(4 + t²), p = 1 − 3x/2 + x³/2.
double PDeF1y4(double f) {
    const double t = std::sqrt(f);
    const double x = t / std::sqrt(4 + t * t);
    return 1 - 1.5 * x + 0.5 * x * x * x;
}

TEST(BrownForsythe, CasoCalculadoAMano) {
    // Medians 2 and 4; deviations {1, 0, 1} and {2, 0, 5}; group means 2/3 and
    // 7/3, overall 3/2. Between: 3(5/6)² + 3(5/6)² = 25/6; within: 6/9 + 114/9 = 40/3.
    // F = (25/6 / 1) / (40/3 / 4) = 1.25 with 1 and 4 degrees of freedom.
    const PruebaSupuesto r = BrownForsythe({{1, 2, 3}, {2, 4, 9}});
    ASSERT_TRUE(r.estadistico && r.p) << r.motivo;
    EXPECT_NEAR(*r.estadistico, 1.25, 1e-14);
    EXPECT_NEAR(*r.p, PDeF1y4(1.25), 1e-13);
}

TEST(BrownForsythe, MedianaDeUnNumeroParDeValoresYTresGrupos) {
    // Medians 2.5, 25 and 7; deviations {1.5, 0.5, 0.5, 1.5}, {5, 5, 5, 5} and
    // {1, 0, 0, 3}. Means 1, 5, 1; overall 7/3. Between: 4(16/9 + 64/9 + 16/9) =
    // 128/3; within: 1 + 0 + 6 = 7. F = (128/3 / 2) / (7 / 9) = 192/7.
    const PruebaSupuesto r = BrownForsythe({{1, 2, 3, 4}, {20, 30, 20, 30}, {6, 7, 7, 10}});
    ASSERT_TRUE(r.estadistico && r.p) << r.motivo;
    EXPECT_NEAR(*r.estadistico, 192.0 / 7, 1e-12);
    // F(2, 9): the upper tail is (1 + 2F/9)^(−9/2).
    EXPECT_NEAR(*r.p, std::pow(1 + 2 * (192.0 / 7) / 9, -4.5), 1e-14);
    EXPECT_LT(*r.p, 0.05);
}

TEST(BrownForsythe, CasosSinValorDicenPorQue) {
    struct Caso {
        std::vector<std::vector<double>> grupos;
        const char* motivo;
    };
    const Caso casos[] = {
        {{{1, 1, 1}, {2, 2, 2}}, "son 0"}, {{{1, 3}, {5, 7}}, "no varían"},  // every deviation 1
        {{{1, 2, 3}}, "dos o más"},        {{{1}, {2}}, "dos o más"},       {{{1, 2}, {}}, "sin valores"},
    };
    for (const Caso& c : casos) {
        const PruebaSupuesto r = BrownForsythe(c.grupos);
        EXPECT_FALSE(r.estadistico);
        EXPECT_FALSE(r.p);
        EXPECT_NE(r.motivo.find(c.motivo), std::string::npos) << r.motivo;
    }
}

// Values known to their last bit are tested unless all are exactly equal,
// whatever their size against the data they come from; deviations from the
// medians likewise. References: R 4, shapiro.test(c(-1, 0, 1, -1, 0, 1, -1, 0, 1))
// gives W = 0.8230370089, p = 0.03728747066 (the same at any scale).
TEST(Supuestos, SoloLoExactamenteIgualQuedaSinProbar) {
    struct Caso {
        double escala;  // of the residuals
        bool conValor;
    };
    const Caso casos[] = {{1, true}, {0.1, true}, {1.4e-14, true}, {1e-300, true}, {0, false}};
    for (const Caso& c : casos) {
        std::vector<double> residuos;
        for (int i = 0; i < 3; ++i)
            for (double r : {-c.escala, 0.0, c.escala})
                residuos.push_back(r);
        const PruebaSupuesto sw = ShapiroWilkExacto(residuos);
        EXPECT_EQ(sw.p.has_value(), c.conValor) << c.escala << ": " << sw.motivo;
        if (c.conValor) {
            EXPECT_NEAR(*sw.estadistico, 0.8230370089, 1e-8) << c.escala;
            EXPECT_NEAR(*sw.p, 0.03728747066, 1e-7) << c.escala;
        } else {
            EXPECT_EQ(sw.motivo.rfind("Todos los residuos son iguales", 0), 0u) << sw.motivo;
        }
        const std::vector<double> z = {c.escala, 0, c.escala * 2};
        const PruebaSupuesto bf = BrownForsytheDeDesviaciones({z, {0, 0, 0}, z});
        EXPECT_EQ(bf.p.has_value(), c.conValor) << c.escala << ": " << bf.motivo;
        if (!c.conValor) {
            EXPECT_NE(bf.motivo.find("son 0"), std::string::npos) << bf.motivo;
        }
    }
    // The values of 13 equal leading digits, given as doubles: their deviations
    // from the medians (about 0.1, not exact) are no zero.
    const std::vector<double> columna = {1000000000000.1, 1000000000000.2, 1000000000000.3};
    const PruebaSupuesto bf = BrownForsythe({columna, columna, {1000000000000.2, 1000000000000.2, 1000000000000.2}});
    EXPECT_TRUE(bf.p) << bf.motivo;
}

}  // namespace
