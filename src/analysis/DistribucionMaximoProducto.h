#pragma once
// The law of max_j |T_j| for a multivariate t whose correlation has product
// form, corr(T_i, T_j) = λ_i·λ_j, with real (not necessarily integer) degrees
// of freedom ν, or the multivariate normal (ν = +infinity).
//
// With Z₀, E_j independent standard normals and S = √(χ²_ν/ν) independent of
// them, T_j = (λ_j·Z₀ + σ_j·E_j)/S, σ_j = √(1 − λ_j²), so that
//   P(max |T_j| ≤ c) = ∫ g_ν(s) H(c·s) ds,
//   H(x) = ∫ φ(z) Π_j [Φ((x − λ_j z)/σ_j) − Φ((−x − λ_j z)/σ_j)] dz,
// g_ν the density of S. For λ_j = 1 (σ_j = 0) the bracket is the indicator of
// |z| < x; λ_j = 0 makes comparison j independent of the others given S.
//
// How it is computed. The inner complement G(x) = 1 − H(x) depends only on
// the λ's: it is integrated by Gauss–Legendre on pieces of z (split where a
// steep bracket switches) at the nodes of a few Chebyshev series of ln G(x),
// once per object. ln G keeps G's relative accuracy far into the tail; beyond
// the table, G(x) follows the normal tail from its last value. The outer
// integral, in u = ln s, is the trapezoidal rule (exponentially convergent for
// this smooth, two-sided decaying integrand). The tail probability is summed
// directly, never as 1 − P, so that small p-values keep their digits.
#include <vector>

class DistribucionMaximoProducto {
public:
    // Up to this many comparisons.
    static constexpr int kMaxComparaciones = 20;

    // `lambdas` in [0, 1], 1 to kMaxComparaciones of them. Throws
    // std::invalid_argument otherwise.
    explicit DistribucionMaximoProducto(std::vector<double> lambdas);

    int Comparaciones() const { return static_cast<int>(lambdas_.size()); }

    // P(max |T_j| ≥ c) with `gl` degrees of freedom (gl > 0, or +infinity for
    // the normal). c ≤ 0 gives 1 and c = +infinity gives 0. Throws
    // std::invalid_argument for a NaN c or a gl that is not positive.
    double Cola(double c, double gl) const;

    // The two-sided critical value: Cola(c, gl) = alfa, 0 < alfa < 1.
    double ValorCritico(double alfa, double gl) const;

    // G(x) = P(max |λ_j Z₀ + σ_j E_j| ≥ x), the normal case, from the table.
    double ColaNormal(double x) const;

private:
    // ln Q(c) and its derivative in c, for the critical value's Newton steps.
    void LogColaYDerivada(double c, double gl, double& logQ, double& derivada) const;

    std::vector<double> lambdas_;
    std::vector<double> sigmas_;
    std::vector<std::vector<double>> tramos_;  // Chebyshev coefficients of ln G per piece
};

// The same tail probability by nested adaptive quadrature of the defining
// formula, without the table: slow (tenths of a second), kept to check the
// fast path.
double ColaMaximoProductoDirecta(const std::vector<double>& lambdas, double c, double gl);
