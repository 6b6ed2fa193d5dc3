#include "analysis/DistribucionDunnett.h"
#include "analysis/DistribucionMaximoProducto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// λ_i = √(s²₀/(s²₀ + s²ᵢ)) for a column's variances.
std::vector<double> Lambdas(const std::vector<double>& varianzas) {
    std::vector<double> l;
    for (std::size_t i = 1; i < varianzas.size(); ++i)
        l.push_back(std::sqrt(varianzas[0] / (varianzas[0] + varianzas[i])));
    return l;
}

// From scripts/referencias/varianzas_desiguales_mvtnorm.R (R's mvtnorm,
// qmvt/pmvt with tail = "both.tails" and the product correlation matrix;
// GenzBretz(maxpts = 5e5, abseps = 1e-6)). With two comparisons and with the
// identity matrix mvtnorm integrates exactly (its error estimate is 1e-15);
// otherwise the estimate is below 5e-6. qmvt's root is kept only to uniroot's
// tolerance, .Machine$double.eps^0.25 = 1.2e-4.
struct CasoMvtnorm {
    std::vector<double> varianzas;
    int gl;
    double critico, toleranciaCritico;
    std::vector<std::pair<double, double>> colas;  // |t|, P(max |T| ≥ |t|)
    double toleranciaCola;
};

const CasoMvtnorm kCasosMvtnorm[] = {
    {{1, 4, 1}, 4, 3.35467939, 1.5e-4, {{1.5, 0.3395390603}, {2.5, 0.1152483648}, {4, 0.0285663365}}, 2e-9},
    {{1, 100, 4, 0.25}, 12, 2.73221753, 1.5e-4, {{2.2, 0.1271799509}, {3, 0.0308183863}}, 1.5e-5},
    {{2, 0, 1, 5}, 3, 4.14054290, 1.5e-4, {{3, 0.1106227577}, {6, 0.0183478813}}, 1.5e-5},
    {{0, 1, 3}, 2, 5.57149839, 1.5e-4, {{4, 0.0925178737}}, 2e-9},
};

TEST(DistribucionMaximoProducto, CoincideConMvtnormEnGradosEnteros) {
    for (const auto& caso : kCasosMvtnorm) {
        const DistribucionMaximoProducto d(Lambdas(caso.varianzas));
        SCOPED_TRACE(caso.gl);
        EXPECT_NEAR(d.ValorCritico(0.05, caso.gl), caso.critico, caso.toleranciaCritico);
        for (const auto& [t, p] : caso.colas) EXPECT_NEAR(d.Cola(t, caso.gl), p, caso.toleranciaCola) << t;
    }
}

TEST(DistribucionMaximoProducto, ConVarianzasIgualesEsLaDeDunnett) {
    // Equal variances give λ = √½ for every comparison (correlation ½) and
    // Satterthwaite's 2(n − 1) degrees of freedom: Dunnett's distribution.
    struct Caso {
        int k, n;
        double alfa;
    };
    for (const Caso c : {Caso{2, 3, 0.05}, Caso{10, 10, 0.05}, Caso{3, 2, 0.01}, Caso{5, 6, 0.2}}) {
        const int gl = 2 * (c.n - 1);
        const DistribucionMaximoProducto d(std::vector<double>(c.k, std::sqrt(0.5)));
        const dunnett::DistribucionDunnett referencia(c.k, gl);
        SCOPED_TRACE(c.k);
        EXPECT_NEAR(d.ValorCritico(c.alfa, gl), referencia.ValorCritico(c.alfa), 1e-8);
        for (double t : {0.7, 2.0, 3.5, 6.0}) EXPECT_NEAR(d.Cola(t, gl), referencia.Cola(t), 1e-9) << t;
        // Far in the tail the relative accuracy is kept.
        const double p = referencia.Cola(9.0);
        EXPECT_NEAR(d.Cola(9.0, gl) / p, 1.0, 1e-6);
    }
}

TEST(DistribucionMaximoProducto, CoincideConLaCuadraturaAdaptativaDeLaFormula) {
    // Steep brackets (λ near 1), λ = 1 and λ = 0, non-integer degrees of freedom,
    // and the normal.
    struct Caso {
        std::vector<double> lambdas;
        double gl, c;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Caso casos[] = {
        {{0.99, 0.95, 0.2}, 2.5, 3.0},
        {{1.0, 0.8164965809, 0.5345224838}, 1.8, 7.0},
        {{0.0, 0.0, 0.3}, 9.3, 6.0},
        {{0.9999, 0.3}, inf, 5.5},
        {{0.7, 0.6, 0.8, 0.65}, 13.7, 0.8},
    };
    for (const auto& c : casos) {
        const DistribucionMaximoProducto d(c.lambdas);
        const double referencia = ColaMaximoProductoDirecta(c.lambdas, c.c, c.gl);
        EXPECT_NEAR(d.Cola(c.c, c.gl) / referencia, 1.0, 1e-7) << c.gl << " " << c.c;
    }
}

TEST(DistribucionMaximoProducto, LaColaDecreceYElValorCriticoLaDevuelve) {
    const DistribucionMaximoProducto d({1.0, 0.3, 0.9, 0.0, 0.6});
    for (double gl : {1.0, 2.7, 17.5, std::numeric_limits<double>::infinity()}) {
        double anterior = 1.0;
        for (double c = 0.05; c < 40; c *= 1.3) {
            const double q = d.Cola(c, gl);
            EXPECT_LT(q, anterior) << gl << " " << c;
            anterior = q;
        }
        for (double alfa : {0.2, 0.05, 1e-4}) {
            const double c = d.ValorCritico(alfa, gl);
            EXPECT_NEAR(d.Cola(c, gl) / alfa, 1.0, 1e-10) << gl << " " << alfa;
        }
    }
}

TEST(DistribucionMaximoProducto, RechazaArgumentosFueraDeDominio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const auto& lambdas : std::vector<std::vector<double>>{
             {}, std::vector<double>(21, 0.5), {0.5, 1.0000001}, {-0.1}, {nan}})
        EXPECT_THROW(DistribucionMaximoProducto{lambdas}, std::invalid_argument) << lambdas.size();
    const DistribucionMaximoProducto d({0.5, 0.5});
    EXPECT_THROW(d.Cola(2.0, 0.0), std::invalid_argument);
    EXPECT_THROW(d.Cola(2.0, -1.0), std::invalid_argument);
    EXPECT_THROW(d.Cola(nan, 3.0), std::invalid_argument);
    EXPECT_THROW(d.Cola(2.0, nan), std::invalid_argument);
    for (double alfa : {0.0, 1.0, -0.5, nan}) EXPECT_THROW(d.ValorCritico(alfa, 3.0), std::invalid_argument);
}

}  // namespace
