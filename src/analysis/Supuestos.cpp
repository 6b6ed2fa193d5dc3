#include "analysis/Supuestos.h"

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

constexpr double kPi = 3.14159265358979323846;

// c[0] + c[1]·x + … + c[n−1]·x^(n−1)
double Polinomio(const double* c, int n, double x) {
    double r = 0;
    for (int i = n - 1; i >= 0; --i)
        r = r * x + c[i];
    return r;
}

// The spread below which values that carry rounding noise are taken as all
// equal: 1e-12 of the scale they are measured on, some thousands of units in
// the last place of it, so that the noise of a mean formed in doubles is never
// tested.
bool SinDispersion(double rango, double escala) { return !(rango > 1e-12 * escala); }

// Royston's coefficients of the upper half for n values, a[0] for the extreme
// pair. They depend only on n and are kept once computed.
std::vector<double> CalculaCoeficientes(int n, const ConstantesShapiroWilk& k) {
    const int mitad = n / 2;
    std::vector<double> a(mitad);
    if (n == 3) {
        a[0] = std::sqrt(0.5);
    } else {
        const boost::math::normal_distribution<double> normal;
        std::vector<double> m(mitad);
        const double an25 = n + 0.25;
        double summ2 = 0;
        for (int i = 0; i < mitad; ++i) {
            m[i] = boost::math::quantile(normal, (i + 1 - 0.375) / an25);
            summ2 += m[i] * m[i];
        }
        summ2 *= 2;
        const double ssumm2 = std::sqrt(summ2);
        const double rsn = 1.0 / std::sqrt(static_cast<double>(n));
        const double a1 = Polinomio(k.c1.data(), 6, rsn) - m[0] / ssumm2;
        int desde;
        double fac;
        if (n > 5) {
            desde = 2;
            const double a2 = -m[1] / ssumm2 + Polinomio(k.c2.data(), 6, rsn);
            fac = std::sqrt((summ2 - 2 * m[0] * m[0] - 2 * m[1] * m[1]) / (1 - 2 * a1 * a1 - 2 * a2 * a2));
            a[1] = a2;
        } else {
            desde = 1;
            fac = std::sqrt((summ2 - 2 * m[0] * m[0]) / (1 - 2 * a1 * a1));
        }
        a[0] = a1;
        for (int i = desde; i < mitad; ++i)
            a[i] = -m[i] / fac;
    }
    return a;
}

// The program's own constants' coefficients are kept; others are computed each time.
std::vector<double> Coeficientes(int n, const ConstantesShapiroWilk& k) {
    if (!(k == ConstantesShapiroWilk{})) return CalculaCoeficientes(n, k);
    static std::mutex cerrojo;
    static std::map<int, std::vector<double>> guardados;
    std::lock_guard<std::mutex> guarda(cerrojo);
    auto it = guardados.find(n);
    if (it == guardados.end()) it = guardados.emplace(n, CalculaCoeficientes(n, k)).first;
    return it->second;
}

}  // namespace

namespace {

// What keeps a set of values from the Shapiro–Wilk test, or "" when they can
// be tested. `exacto`: values known to their last bit, tested unless all are
// exactly equal; otherwise a range below 1e-12 of `escalaDatos` or of their
// own largest size is no spread.
std::string MotivoSinShapiro(const std::vector<double>& x, double escalaDatos, bool exacto) {
    if (x.size() < 3) return "Se necesitan al menos 3 valores para la prueba de Shapiro–Wilk.";
    if (x.size() > 5000) return "La prueba de Shapiro–Wilk admite a lo más 5000 valores.";
    for (double v : x)
        if (!std::isfinite(v)) return "Hay valores que no son números finitos.";
    const auto [menor, mayor] = std::minmax_element(x.begin(), x.end());
    const double rango = *mayor - *menor;
    double escala = std::isfinite(escalaDatos) ? std::fabs(escalaDatos) : 0.0;
    for (double v : x)
        escala = std::max(escala, std::fabs(v));
    if (exacto ? !(rango > 0) : SinDispersion(rango, escala))
        return "Todos los residuos son iguales: no hay dispersión que probar.";
    return "";
}

PruebaSupuesto ShapiroWilkDe(std::vector<double> x, double escalaDatos, bool exacto,
                             const ConstantesShapiroWilk& k) {
    PruebaSupuesto r;
    r.motivo = MotivoSinShapiro(x, escalaDatos, exacto);
    if (!r.motivo.empty()) return r;
    std::sort(x.begin(), x.end());
    const int n = static_cast<int>(x.size());
    const double rango = x[n - 1] - x[0];

    const int mitad = n / 2;
    const std::vector<double> a = Coeficientes(n, k);

    // W as the squared correlation between the ordered values and the
    // coefficients (−a for the lower half, +a for the upper, 0 in the middle),
    // with 1 − W formed directly so that W near 1 keeps its digits.
    std::vector<double> coef(n, 0.0);
    for (int i = 0; i < mitad; ++i) {
        coef[i] = -a[i];
        coef[n - 1 - i] = a[i];
    }
    double sa = 0, sx = 0;
    for (int i = 0; i < n; ++i) {
        sa += coef[i];
        sx += x[i] / rango;
    }
    sa /= n;
    sx /= n;
    double ssa = 0, ssx = 0, sax = 0;
    for (int i = 0; i < n; ++i) {
        const double asa = coef[i] - sa;
        const double xsx = x[i] / rango - sx;
        ssa += asa * asa;
        ssx += xsx * xsx;
        sax += asa * xsx;
    }
    const double ssassx = std::sqrt(ssa * ssx);
    const double w1 = (ssassx - sax) * (ssassx + sax) / (ssa * ssx);
    const double w = 1.0 - w1;
    r.estadistico = w;

    if (n == 3) {
        // Exact distribution for three values.
        const double p = 6.0 / kPi * (std::asin(std::sqrt(w)) - kPi / 3.0);
        r.p = std::clamp(p, 0.0, 1.0);
        return r;
    }
    if (!(w1 > 0)) {
        // A perfect fit of the normal scores: nothing speaks against normality.
        r.p = 1.0;
        return r;
    }
    double y = std::log(w1);
    const double an = n;
    double media, desviacion;
    if (n <= 11) {
        const double gamma = Polinomio(k.g.data(), 2, an);
        if (y >= gamma) {
            r.p = 1e-99;  // beyond the range of the approximation: far from normal
            return r;
        }
        y = -std::log(gamma - y);
        media = Polinomio(k.c3.data(), 4, an);
        desviacion = std::exp(Polinomio(k.c4.data(), 4, an));
    } else {
        const double ln = std::log(an);
        media = Polinomio(k.c5.data(), 4, ln);
        desviacion = std::exp(Polinomio(k.c6.data(), 3, ln));
    }
    const boost::math::normal_distribution<double> normal(media, desviacion);
    r.p = boost::math::cdf(boost::math::complement(normal, y));
    return r;
}

}  // namespace

PruebaSupuesto ShapiroWilk(std::vector<double> valores, double escala, const ConstantesShapiroWilk& constantes) {
    return ShapiroWilkDe(std::move(valores), escala, false, constantes);
}

PruebaSupuesto ShapiroWilkExacto(std::vector<double> valores, const ConstantesShapiroWilk& constantes) {
    return ShapiroWilkDe(std::move(valores), 0, true, constantes);
}

namespace {

// What keeps groups of values (or of their deviations) from the
// Brown–Forsythe test before any figure is formed, or "".
std::string MotivoSinBrownForsythe(const std::vector<std::vector<double>>& grupos) {
    std::size_t total = 0;
    for (const auto& grupo : grupos) {
        if (grupo.empty()) return "Hay una columna sin valores.";
        for (double v : grupo)
            if (!std::isfinite(v)) return "Hay valores que no son números finitos.";
        total += grupo.size();
    }
    if (grupos.size() < 2 || total <= grupos.size())
        return "Se necesitan dos o más columnas con más de un valor para comparar varianzas.";
    return "";
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size();
    return m % 2 ? v[m / 2] : 0.5 * (v[m / 2 - 1] + v[m / 2]);
}

double Centro(const std::vector<double>& v, CentroDesviaciones centro) {
    if (centro == CentroDesviaciones::Mediana) return Mediana(v);
    double suma = 0;
    for (double x : v)
        suma += x;
    return suma / static_cast<double>(v.size());
}

}  // namespace

PruebaSupuesto BrownForsythe(const std::vector<std::vector<double>>& grupos, CentroDesviaciones centro) {
    PruebaSupuesto r;
    r.motivo = MotivoSinBrownForsythe(grupos);
    if (!r.motivo.empty()) return r;
    std::vector<std::vector<double>> z;
    for (const auto& grupo : grupos) {
        const double desde = Centro(grupo, centro);
        z.emplace_back();
        for (double x : grupo)
            z.back().push_back(std::fabs(x - desde));
    }
    return BrownForsytheDeDesviaciones(z);
}

PruebaSupuesto BrownForsytheDeDesviaciones(const std::vector<std::vector<double>>& desviaciones) {
    PruebaSupuesto r;
    r.motivo = MotivoSinBrownForsythe(desviaciones);
    if (!r.motivo.empty()) return r;
    double maximo = 0;
    for (const auto& grupo : desviaciones)
        for (double d : grupo)
            maximo = std::max(maximo, d);
    if (maximo == 0) {
        r.motivo =
            "Todas las desviaciones respecto de la mediana son 0: cada columna tiene "
            "valores iguales y no hay varianzas que comparar.";
        return r;
    }
    // F does not depend on the unit: in units of the largest deviation the
    // squares below neither overflow nor underflow.
    std::vector<std::vector<double>> z = desviaciones;
    for (auto& grupo : z)
        for (double& d : grupo)
            d /= maximo;
    const int g = static_cast<int>(z.size());
    int N = 0;
    double sumaTotal = 0;
    std::vector<double> medias(g);
    for (int j = 0; j < g; ++j) {
        double s = 0;
        for (double d : z[j])
            s += d;
        medias[j] = s / static_cast<double>(z[j].size());
        sumaTotal += s;
        N += static_cast<int>(z[j].size());
    }
    const double mediaTotal = sumaTotal / N;
    double entre = 0, dentro = 0;
    for (int j = 0; j < g; ++j) {
        const double dm = medias[j] - mediaTotal;
        entre += static_cast<double>(z[j].size()) * dm * dm;
        for (double d : z[j])
            dentro += (d - medias[j]) * (d - medias[j]);
    }
    // Deviations that do not vary inside any column: the residual mean square is
    // 0 (or the rounding of the column means of the deviations, below 1e-12 of
    // the largest one) and the F ratio has no finite value.
    if (SinDispersion(std::sqrt(dentro / N), 1.0)) {
        r.motivo =
            "Las desviaciones respecto de la mediana no varían dentro de ninguna columna: "
            "la prueba de Brown–Forsythe no tiene un valor finito.";
        return r;
    }
    const double gl1 = g - 1, gl2 = N - g;
    const double f = (entre / gl1) / (dentro / gl2);
    r.estadistico = f;
    const boost::math::fisher_f_distribution<double> F(gl1, gl2);
    r.p = boost::math::cdf(boost::math::complement(F, f));
    return r;
}
