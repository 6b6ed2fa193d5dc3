#include "analysis/ComparacionVarianzasDesiguales.h"

#include "analysis/DistribucionMaximoProducto.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

void Valida(const std::vector<double>& varianzas, const std::vector<double>& diferencias, int replicas,
            double alfa) {
    if (varianzas.size() != diferencias.size() + 1)
        throw std::invalid_argument("varianzas desiguales: tamaños que no casan");
    if (diferencias.empty() || diferencias.size() > 20)
        throw std::invalid_argument("varianzas desiguales: número de comparaciones fuera de intervalo");
    if (replicas < 2) throw std::invalid_argument("varianzas desiguales: menos de dos réplicas");
    for (const double v : varianzas)
        if (!(std::isfinite(v) && v >= 0)) throw std::invalid_argument("varianzas desiguales: varianza no válida");
    for (const double d : diferencias)
        if (!std::isfinite(d)) throw std::invalid_argument("varianzas desiguales: diferencia no finita");
    if (!(alfa > 0 && alfa < 1)) throw std::invalid_argument("varianzas desiguales: alfa fuera de (0, 1)");
}

}  // namespace

std::vector<ComparacionVarianzasDesiguales> ComparaConVarianzasDesiguales(const std::vector<double>& varianzas,
                                                                         const std::vector<double>& diferencias,
                                                                         int replicas, double alfa) {
    Valida(varianzas, diferencias, replicas, alfa);
    const double v0 = varianzas[0];
    std::vector<ComparacionVarianzasDesiguales> resultado(diferencias.size());
    std::vector<double> lambdas;
    for (std::size_t i = 0; i < diferencias.size(); ++i) {
        auto& c = resultado[i];
        const double vi = varianzas[i + 1], suma = v0 + vi;
        c.diferencia = diferencias[i];
        c.errorEstandar = std::sqrt(suma / replicas);
        c.lic = c.lsc = c.diferencia;
        if (suma == 0) continue;  // both columns constant: an exact difference
        c.t = c.diferencia / c.errorEstandar;
        // (n − 1)(s²₀ + s²ᵢ)² / (s⁴₀ + s⁴ᵢ) through the ratio of the smaller
        // variance to the larger: no square of a variance, which could fall
        // below the smallest double or pass the largest.
        const double r = std::min(v0, vi) / std::max(v0, vi);
        c.gl = (replicas - 1) * (1 + r) * (1 + r) / (1 + r * r);
        lambdas.push_back(std::sqrt(v0 / suma));
    }
    if (lambdas.empty()) return resultado;
    const DistribucionMaximoProducto distribucion(lambdas);
    std::map<double, double> criticos;  // one critical value per distinct gl
    for (auto& c : resultado) {
        if (!c.t) continue;
        auto [it, nuevo] = criticos.try_emplace(*c.gl, 0.0);
        if (nuevo) it->second = distribucion.ValorCritico(alfa, *c.gl);
        c.valorCritico = it->second;
        c.lic = c.diferencia - it->second * c.errorEstandar;
        c.lsc = c.diferencia + it->second * c.errorEstandar;
        c.pAjustado = distribucion.Cola(std::fabs(*c.t), *c.gl);
    }
    return resultado;
}
