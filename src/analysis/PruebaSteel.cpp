#include "analysis/PruebaSteel.h"

#include <boost/math/quadrature/gauss.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <stdexcept>

namespace {

using Columnas = std::vector<std::vector<double>>;

constexpr int kMinReplicas = 2;
constexpr int kMaxReplicas = 10;
constexpr int kMaxCondiciones = 20;

struct Diseno {
    int n;  // values per column
    int k;  // conditions
};

Diseno Valida(const Columnas& columnas) {
    const int k = static_cast<int>(columnas.size()) - 1;
    if (k < 1 || k > kMaxCondiciones) throw std::invalid_argument("steel: entre 1 y 20 condiciones");
    const int n = static_cast<int>(columnas[0].size());
    if (n < kMinReplicas || n > kMaxReplicas)
        throw std::invalid_argument("steel: entre 2 y 10 valores por columna");
    for (const auto& columna : columnas) {
        if (static_cast<int>(columna.size()) != n)
            throw std::invalid_argument("steel: columnas de tamaños distintos");
        for (double v : columna)
            if (!std::isfinite(v)) throw std::invalid_argument("steel: valor no finito");
    }
    return {n, k};
}

// ((k + 1)n)! / (n!)^(k+1) = Π_{j=1..k+1} C(jn, n); none when it overflows.
std::optional<std::uint64_t> Arreglos(Diseno d) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t total = 1;
    for (int j = 1; j <= d.k + 1; ++j) {
        // C(jn, n) with jn ≤ 210 and n ≤ 10: every partial product stays below 2^63.
        std::uint64_t binomial = 1;
        const auto m = static_cast<std::uint64_t>(j * d.n);
        for (std::uint64_t i = 1; i <= static_cast<std::uint64_t>(d.n); ++i)
            binomial = binomial * (m - static_cast<std::uint64_t>(d.n) + i) / i;
        if (total > kMax / binomial) return std::nullopt;
        total *= binomial;
    }
    return total;
}

std::vector<double> Ordenados(const Columnas& columnas) {
    std::vector<double> todos;
    for (const auto& columna : columnas)
        todos.insert(todos.end(), columna.begin(), columna.end());
    std::sort(todos.begin(), todos.end());
    return todos;
}

// Lengths of the runs of equal values of a sorted list.
std::vector<int> GruposDeEmpate(const std::vector<double>& ordenados) {
    std::vector<int> grupos;
    for (std::size_t i = 0; i < ordenados.size();) {
        std::size_t j = i + 1;
        while (j < ordenados.size() && ordenados[j] == ordenados[i])
            ++j;
        grupos.push_back(static_cast<int>(j - i));
        i = j;
    }
    return grupos;
}

int ValoresEmpatados(const std::vector<int>& grupos) {
    int empatados = 0;
    for (int t : grupos)
        if (t > 1) empatados += t;
    return empatados;
}

// One condition against the initial column, in doubled units: with the 2n
// values ranked together, 2Rᵢ = n(n + 1) + Σ_{x ∈ i} (2·#{y ∈ 0 : y < x} + #{y ∈ 0 : y = x}),
// so 2(Rᵢ − E) = Σ_{x ∈ i} (…) − n².
struct ParConInicial {
    int desviacionDoble;  // 2(Rᵢ − E)
    double sumaRangos;    // Rᵢ
    double varianza;      // Vᵢ, corrected for the ties of the pair
};

// Both columns sorted: one merge gives the scores and the tie groups of the pair.
ParConInicial ComparaConInicial(const std::vector<double>& inicial, const std::vector<double>& condicion) {
    const int n = static_cast<int>(inicial.size());
    int puntos = 0, debajo = 0;
    double empates = 0;  // Σ (t³ − t) over the pair's tie groups
    for (std::size_t i = 0, j = 0; i < inicial.size() || j < condicion.size();) {
        const double v = j == condicion.size() || (i < inicial.size() && inicial[i] < condicion[j])
                             ? inicial[i]
                             : condicion[j];
        int enInicial = 0, enCondicion = 0;
        for (; i < inicial.size() && inicial[i] == v; ++i)
            ++enInicial;
        for (; j < condicion.size() && condicion[j] == v; ++j)
            ++enCondicion;
        puntos += enCondicion * (2 * debajo + enInicial);
        debajo += enInicial;
        const double t = enInicial + enCondicion;
        empates += t * t * t - t;
    }
    const double dosN = 2.0 * n;
    const double varianza = n * n / 12.0 * ((dosN + 1) - empates / (dosN * (dosN - 1)));
    return {puntos - n * n, 0.5 * (n * (n + 1) + puntos), varianza};
}

// The number of deals of the pooled values into the k + 1 columns by the
// doubled largest deviation M = max_j |2(Rⱼ − E)| (0..n²) they reach.
//
// The initial column's n positions of the sorted pooled list are enumerated;
// they fix each other position's score 2·#{initial below} + #{initial equal},
// and a condition's doubled deviation is the sum of its scores minus n². The
// conditions are exchangeable, so the remaining kn positions are dealt into
// unordered groups of n (the group of the lowest free position first), each
// standing for the k! orders of the conditions (two or more conditions).
class DistribucionDelMaximo {
public:
    DistribucionDelMaximo(Diseno d, const std::vector<int>& grupos)
        : d_(d), grupos_(grupos), cuentas_(static_cast<std::size_t>(d.n * d.n) + 1, 0) {
        peso_ = 1;
        for (int i = 2; i <= d.k; ++i)
            peso_ *= static_cast<std::uint64_t>(i);
        const int total = (d.k + 1) * d.n;
        const std::uint32_t fin = std::uint32_t{1} << total;
        for (std::uint32_t inicial = (std::uint32_t{1} << d.n) - 1; inicial < fin;
             inicial = SiguienteConIgualesUnos(inicial))
            RepartePorInicial(inicial);
    }

    const std::vector<std::uint64_t>& Cuentas() const { return cuentas_; }

private:
    // Gosper's step: the next larger word with as many bits set.
    static std::uint32_t SiguienteConIgualesUnos(std::uint32_t x) {
        const std::uint32_t c = x & (~x + 1);
        const std::uint32_t r = x + c;
        return (((r ^ x) >> 2) / c) | r;
    }

    void RepartePorInicial(std::uint32_t inicial) {
        int libres = 0, posicion = 0, debajo = 0;
        for (int t : grupos_) {
            const std::uint32_t mascara = ((std::uint32_t{1} << t) - 1) << posicion;
            const int enInicial = std::popcount(inicial & mascara);
            for (int p = posicion; p < posicion + t; ++p)
                if (!(inicial >> p & 1)) puntos_[libres++] = 2 * debajo + enInicial;
            debajo += enInicial;
            posicion += t;
        }
        Reparte((std::uint32_t{1} << libres) - 1, 0);
    }

    void Reparte(std::uint32_t libres, int maximo) {
        if (std::popcount(libres) == d_.n) {  // the last group takes what is left
            int suma = 0;
            for (std::uint32_t resto = libres; resto != 0; resto &= resto - 1)
                suma += puntos_[std::countr_zero(resto)];
            maximo = std::max(maximo, std::abs(suma - d_.n * d_.n));
            cuentas_[static_cast<std::size_t>(maximo)] += peso_;
            return;
        }
        const int primero = std::countr_zero(libres);
        const std::uint32_t resto = libres & (libres - 1);
        Completa(resto, resto, d_.n - 1, puntos_[primero], maximo);
    }

    // Adds `faltan` positions of `candidatos` to the group being formed.
    void Completa(std::uint32_t libres, std::uint32_t candidatos, int faltan, int suma, int maximo) {
        if (faltan == 0) {
            Reparte(libres, std::max(maximo, std::abs(suma - d_.n * d_.n)));
            return;
        }
        while (std::popcount(candidatos) >= faltan) {
            const std::uint32_t bit = candidatos & (~candidatos + 1);
            candidatos &= ~bit;
            Completa(libres & ~bit, candidatos, faltan - 1, suma + puntos_[std::countr_zero(bit)], maximo);
        }
    }

    Diseno d_;
    const std::vector<int>& grupos_;
    std::vector<std::uint64_t> cuentas_;
    std::uint64_t peso_;
    std::array<int, 32> puntos_{};
};

// The same counts with one condition, where the deal is fixed by how many of
// each tie group go to the initial column: a walk over the groups (ascending)
// carries, for each number c₀ of initial values placed so far, the number of
// deals by the condition's score so far; a group of t with a initial values
// gives each of its t − a others the score 2c₀ + a, in C(t, a) ways.
std::vector<std::uint64_t> CuentasDeUnaCondicion(int n, const std::vector<int>& grupos) {
    const int maximaSuma = 2 * n * n;
    using Fila = std::vector<std::uint64_t>;
    std::vector<Fila> cuentas(static_cast<std::size_t>(n) + 1,
                              Fila(static_cast<std::size_t>(maximaSuma) + 1, 0));
    cuentas[0][0] = 1;
    for (int t : grupos) {
        std::vector<Fila> siguientes(cuentas.size(), Fila(cuentas[0].size(), 0));
        for (int c0 = 0; c0 <= n; ++c0)
            for (int suma = 0; suma <= maximaSuma; ++suma) {
                const std::uint64_t ya =
                    cuentas[static_cast<std::size_t>(c0)][static_cast<std::size_t>(suma)];
                if (ya == 0) continue;
                std::uint64_t formas = 1;  // C(t, a)
                for (int a = 0; a <= t && c0 + a <= n; ++a) {
                    const int nueva = suma + (t - a) * (2 * c0 + a);
                    if (nueva <= maximaSuma)
                        siguientes[static_cast<std::size_t>(c0 + a)][static_cast<std::size_t>(nueva)] +=
                            ya * formas;
                    formas = formas * static_cast<std::uint64_t>(t - a) / static_cast<std::uint64_t>(a + 1);
                }
            }
        cuentas = std::move(siguientes);
    }
    Fila porMaximo(static_cast<std::size_t>(n * n) + 1, 0);
    for (int suma = 0; suma <= maximaSuma; ++suma)
        porMaximo[static_cast<std::size_t>(std::abs(suma - n * n))] +=
            cuentas[static_cast<std::size_t>(n)][static_cast<std::size_t>(suma)];
    return porMaximo;
}

// 1 − P(max_j |Zⱼ| ≤ c) for k standard normal Zⱼ with correlation ρ = n/(2n + 1):
//   1 − P(c) = ∫ φ(z)·(1 − [Φ(b·c + a·z) − Φ(−b·c + a·z)]^k) dz,  a = √(ρ/(1 − ρ)), b = 1/√(1 − ρ).
// The integrand is even in z; on z ≥ 0 it is integrated up to 8 (beyond, less
// than 2Φc(8) < 2e-15) by Gauss–Legendre on pieces that are narrower near 0,
// where [·]^k narrows as k grows. Against a 30-digit quadrature the error stays
// below 2e-11 for every k ≤ 20, n ≤ 10 and c. The bracket is 1 − e with
// e = Φc(b·c + a·z) + Φc(b·c − a·z), and 1 − (1 − e)^k is formed so that it
// keeps its digits when e is small.
class ColaMaximoNormal {
public:
    ColaMaximoNormal(int k, int n) : k_(k) {
        const double rho = static_cast<double>(n) / (2.0 * n + 1.0);
        a_ = std::sqrt(rho / (1 - rho));
        b_ = 1 / std::sqrt(1 - rho);
        using Gauss = boost::math::quadrature::gauss<double, kNodosPorTramo>;
        const auto& x = Gauss::abscissa();
        const auto& w = Gauss::weights();
        for (std::size_t t = 0; t + 1 < kCortes.size(); ++t) {
            const double centro = 0.5 * (kCortes[t] + kCortes[t + 1]);
            const double medio = 0.5 * (kCortes[t + 1] - kCortes[t]);
            for (std::size_t i = 0; i < x.size(); ++i) {
                Agrega(centro + medio * x[i], medio * w[i]);
                if (x[i] != 0) Agrega(centro - medio * x[i], medio * w[i]);
            }
        }
    }

    double operator()(double c) const {
        if (!(c > 0)) return 1.0;
        const double u = b_ * c;
        double suma = 0;
        for (std::size_t i = 0; i < z_.size(); ++i) {
            const double bajo = u - a_ * z_[i];
            if (bajo > kColaDespreciable) continue;  // e < 1e-23
            const double alto = u + a_ * z_[i];
            const double e = ColaNormal(bajo) + (alto > kColaDespreciable ? 0.0 : ColaNormal(alto));
            suma += peso_[i] * FueraDeTodas(e);
        }
        return std::clamp(suma, 0.0, 1.0);
    }

private:
    static constexpr int kNodosPorTramo = 10;
    static constexpr std::array<double, 5> kCortes{0.0, 1.0, 2.5, 4.5, 8.0};
    static constexpr double kColaDespreciable = 10.0;

    static double ColaNormal(double x) { return 0.5 * std::erfc(x * 0.70710678118654752440); }

    // 1 − (1 − e)^k. For small e its series to e⁴ (the next term is below
    // 1e-17 of the sum), so that it keeps its digits; otherwise (1 − e)^k by
    // squaring, whose rounding (k ulps) is far below e.
    double FueraDeTodas(double e) const {
        if (e >= 1) return 1.0;
        const double k = k_;
        if (e < 1e-5) return k * e * (1 - (k - 1) * e / 2 * (1 - (k - 2) * e / 3 * (1 - (k - 3) * e / 4)));
        double potencia = 1, base = 1 - e;
        for (int m = k_; m != 0; m >>= 1) {
            if (m & 1) potencia *= base;
            base *= base;
        }
        return 1 - potencia;
    }

    // Twice the node's weight times φ(z), for the even integrand.
    void Agrega(double z, double peso) {
        z_.push_back(z);
        peso_.push_back(2.0 * peso * 0.39894228040143267794 * std::exp(-0.5 * z * z));
    }

    int k_;
    double a_ = 0, b_ = 0;
    std::vector<double> z_, peso_;
};

void PExactos(PruebaSteel& prueba, Diseno d, const std::vector<int>& grupos,
              const std::vector<int>& desviaciones) {
    const std::vector<std::uint64_t> cuentas =
        d.k == 1 ? CuentasDeUnaCondicion(d.n, grupos) : DistribucionDelMaximo(d, grupos).Cuentas();
    // cola[m] = number of deals with M ≥ m.
    std::vector<std::uint64_t> cola(cuentas.size() + 1, 0);
    for (std::size_t m = cuentas.size(); m-- > 0;)
        cola[m] = cola[m + 1] + cuentas[m];
    const auto total = static_cast<double>(*prueba.arreglos);  // cola[0]: every deal
    for (std::size_t i = 0; i < desviaciones.size(); ++i)
        prueba.comparaciones[i].pAjustado =
            static_cast<double>(cola[static_cast<std::size_t>(std::abs(desviaciones[i]))]) / total;
    std::size_t mayor = cuentas.size() - 1;
    while (cuentas[mayor] == 0)
        --mayor;
    prueba.pMinimo = static_cast<double>(cuentas[mayor]) / total;
}

}  // namespace

PruebaSteel CalculaPruebaSteel(const std::vector<std::vector<double>>& columnas) {
    const Diseno d = Valida(columnas);
    const std::vector<int> grupos = GruposDeEmpate(Ordenados(columnas));
    PruebaSteel prueba;
    prueba.arreglos = Arreglos(d);
    prueba.valoresEmpatados = ValoresEmpatados(grupos);
    prueba.forma = prueba.arreglos && *prueba.arreglos <= kArreglosExactosMaximos ? FormaSteel::Exacta
                                                                                  : FormaSteel::MuestraGrande;
    auto ordenadas = columnas;
    for (auto& columna : ordenadas)
        std::sort(columna.begin(), columna.end());
    std::vector<int> desviaciones;
    for (int i = 1; i <= d.k; ++i) {
        const ParConInicial par = ComparaConInicial(ordenadas[0], ordenadas[static_cast<std::size_t>(i)]);
        ComparacionSteel c;
        c.sumaRangos = par.sumaRangos;
        c.z = par.desviacionDoble == 0 ? 0.0 : 0.5 * par.desviacionDoble / std::sqrt(par.varianza);
        prueba.comparaciones.push_back(c);
        desviaciones.push_back(par.desviacionDoble);
    }
    if (prueba.forma == FormaSteel::Exacta) {
        PExactos(prueba, d, grupos, desviaciones);
    } else {
        const ColaMaximoNormal cola(d.k, d.n);
        for (auto& c : prueba.comparaciones)
            c.pAjustado = cola(std::fabs(c.z));
    }
    return prueba;
}
