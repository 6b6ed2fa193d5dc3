#pragma once
// The distribution of Dunnett's two-sided many-to-one statistic with equal
// group sizes (correlation 1/2), computed by deterministic quadrature.
//
// With k comparisons and ν error degrees of freedom,
//   P(d) = ∫₀^∞ g_ν(s) ∫ φ(z) [Φ(z + √2·d·s) − Φ(z − √2·d·s)]^k dz ds,
// g_ν the density of S = sqrt(χ²_ν/ν). The critical value c(k, ν) at 5 % is the
// d with P(d) = 0.95; the adjusted p-value of a standardized difference d is
// 1 − P(d).
//
// How it is computed. The inner integral depends only on k and t = √2·d·s; its
// complement G_k(t) = 1 − ∫ φ(z)[…]^k dz is integrated once per k by adaptive
// Gauss–Kronrod (Boost.Math) on a Chebyshev grid of t and kept as piecewise
// Chebyshev series. The outer integral, in u = ln s, has a smooth integrand
// that decays on both sides, so the trapezoidal rule on a fixed grid converges
// exponentially; its nodes and weights are kept once per ν. The results agree
// with a nested adaptive quadrature of the formula above to about 1e-12.
#include <memory>

namespace dunnett {

// Smallest and largest k and ν accepted.
inline constexpr int kMinComparaciones = 1;
inline constexpr int kMaxComparaciones = 20;
inline constexpr int kMinGrados = 1;
inline constexpr int kMaxGrados = 100000;

class DistribucionDunnett {
public:
    // Throws std::invalid_argument outside the ranges above.
    DistribucionDunnett(int k, int gl);

    int Comparaciones() const { return k_; }
    int Grados() const { return gl_; }

    // 1 − P(d) for d ≥ 0: the adjusted p-value of a standardized difference.
    // d = +infinity gives 0.
    double Cola(double d) const;
    double Probabilidad(double d) const { return 1.0 - Cola(d); }

    // The two-sided critical value at level `alfa` (0 < alfa < 1): Cola(c) = alfa.
    double ValorCritico(double alfa) const;

private:
    struct Interna;
    struct Nodos;
    int k_, gl_;
    std::shared_ptr<const Interna> interna_;
    std::shared_ptr<const Nodos> nodos_;
};

// c(k, ν) at 5 %, kept once computed for each (k, ν).
double ValorCritico5(int k, int gl);

// The same quantity by nested adaptive quadrature of the defining formula,
// without the tables above: slow (a tenth of a second and more), kept to check
// the fast path.
double ProbabilidadDirecta(int k, int gl, double d);

}  // namespace dunnett
