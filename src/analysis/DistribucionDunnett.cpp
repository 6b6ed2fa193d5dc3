#include "analysis/DistribucionDunnett.h"

#include "analysis/SerieChebyshev.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>
#include <boost/math/tools/roots.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dunnett {

namespace {

constexpr double kRaiz2 = 1.41421356237309504880;
constexpr double kPi = 3.14159265358979323846;

// Beyond this t, G_k(t) < 1e-40 for every k accepted: it is taken as 0.
constexpr double kTMaximo = 14.0;
constexpr double kAnchoTramo = 0.5;
constexpr int kTramos = static_cast<int>(kTMaximo / kAnchoTramo);
constexpr int kGrado = 25;  // Chebyshev nodes per piece

// Upper tail of the standard normal distribution.
double ColaNormal(double x) { return 0.5 * std::erfc(x / kRaiz2); }

// G_k(t) = 1 − ∫ φ(z) [Φ(z + t) − Φ(z − t)]^k dz, by adaptive Gauss–Kronrod.
// The integrand is even in z. The bracket is 1 − e with e = Φc(z + t) + Φc(t − z),
// and 1 − (1 − e)^k is formed as −expm1(k·log1p(−e)) so that it keeps its
// digits when e is small.
double ComplementoInterior(int k, double t) {
    const double normaliza = 1.0 / std::sqrt(2.0 * kPi);
    auto f = [k, t, normaliza](double z) {
        const double e = ColaNormal(z + t) + ColaNormal(t - z);
        const double h = e >= 1.0 ? 1.0 : -std::expm1(k * std::log1p(-e));
        return normaliza * std::exp(-0.5 * z * z) * h;
    };
    // Non-adaptive 61-point Gauss–Kronrod on pieces of width 3: the integrand
    // is analytic and varies on a scale of 1, so each piece is exact to the
    // last bits. Beyond z = 12 the integral adds less than Φc(12) < 1e-32.
    using GK = boost::math::quadrature::gauss_kronrod<double, 61>;
    double total = 0;
    for (double a = 0; a < 12.0; a += 3.0)
        total += GK::integrate(f, a, a + 3.0, 0);
    return 2.0 * total;
}

}  // namespace

// G_k on [0, kTMaximo] as piecewise Chebyshev series.
struct DistribucionDunnett::Interna {
    int k;
    std::vector<std::array<double, kGrado>> coeficientes;  // one per piece

    explicit Interna(int kk) : k(kk), coeficientes(kTramos) {
        std::array<double, kGrado> valores{};
        for (int p = 0; p < kTramos; ++p) {
            const double centro = (p + 0.5) * kAnchoTramo;
            const double medio = 0.5 * kAnchoTramo;
            for (int i = 0; i < kGrado; ++i) {
                const double x = std::cos(kPi * (i + 0.5) / kGrado);
                valores[i] = ComplementoInterior(k, centro + medio * x);
            }
            for (int j = 0; j < kGrado; ++j) {
                double s = 0;
                for (int i = 0; i < kGrado; ++i)
                    s += valores[i] * std::cos(kPi * j * (i + 0.5) / kGrado);
                coeficientes[p][j] = 2.0 * s / kGrado;
            }
        }
    }

    double G(double t) const {
        if (t <= 0) return 1.0;
        if (t >= kTMaximo) return 0.0;
        int p = static_cast<int>(t / kAnchoTramo);
        if (p >= kTramos) p = kTramos - 1;
        const double x = (t - (p + 0.5) * kAnchoTramo) / (0.5 * kAnchoTramo);
        return SerieChebyshev(coeficientes[p].data(), kGrado, x);
    }
};

// The trapezoidal rule in u = ln s for the density of S = sqrt(χ²_ν/ν): the
// nodes s_j = e^{u_j} and the weights h·f_U(u_j), increasing in s.
struct DistribucionDunnett::Nodos {
    std::vector<double> s;
    std::vector<double> peso;

    explicit Nodos(int gl) {
        const double a = 0.5 * gl;
        // Standard deviation of U = ½·ln(χ²_ν/ν): sqrt(ψ'(ν/2))/2. A step of half
        // of it (and no more than 0.1, for the shape of G) leaves a quadrature
        // error far below 1e-15.
        const double sigma = 0.5 * std::sqrt(boost::math::trigamma(a));
        const double h = std::min(0.1, 0.5 * sigma);
        const boost::math::chi_squared_distribution<double> chi(gl);
        const double xBajo = boost::math::quantile(chi, 1e-18);
        const double xAlto = boost::math::quantile(boost::math::complement(chi, 1e-18));
        const double uBajo = 0.5 * std::log(xBajo / gl);
        const double uAlto = 0.5 * std::log(xAlto / gl);
        const double constante = -boost::math::lgamma(a) + std::log(2.0) + a * std::log(a);
        const auto primero = static_cast<std::int64_t>(std::floor(uBajo / h));
        const auto ultimo = static_cast<std::int64_t>(std::ceil(uAlto / h));
        for (std::int64_t j = primero; j <= ultimo; ++j) {
            const double u = static_cast<double>(j) * h;
            const double logf = constante + 2.0 * a * u - a * std::exp(2.0 * u);
            s.push_back(std::exp(u));
            peso.push_back(h * std::exp(logf));
        }
    }
};

namespace {

std::mutex cerrojo;

}  // namespace

DistribucionDunnett::DistribucionDunnett(int k, int gl) : k_(k), gl_(gl) {
    if (k < kMinComparaciones || k > kMaxComparaciones)
        throw std::invalid_argument("dunnett: k fuera de intervalo");
    if (gl < kMinGrados || gl > kMaxGrados)
        throw std::invalid_argument("dunnett: grados de libertad fuera de intervalo");
    std::lock_guard<std::mutex> guarda(cerrojo);
    static std::map<int, std::shared_ptr<const Interna>> internas;
    static std::map<int, std::shared_ptr<const Nodos>> nodos;
    auto& i = internas[k];
    if (!i) i = std::make_shared<const Interna>(k);
    auto& n = nodos[gl];
    if (!n) n = std::make_shared<const Nodos>(gl);
    interna_ = i;
    nodos_ = n;
}

double DistribucionDunnett::Cola(double d) const {
    if (std::isnan(d)) throw std::invalid_argument("dunnett: d no es un número");
    if (d <= 0) return 1.0;
    if (std::isinf(d)) return 0.0;
    const double escala = kRaiz2 * d;
    const auto& s = nodos_->s;
    const auto& w = nodos_->peso;
    double suma = 0;
    for (std::size_t j = 0; j < s.size(); ++j) {
        const double t = escala * s[j];
        if (t >= kTMaximo) break;
        suma += w[j] * interna_->G(t);
    }
    return std::min(1.0, std::max(0.0, suma));
}

double DistribucionDunnett::ValorCritico(double alfa) const {
    if (!(alfa > 0 && alfa < 1)) throw std::invalid_argument("dunnett: alfa fuera de (0, 1)");
    auto f = [this, alfa](double d) { return Cola(d) - alfa; };
    double bajo = 0, alto = 1;
    double fBajo = f(bajo), fAlto = f(alto);
    while (fAlto > 0) {
        bajo = alto;
        fBajo = fAlto;
        alto *= 2;
        fAlto = f(alto);
        if (alto > 1e12) throw std::domain_error("dunnett: sin valor crítico");
    }
    std::uintmax_t iteraciones = 200;
    const auto raiz = boost::math::tools::toms748_solve(
        f, bajo, alto, fBajo, fAlto, boost::math::tools::eps_tolerance<double>(50), iteraciones);
    return 0.5 * (raiz.first + raiz.second);
}

double ValorCritico5(int k, int gl) {
    static std::map<std::pair<int, int>, double> valores;
    static std::mutex cerrojoValores;
    {
        std::lock_guard<std::mutex> guarda(cerrojoValores);
        const auto it = valores.find({k, gl});
        if (it != valores.end()) return it->second;
    }
    const double c = DistribucionDunnett(k, gl).ValorCritico(0.05);
    std::lock_guard<std::mutex> guarda(cerrojoValores);
    valores[{k, gl}] = c;
    return c;
}

double ProbabilidadDirecta(int k, int gl, double d) {
    if (k < kMinComparaciones || k > kMaxComparaciones || gl < kMinGrados || gl > kMaxGrados)
        throw std::invalid_argument("dunnett: k o grados de libertad fuera de intervalo");
    if (d <= 0) return 0.0;
    const boost::math::normal_distribution<double> normal;
    const boost::math::chi_squared_distribution<double> chi(gl);
    using GK = boost::math::quadrature::gauss_kronrod<double, 31>;
    auto interior = [&](double t) {
        auto f = [&](double z) {
            const double b = boost::math::cdf(normal, z + t) - boost::math::cdf(normal, z - t);
            return boost::math::pdf(normal, z) * std::pow(b, k);
        };
        const double inf = std::numeric_limits<double>::infinity();
        return GK::integrate(f, -inf, inf, 10, 1e-11);
    };
    auto exterior = [&](double s) {
        if (s <= 0) return 0.0;
        const double x = gl * s * s;
        const double densidad = boost::math::pdf(chi, x) * 2.0 * gl * s;
        if (densidad == 0) return 0.0;
        return densidad * interior(kRaiz2 * d * s);
    };
    return GK::integrate(exterior, 0.0, std::numeric_limits<double>::infinity(), 10, 1e-10);
}

}  // namespace dunnett
