#include "analysis/DistribucionMaximoProducto.h"

#include "analysis/SerieChebyshev.h"

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/special_functions/trigamma.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr double kRaiz2 = 1.41421356237309504880;
constexpr double kPi = 3.14159265358979323846;
constexpr double kInfinito = std::numeric_limits<double>::infinity();

// The pieces of x on which ln G is kept as a Chebyshev series, and the
// number of nodes of each. Beyond the last end G follows the normal tail.
constexpr std::array<double, 6> kCortes = {0.0, 0.4, 1.5, 3.5, 6.0, 10.0};
constexpr int kGrado = 14;
constexpr double kXMaximo = kCortes.back();

// A bracket whose switch in z is narrower than this (σ/λ) gets its own pieces.
constexpr double kEscalaEmpinada = 0.5;
// Half-width, in units of σ/λ, of the pieces around such a switch.
constexpr double kSemiancho = 6.0;
// Longest piece of z for the Gauss–Legendre rule.
constexpr double kAnchoZ = 1.0;
using ReglaZ = boost::math::quadrature::gauss<double, 10>;

double ColaGauss(double x) { return 0.5 * std::erfc(x / kRaiz2); }
double DensidadGauss(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * kPi); }

// 1 − Π_j [Φ((x − λ_j z)/σ_j) − Φ((−x − λ_j z)/σ_j)] for z ≥ 0, built up as
// q ← q + e_j·(1 − q) from the brackets' complements e_j, which keeps the
// relative accuracy of a small result.
double ComplementoProducto(const std::vector<double>& lambdas, const std::vector<double>& sigmas, double x,
                           double z) {
    double q = 0;
    for (std::size_t j = 0; j < lambdas.size(); ++j) {
        const double l = lambdas[j], s = sigmas[j];
        double e;
        if (s == 0) {
            e = l * z >= x ? 1.0 : 0.0;
        } else {
            const double arriba = (x - l * z) / s, abajo = (x + l * z) / s;
            e = ColaGauss(arriba) + (abajo < 40 ? ColaGauss(abajo) : 0.0);
        }
        q += e * (1.0 - q);
        if (q >= 1.0) return 1.0;
    }
    return q;
}

// G(x) = 2 ∫₀^∞ φ(z)·ComplementoProducto(z) dz by Gauss–Legendre on pieces.
double ComplementoInterior(const std::vector<double>& lambdas, const std::vector<double>& sigmas, double x) {
    if (x <= 0) return 1.0;
    // Beyond this z, φ adds less than e^-40 of G(x) ≥ 2Φc(x).
    const double zFin = std::sqrt(x * x + 80.0);
    std::vector<double> cortes = {0.0, zFin};
    for (std::size_t j = 0; j < lambdas.size(); ++j) {
        if (lambdas[j] == 0) continue;
        const double p = x / lambdas[j], escala = sigmas[j] / lambdas[j];
        if (p >= zFin || escala >= kEscalaEmpinada) continue;
        cortes.push_back(p);
        if (escala > 0) {
            cortes.push_back(std::max(0.0, p - kSemiancho * escala));
            cortes.push_back(std::min(zFin, p + kSemiancho * escala));
        }
    }
    std::sort(cortes.begin(), cortes.end());
    auto f = [&](double z) { return DensidadGauss(z) * ComplementoProducto(lambdas, sigmas, x, z); };
    double total = 0;
    for (std::size_t i = 0; i + 1 < cortes.size(); ++i) {
        const double a = cortes[i], b = cortes[i + 1];
        if (b <= a) continue;
        const int partes = static_cast<int>(std::ceil((b - a) / kAnchoZ));
        const double paso = (b - a) / partes;
        for (int p = 0; p < partes; ++p) total += ReglaZ::integrate(f, a + p * paso, a + (p + 1) * paso);
    }
    return std::min(1.0, 2.0 * total);
}

// The trapezoidal rule in u = ln s for the density of S = √(χ²_ν/ν):
// f(u) = exp(k + 2a·u − a·e^{2u}), a = ν/2. Calls term(s, weight) from the mode
// outwards, first rightwards then leftwards, until the weights left are
// negligible against the running sum that term returns.
template <typename Termino>
void RecorreNodos(double gl, Termino termino) {
    const double a = 0.5 * gl;
    const double sigma = 0.5 * std::sqrt(boost::math::trigamma(a));
    const double h = std::min(0.1, 0.5 * sigma);
    const double constante = -boost::math::lgamma(a) + std::log(2.0) + a * std::log(a);
    auto logf = [&](double u) { return constante + 2.0 * a * u - a * std::exp(2.0 * u); };
    double suma = 0;
    for (int j = 0;; ++j) {
        const double u = j * h;
        const double lf = logf(u);
        const double peso = h * std::exp(lf);
        const double t = termino(std::exp(u), peso);
        suma += t;
        if (lf < -60 || t <= 1e-19 * suma) break;
    }
    for (int j = -1;; --j) {
        const double u = j * h;
        const double lf = logf(u);
        const double peso = h * std::exp(lf);
        suma += termino(std::exp(u), peso);
        if (peso <= 1e-19 * suma || lf < -700) break;
    }
}

}  // namespace

DistribucionMaximoProducto::DistribucionMaximoProducto(std::vector<double> lambdas) : lambdas_(std::move(lambdas)) {
    if (lambdas_.empty() || static_cast<int>(lambdas_.size()) > kMaxComparaciones)
        throw std::invalid_argument("máximo producto: número de comparaciones fuera de intervalo");
    for (const double l : lambdas_) {
        if (!(l >= 0 && l <= 1)) throw std::invalid_argument("máximo producto: λ fuera de [0, 1]");
        sigmas_.push_back(std::sqrt((1.0 - l) * (1.0 + l)));
    }
    std::array<double, kGrado> valores{};
    for (std::size_t p = 0; p + 1 < kCortes.size(); ++p) {
        const double centro = 0.5 * (kCortes[p] + kCortes[p + 1]);
        const double medio = 0.5 * (kCortes[p + 1] - kCortes[p]);
        for (int i = 0; i < kGrado; ++i) {
            const double x = centro + medio * std::cos(kPi * (i + 0.5) / kGrado);
            valores[i] = std::log(ComplementoInterior(lambdas_, sigmas_, x));
        }
        // Coefficients of ln G, then those of its derivative in x.
        std::vector<double> c(2 * kGrado, 0.0);
        for (int j = 0; j < kGrado; ++j) {
            double s = 0;
            for (int i = 0; i < kGrado; ++i) s += valores[i] * std::cos(kPi * j * (i + 0.5) / kGrado);
            c[j] = 2.0 * s / kGrado;
        }
        double* d = c.data() + kGrado;
        for (int j = kGrado - 1; j >= 1; --j)
            d[j - 1] = (j + 1 < kGrado ? d[j + 1] : 0.0) + 2.0 * j * c[j] / medio;
        tramos_.push_back(std::move(c));
    }
}

namespace {

// ln G(x) and its derivative from the pieces; beyond them, the normal tail.
std::pair<double, double> LogG(const std::vector<std::vector<double>>& tramos, double x) {
    if (x <= 0) return {0.0, 0.0};
    if (x >= kXMaximo) {
        const auto final = LogG(tramos, std::nextafter(kXMaximo, 0.0));
        const double cola = ColaGauss(x);
        if (cola == 0) return {-kInfinito, -kInfinito};
        return {final.first + std::log(cola / ColaGauss(kXMaximo)), -DensidadGauss(x) / cola};
    }
    std::size_t p = 0;
    while (x >= kCortes[p + 1]) ++p;
    const double centro = 0.5 * (kCortes[p] + kCortes[p + 1]);
    const double medio = 0.5 * (kCortes[p + 1] - kCortes[p]);
    const double t = (x - centro) / medio;
    const double* c = tramos[p].data();
    return {std::min(0.0, SerieChebyshev(c, kGrado, t)), SerieChebyshev(c + kGrado, kGrado, t)};
}

double GradosValidos(double gl) {
    if (!(gl > 0)) throw std::invalid_argument("máximo producto: grados de libertad no positivos");
    return gl;
}

}  // namespace

double DistribucionMaximoProducto::ColaNormal(double x) const {
    if (std::isnan(x)) throw std::invalid_argument("máximo producto: x no es un número");
    return std::exp(LogG(tramos_, x).first);
}

double DistribucionMaximoProducto::Cola(double c, double gl) const {
    GradosValidos(gl);
    if (std::isnan(c)) throw std::invalid_argument("máximo producto: c no es un número");
    if (c <= 0) return 1.0;
    if (std::isinf(c)) return 0.0;
    if (std::isinf(gl)) return ColaNormal(c);
    double suma = 0;
    RecorreNodos(gl, [&](double s, double peso) {
        const double t = peso * std::exp(LogG(tramos_, c * s).first);
        suma += t;
        return t;
    });
    return std::min(1.0, suma);
}

void DistribucionMaximoProducto::LogColaYDerivada(double c, double gl, double& logQ, double& derivada) const {
    if (std::isinf(gl)) {
        const auto [l, d] = LogG(tramos_, c);
        logQ = l;
        derivada = d;
        return;
    }
    double q = 0, dq = 0;
    RecorreNodos(gl, [&](double s, double peso) {
        const auto [l, d] = LogG(tramos_, c * s);
        const double t = peso * std::exp(l);
        q += t;
        dq += t * s * d;
        return t;
    });
    logQ = std::log(q);
    derivada = dq / q;
}

double DistribucionMaximoProducto::ValorCritico(double alfa, double gl) const {
    GradosValidos(gl);
    if (!(alfa > 0 && alfa < 1)) throw std::invalid_argument("máximo producto: alfa fuera de (0, 1)");
    const double objetivo = std::log(alfa);
    // Newton's method on ln Q(c) − ln alfa, kept inside the bracket found so far.
    double bajo = 0, alto = kInfinito, c = 2.0;
    for (int i = 0; i < 200; ++i) {
        double l, d;
        LogColaYDerivada(c, gl, l, d);
        const double f = l - objetivo;
        if (f > 0)
            bajo = c;
        else
            alto = c;
        double siguiente = (d < 0 && std::isfinite(d)) ? c - f / d : kInfinito;
        if (!(siguiente > bajo && siguiente < alto))
            siguiente = std::isinf(alto) ? 2.0 * c : 0.5 * (bajo + alto);
        if (std::fabs(siguiente - c) <= 1e-13 * c || f == 0) return siguiente;
        c = siguiente;
    }
    throw std::domain_error("máximo producto: el valor crítico no converge");
}

double ColaMaximoProductoDirecta(const std::vector<double>& lambdas, double c, double gl) {
    std::vector<double> sigmas;
    for (const double l : lambdas) sigmas.push_back(std::sqrt((1.0 - l) * (1.0 + l)));
    using GK = boost::math::quadrature::gauss_kronrod<double, 31>;
    auto interior = [&](double x) {
        if (x <= 0) return 1.0;
        std::vector<double> cortes = {0.0, std::sqrt(x * x + 80.0)};
        for (const double l : lambdas)
            if (l > 0 && x / l < cortes[1]) cortes.push_back(x / l);
        std::sort(cortes.begin(), cortes.end());
        auto f = [&](double z) { return DensidadGauss(z) * ComplementoProducto(lambdas, sigmas, x, z); };
        double total = 0;
        for (std::size_t i = 0; i + 1 < cortes.size(); ++i)
            if (cortes[i + 1] > cortes[i]) total += GK::integrate(f, cortes[i], cortes[i + 1], 8, 1e-12);
        return 2.0 * total;
    };
    if (std::isinf(gl)) return interior(c);
    const double a = 0.5 * gl;
    const double constante = -boost::math::lgamma(a) + std::log(2.0) + a * std::log(a);
    auto exterior = [&](double u) {
        const double lf = constante + 2.0 * a * u - a * std::exp(2.0 * u);
        return lf < -745 ? 0.0 : std::exp(lf) * interior(c * std::exp(u));
    };
    const double sigma = 0.5 * std::sqrt(boost::math::trigamma(a));
    double total = 0;
    const double ancho = std::max(4 * sigma, 1.0);
    for (double u = -46.0 / gl - 20 * sigma; u < 20 * sigma; u += ancho)
        total += GK::integrate(exterior, u, u + ancho, 6, 1e-11);
    return total;
}
