#include "analysis/AnalisisAmpliado.h"

#include "analysis/DunnettExacto.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

// The same checked arithmetic as the stability computation: a fault is the
// program's error, never an infinity or a NaN.
double Revisa(double v) {
    if (std::isnan(v)) throw ErrorAritmetico(kOperacionInvalida);
    if (std::isinf(v)) throw ErrorAritmetico(kDesbordamiento);
    return v;
}
double Cociente(double a, double b) {
    if (b == 0) throw ErrorAritmetico(a == 0 ? kOperacionInvalida : kDivisionPorCero);
    return Revisa(a / b);
}

std::string Comillas(const std::string& titulo) { return "«" + titulo + "»"; }

}  // namespace

bool MargenValido(double margen) { return std::isfinite(margen) && margen > 0; }

DictamenEquivalencia Equivalencia(const CondicionAmpliada& c, double margen) {
    if (!MargenValido(margen)) throw std::invalid_argument("margen de aceptación no válido");
    // With a negative initial mean the percent interval comes reversed; both
    // of its ends must lie within the margin either way.
    const double bajo = std::min(c.licPorcentaje, c.lscPorcentaje);
    const double alto = std::max(c.licPorcentaje, c.lscPorcentaje);
    return -margen <= bajo && alto <= margen ? DictamenEquivalencia::Equivalente
                                             : DictamenEquivalencia::NoEquivalente;
}

const char* TextoEquivalencia(DictamenEquivalencia e) {
    return e == DictamenEquivalencia::Equivalente ? "EQUIVALENTE" : "NO EQUIVALENTE";
}

const char* TextoDictamen(Dictamen i) { return i == Dictamen::Estable ? "ESTABLE" : "INESTABLE"; }

bool LeeMargen(const std::string& texto, double& margen) {
    std::string t = texto;
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t.empty()) return false;
    int separadores = 0, digitos = 0;
    for (char& ch : t) {
        if (ch == ',' || ch == '.') {
            ch = '.';
            ++separadores;
        } else if (ch >= '0' && ch <= '9') {
            ++digitos;
        } else {
            return false;
        }
    }
    if (separadores > 1 || digitos == 0) return false;
    double v = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (error != std::errc() || fin != t.data() + t.size() || !MargenValido(v)) return false;
    margen = v;
    return true;
}

AnalisisAmpliado CalculaAnalisisAmpliado(const Estudio& estudio, char separador) {
    AnalisisAmpliado a;
    a.base = CalculaEstabilidad(estudio, separador);
    const ResultadosEstabilidad& r = a.base;
    const int k = estudio.NumeroCondiciones();
    const int n = estudio.NumeroReplicas();
    a.condiciones = k;
    a.replicas = n;
    a.gl = r.GLError;
    a.tTabla = r.TCritico;
    a.cme = r.CMError;
    a.tituloInicial = estudio.TitulosColumna.empty() ? std::string() : estudio.TitulosColumna[0];
    a.mediaInicial = r.Media[0];
    a.desviacionInicial = r.DesvEstInicial();
    a.cvInicial = r.CoefVarInicial();
    a.tExacta = dunnett::ValorCritico5(k, r.GLError);

    const dunnett::Distribucion distribucion(k, r.GLError);
    const double h = Revisa(std::sqrt(Cociente(2.0 * r.CMError, n)));
    const double medio = Revisa(a.tExacta * h);
    const double m0 = r.Media[0];
    for (int j = 1; j <= k; ++j) {
        CondicionAmpliada c;
        c.titulo =
            j < static_cast<int>(estudio.TitulosColumna.size()) ? estudio.TitulosColumna[j] : std::string();
        c.media = r.Media[j];
        c.porcentajeInicial = Revisa(100.0 * Cociente(c.media, m0));
        c.diferencia = Revisa(r.Media[j] - m0);
        c.lic = r.LIC[j];
        c.lsc = r.LSC[j];
        c.dictamen = Interpretacion(c.lic, c.lsc);
        c.licExacto = Revisa(c.diferencia - medio);
        c.lscExacto = Revisa(c.diferencia + medio);
        c.licPorcentaje = Revisa(100.0 * Cociente(c.licExacto, m0));
        c.lscPorcentaje = Revisa(100.0 * Cociente(c.lscExacto, m0));
        const double dif = std::fabs(c.diferencia);
        if (h > 0) {
            const double d = dif / h;  // may be +infinity: then p is 0
            c.pAjustado = distribucion.Cola(d);
        } else if (dif > 0) {
            c.pAjustado = 0.0;
        } else {
            a.notas.push_back("La varianza del error es 0 y la media de " + Comillas(c.titulo) +
                              " es igual a la inicial: no hay p ajustado.");
        }
        a.resultados.push_back(std::move(c));
    }

    // Residuals and groups, from the cells as the computation read them.
    std::vector<double> residuos;
    std::vector<std::vector<double>> grupos(k + 1);
    for (int j = 0; j <= k; ++j)
        for (int i = 1; i <= n; ++i) {
            const double x = estudio.ValorDato(j, i, separador);
            grupos[j].push_back(x);
            residuos.push_back(Revisa(x - r.Media[j]));
        }
    a.shapiro = ShapiroWilk(residuos);
    a.levene = BrownForsythe(grupos);
    if (a.shapiro.p) {
        if (*a.shapiro.p < 0.05)
            a.notas.push_back(
                "Los residuos no parecen seguir una distribución normal "
                "(Shapiro–Wilk, p < 0.05): el método de Dunnett supone errores normales.");
    } else {
        a.notas.push_back("Shapiro–Wilk sin valor: " + a.shapiro.motivo);
    }
    if (a.levene.p) {
        if (*a.levene.p < 0.05)
            a.notas.push_back(
                "Las varianzas de las columnas no parecen iguales "
                "(Brown–Forsythe, p < 0.05): el método de Dunnett supone varianzas iguales.");
    } else {
        a.notas.push_back("Brown–Forsythe sin valor: " + a.levene.motivo);
    }
    return a;
}
