#include "analysis/ComparacionVarianzasDesiguales.h"
#include "analysis/DistribucionDunnett.h"
#include "analysis/DistribucionMaximoProducto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

struct Columnas {
    std::vector<double> varianzas, diferencias;
};

// Sample variances, and means less the first column's, of equal-sized columns.
Columnas Resume(const std::vector<std::vector<double>>& datos) {
    Columnas r;
    double media0 = 0;
    for (std::size_t c = 0; c < datos.size(); ++c) {
        double m = 0, s2 = 0;
        for (double y : datos[c]) m += y;
        m /= datos[c].size();
        for (double y : datos[c]) s2 += (y - m) * (y - m);
        r.varianzas.push_back(s2 / (datos[c].size() - 1));
        if (c == 0)
            media0 = m;
        else
            r.diferencias.push_back(m - media0);
    }
    return r;
}

TEST(ComparacionVarianzasDesiguales, CoincideConMulticompYCovarianzaHC2) {
    // scripts/referencias/varianzas_desiguales_multcomp.R: glht(aov(y ~ g),
    // mcp(g = "Dunnett"), vcov = sandwich::vcovHC(fit, type = "HC2")). HC2 gives
    // each mean s²ᵢ/n, so the standard errors and t are ours to rounding.
    // multcomp refers every t to the residual 16 degrees of freedom, not to
    // Satterthwaite's: its p-values are those of our distribution at 16 (within
    // its Monte Carlo error, 1e-4), and so is its critical value 2.64675564
    // (qmvt: root kept to 1.2e-4, and Monte Carlo noise of about 1e-3 between
    // runs); our critical values, with fewer degrees of freedom, are larger.
    const Columnas c = Resume({{100.1, 99.8, 100.4, 99.9, 100.2},
                               {101.5, 98.2, 100.9, 97.7, 102.3},
                               {100.9, 101.0, 100.8, 101.1, 100.95},
                               {99.0, 100.5, 98.1, 99.7, 101.2}});
    struct Esperado {
        double errorEstandar, t, pMulticomp;
    };
    const Esperado esperados[] = {{0.922930116531040, 0.043340226181, 0.99995590},
                                  {0.117898261225518, 7.379243688216, 0.00000349},
                                  {0.555337735076594, -0.684268285762, 0.86728047}};
    const auto r = ComparaConVarianzasDesiguales(c.varianzas, c.diferencias, 5, 0.05);
    std::vector<double> lambdas;
    for (std::size_t i = 1; i < c.varianzas.size(); ++i)
        lambdas.push_back(std::sqrt(c.varianzas[0] / (c.varianzas[0] + c.varianzas[i])));
    const DistribucionMaximoProducto a16(lambdas);
    EXPECT_NEAR(a16.ValorCritico(0.05, 16), 2.64675564, 3e-3);
    ASSERT_EQ(r.size(), 3u);
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r[i].errorEstandar, esperados[i].errorEstandar, 1e-13);
        ASSERT_TRUE(r[i].t && r[i].pAjustado && r[i].valorCritico && r[i].gl);
        EXPECT_NEAR(*r[i].t, esperados[i].t, 1e-11);
        EXPECT_NEAR(a16.Cola(std::fabs(*r[i].t), 16), esperados[i].pMulticomp, 1e-4);
        EXPECT_GT(*r[i].valorCritico, a16.ValorCritico(0.05, 16));
        EXPECT_LT(*r[i].gl, 16.0);
    }
}

TEST(ComparacionVarianzasDesiguales, ConVarianzasIgualesEsDunnettCon2nMenos2Grados) {
    struct Caso {
        int k, n;
        double varianza, alfa;
    };
    for (const Caso c : {Caso{2, 3, 1.7, 0.05}, Caso{10, 10, 0.04, 0.05}, Caso{4, 2, 9.0, 0.01}}) {
        const std::vector<double> varianzas(c.k + 1, c.varianza);
        std::vector<double> diferencias;
        for (int i = 0; i < c.k; ++i) diferencias.push_back(0.3 * (i - 1) * std::sqrt(c.varianza));
        const auto r = ComparaConVarianzasDesiguales(varianzas, diferencias, c.n, c.alfa);
        const dunnett::DistribucionDunnett dunnett(c.k, 2 * (c.n - 1));
        const double critico = dunnett.ValorCritico(c.alfa);
        for (int i = 0; i < c.k; ++i) {
            SCOPED_TRACE(i);
            const double e = std::sqrt(2 * c.varianza / c.n);
            EXPECT_NEAR(r[i].errorEstandar, e, 1e-14);
            EXPECT_NEAR(*r[i].gl, 2.0 * (c.n - 1), 1e-12);
            // Relative: at 2 df and 1 % the value is near 15, where the two
            // quadratures agree to about 1e-9 of it (1.5e-8 with MinGW's erfc).
            const double tolerancia = 2e-9 * critico;
            EXPECT_NEAR(*r[i].valorCritico, critico, tolerancia);
            EXPECT_NEAR(*r[i].pAjustado, dunnett.Cola(std::fabs(diferencias[i]) / e), 1e-9);
            EXPECT_NEAR(r[i].lic, diferencias[i] - critico * e, tolerancia * e);
            EXPECT_NEAR(r[i].lsc, diferencias[i] + critico * e, tolerancia * e);
        }
    }
}

TEST(ComparacionVarianzasDesiguales, CasosDegenerados) {
    // A constant condition (λ = 1, gl = n − 1), a constant initial column
    // (λ = 0: the comparisons share only S) and two constant columns (an exact
    // difference that takes no part in the others' maximum).
    struct Caso {
        std::vector<double> varianzas, diferencias;
        int n;
        std::vector<double> lambdasActivos;
    };
    const Caso casos[] = {
        {{2, 0, 1, 5}, {0.4, -1.0, 2.0}, 2, {1.0, std::sqrt(2.0 / 3), std::sqrt(2.0 / 7)}},
        {{0, 1, 3, 0}, {0.5, -2.0, 0.25}, 3, {0.0, 0.0}},
        {{0, 0, 0}, {1.5, -0.5}, 4, {}},
    };
    for (const auto& c : casos) {
        const auto r = ComparaConVarianzasDesiguales(c.varianzas, c.diferencias, c.n, 0.05);
        std::size_t activo = 0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE(i);
            const double v0 = c.varianzas[0], vi = c.varianzas[i + 1];
            EXPECT_EQ(r[i].diferencia, c.diferencias[i]);
            EXPECT_DOUBLE_EQ(r[i].errorEstandar, std::sqrt((v0 + vi) / c.n));
            if (v0 + vi == 0) {
                EXPECT_FALSE(r[i].t || r[i].gl || r[i].valorCritico || r[i].pAjustado);
                EXPECT_EQ(r[i].lic, c.diferencias[i]);
                EXPECT_EQ(r[i].lsc, c.diferencias[i]);
                continue;
            }
            const double gl = (c.n - 1) * (v0 + vi) * (v0 + vi) / (v0 * v0 + vi * vi);
            EXPECT_DOUBLE_EQ(*r[i].gl, gl);
            const DistribucionMaximoProducto d(c.lambdasActivos);
            EXPECT_NEAR(*r[i].valorCritico, d.ValorCritico(0.05, gl), 1e-12);
            EXPECT_NEAR(*r[i].pAjustado, d.Cola(std::fabs(*r[i].t), gl), 1e-15);
            ++activo;
        }
        EXPECT_EQ(activo, c.lambdasActivos.size());
    }
}

TEST(ComparacionVarianzasDesiguales, ElPAjustadoDecreceConLaDiferencia) {
    const std::vector<double> varianzas = {1.0, 0.2, 4.0};
    double anterior = 1.1;
    for (double d = 0; d < 30; d += 0.37) {
        const auto r = ComparaConVarianzasDesiguales(varianzas, {d, -d}, 4, 0.05);
        EXPECT_LT(*r[0].pAjustado, anterior) << d;
        EXPECT_EQ(*r[1].pAjustado, *ComparaConVarianzasDesiguales(varianzas, {-d, d}, 4, 0.05)[1].pAjustado);
        anterior = *r[0].pAjustado;
    }
}

TEST(ComparacionVarianzasDesiguales, RechazaArgumentosNoValidos) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        std::vector<double> varianzas, diferencias;
        int n;
        double alfa;
    };
    const Caso casos[] = {
        {{1, 1}, {0.5, 0.5}, 3, 0.05},     // sizes that do not match
        {{1}, {}, 3, 0.05},                // no comparison
        {std::vector<double>(22, 1.0), std::vector<double>(21, 0.0), 3, 0.05},
        {{1, 1}, {0.5}, 1, 0.05},          // one replicate
        {{1, -1}, {0.5}, 3, 0.05},
        {{inf, 1}, {0.5}, 3, 0.05},
        {{1, nan}, {0.5}, 3, 0.05},
        {{1, 1}, {inf}, 3, 0.05},
        {{1, 1}, {nan}, 3, 0.05},
        {{1, 1}, {0.5}, 3, 0.0},
        {{1, 1}, {0.5}, 3, 1.0},
        {{1, 1}, {0.5}, 3, nan},
    };
    for (const auto& c : casos)
        EXPECT_THROW(ComparaConVarianzasDesiguales(c.varianzas, c.diferencias, c.n, c.alfa), std::invalid_argument)
            << c.varianzas.size() << " " << c.n << " " << c.alfa;
}

}  // namespace
