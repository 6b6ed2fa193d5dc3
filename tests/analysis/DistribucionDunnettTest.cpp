#include "analysis/DistribucionDunnett.h"
#include "analysis/TablaDunnett.h"

#include <gtest/gtest.h>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <stdexcept>

namespace {

// The degrees of freedom of Dunnett's published table: 5 to 20, 24, 30, 40, 60, 120.
int GradosTabulados(int gl) {
    const int columnas[] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 30, 40, 60, 120};
    int r = 0;
    for (int c : columnas)
        if (c <= gl) r = c;
    return r;
}

TEST(DistribucionDunnett, ValorCriticoDeDosComparacionesConSeisGrados) {
    // Published to six decimals: c(2, 6) = 2.862750.
    EXPECT_NEAR(dunnett::ValorCritico5(2, 6), 2.862750, 5e-7);
}

TEST(DistribucionDunnett, ConUnaComparacionEsLaTDeStudent) {
    // With k = 1 the statistic is Student's t: an exact reference for the whole
    // quadrature (inner integral, outer nodes and root).
    for (int gl : {1, 2, 3, 6, 30, 99, 1000}) {
        const dunnett::DistribucionDunnett d(1, gl);
        const boost::math::students_t_distribution<double> t(gl);
        for (double x = 0.05; x < 60; x *= 1.7)
            EXPECT_NEAR(d.Cola(x), 2 * boost::math::cdf(boost::math::complement(t, x)), 1e-12)
                << "gl=" << gl << " d=" << x;
        EXPECT_NEAR(d.ValorCritico(0.05), boost::math::quantile(boost::math::complement(t, 0.025)), 1e-10)
            << "gl=" << gl;
    }
}

TEST(DistribucionDunnett, CoincideConLaCuadraturaAnidadaDeLaFormula) {
    // The slow path integrates the defining double integral directly.
    const dunnett::DistribucionDunnett d(5, 12);
    EXPECT_NEAR(d.Probabilidad(2.5), dunnett::ProbabilidadDirecta(5, 12, 2.5), 1e-9);
}

TEST(DistribucionDunnett, ReproduceLaTablaRedondeadaADosDecimales) {
    int fronteras = 0;
    for (int k = 2; k <= 10; ++k)
        for (int n = 3; n <= 9; ++n) {
            const int gl = (k + 1) * (n - 1);
            const double tabla = ValorTablaDunnett(k, n).value();
            const double c = dunnett::ValorCritico5(k, GradosTabulados(gl));
            const double centesimas = c * 100;
            const double aFrontera = std::fabs(centesimas - std::floor(centesimas) - 0.5) / 100;
            if (aFrontera < 1e-4) {
                // The printed table rounded values computed to fewer digits: a
                // value this close to a boundary may have gone either way.
                ++fronteras;
                EXPECT_NEAR(c, tabla, 0.005 + 1e-4) << "k=" << k << " n=" << n;
            } else {
                EXPECT_DOUBLE_EQ(std::round(centesimas) / 100, tabla)
                    << "k=" << k << " n=" << n << " c=" << c;
            }
        }
    // c(10, 40) = 2.8449987…, printed as 2.85; it serves the cells n = 5 and 6 of k = 10.
    EXPECT_EQ(fronteras, 2);
    EXPECT_NEAR(dunnett::ValorCritico5(10, 40), 2.8449987, 1e-7);
}

TEST(DistribucionDunnett, LaColaEnElValorCriticoEsElNivel) {
    for (int k : {2, 6, 10})
        for (int gl : {3, 11, 30, 99}) {
            const dunnett::DistribucionDunnett d(k, gl);
            const double c = dunnett::ValorCritico5(k, gl);
            EXPECT_NEAR(d.Cola(c), 0.05, 1e-13) << "k=" << k << " gl=" << gl;
            EXPECT_DOUBLE_EQ(c, d.ValorCritico(0.05));
            // More comparisons need a larger value; more degrees of freedom a smaller one.
            if (k < 10) {
                EXPECT_LT(c, dunnett::ValorCritico5(k + 1, gl));
            }
            if (gl < 99) {
                EXPECT_GT(c, dunnett::ValorCritico5(k, gl + 1));
            }
        }
}

TEST(DistribucionDunnett, ColaEnLosExtremos) {
    const dunnett::DistribucionDunnett d(4, 15);
    EXPECT_EQ(d.Cola(0), 1.0);
    EXPECT_EQ(d.Cola(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_GT(d.Cola(1e-3), 0.999);
    EXPECT_LT(d.Cola(50), 1e-9);
    EXPECT_GE(d.Cola(1e6), 0.0);
    double anterior = 1.0;
    for (double x = 0.01; x < 40; x *= 1.2) {
        EXPECT_LE(d.Cola(x), anterior) << x;
        anterior = d.Cola(x);
    }
    EXPECT_THROW(d.Cola(std::nan("")), std::invalid_argument);
}

TEST(DistribucionDunnett, RechazaArgumentosFueraDeIntervalo) {
    EXPECT_THROW(dunnett::DistribucionDunnett(0, 10), std::invalid_argument);
    EXPECT_THROW(dunnett::DistribucionDunnett(21, 10), std::invalid_argument);
    EXPECT_THROW(dunnett::DistribucionDunnett(2, 0), std::invalid_argument);
    EXPECT_THROW(dunnett::DistribucionDunnett(2, 10).ValorCritico(0), std::invalid_argument);
    EXPECT_THROW(dunnett::DistribucionDunnett(2, 10).ValorCritico(1), std::invalid_argument);
}

}  // namespace
