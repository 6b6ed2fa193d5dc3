#include "analysis/Ucalculo.h"

#include "analysis/UTs.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"

#include <cmath>

namespace {

// Working state of one run.
struct Acumuladores {
    double Suma[kMaxColumnas];
    double SumaCuadrados[kMaxColumnas];
    double SumaCorregida[kMaxColumnas];
    double SumaTotal;
    double SumaCuadradosTotal;
    double SumaCorregidaError;
    std::int32_t GradosLibertad;
    double VarianzaError;
    int k;
    int n;
    int N;
};

Acumuladores acc;

// Every arithmetic step goes through these, so that a fault becomes the
// program's error instead of an infinity or a NaN.
double Revisa(double v) {
    if (std::isnan(v)) throw ErrorAritmetico(kOperacionInvalida);
    if (std::isinf(v)) throw ErrorAritmetico(kDesbordamiento);
    return v;
}
double Suma(double a, double b) { return Revisa(a + b); }
double Resta(double a, double b) { return Revisa(a - b); }
double Producto(double a, double b) { return Revisa(a * b); }
double Cociente(double a, double b) {
    if (b == 0) throw ErrorAritmetico(a == 0 ? kOperacionInvalida : kDivisionPorCero);
    return Revisa(a / b);
}
// The radicands below are sums of squares about a mean: never negative in exact
// arithmetic. Rounding can leave one a hair below zero (a constant column);
// that is taken as zero.
double RaizNoNegativa(double radicando) {
    if (std::isnan(radicando)) throw ErrorAritmetico(kOperacionInvalida);
    return radicando > 0 ? Revisa(std::sqrt(radicando)) : 0.0;
}

}  // namespace

TInterpretacion Interpretacion(double lic, double lsc) {
    if (lic > 0 && lsc > 0) return TInterpretacion::Inestable;
    if (lic < 0 && lsc < 0) return TInterpretacion::Inestable;
    return TInterpretacion::Estable;
}

void LimpiaAcumuladores() { acc = Acumuladores{}; }

TResultados CalculaEstabilidad(const TEstudio& estudio, char separador) {
    LimpiaAcumuladores();
    const int n = estudio.NumeroReplicas();
    const int k = estudio.NumeroCondiciones();
    if (k < 2 || k > 10)
        throw ErrorEstabilidad(kMensajeRangoCondiciones);
    if (n < 2 || n > 10)
        throw ErrorEstabilidad(kMensajeRangoReplicas);
    if (estudio.ColumnasDatos() != k + 1)
        throw ErrorEstabilidad(kMensajeColumnas);
    if (estudio.RenglonesDatos() != n)
        throw ErrorEstabilidad(kMensajeRenglones);
    acc.k = k;
    acc.n = n;
    acc.N = (k + 1) * n;

    TResultados res;
    const double dn = n;
    for (int j = 0; j <= k; ++j) {
        bool constante = true;
        double primero = 0;
        for (int i = 1; i <= n; ++i) {
            const double x = estudio.ValorDato(j, i, separador);
            if (i == 1) primero = x;
            constante = constante && x == primero;
            acc.Suma[j] = Suma(acc.Suma[j], x);
            acc.SumaCuadrados[j] = Suma(acc.SumaCuadrados[j], Producto(x, x));
        }
        const double s = acc.Suma[j];
        const double q = acc.SumaCuadrados[j];
        // A column of equal values has no spread; the one-pass formulas would
        // only add rounding noise to that exact zero.
        acc.SumaCorregida[j] = constante ? 0.0 : Resta(q, Cociente(Producto(s, s), dn));
        acc.SumaCorregidaError = Suma(acc.SumaCorregidaError, acc.SumaCorregida[j]);
        acc.GradosLibertad += n - 1;
        res.DesvEst[j] = constante ? 0.0
                                   : RaizNoNegativa(Cociente(Resta(Producto(dn, q), Producto(s, s)),
                                                             Producto(dn - 1, dn)));
        res.CoefVar[j] = Producto(Cociente(res.DesvEst[j], Cociente(s, dn)), 100.0);
    }
    res.GLError = acc.GradosLibertad;
    acc.VarianzaError = Cociente(acc.SumaCorregidaError, acc.GradosLibertad);
    res.CMError = acc.VarianzaError;

    CargaTablaDunnett();
    res.TCritico = TablaDunnett[k][res.GLError];

    for (int j = 0; j <= k; ++j) res.Media[j] = Cociente(acc.Suma[j], dn);

    const double h = Producto(RaizNoNegativa(Producto(Cociente(2.0, dn), res.CMError)), res.TCritico);
    for (int j = 1; j <= k; ++j) {
        const double d = Resta(res.Media[j], res.Media[0]);
        res.LIC[j] = Resta(d, h);
        res.LSC[j] = Suma(h, d);
        res.DifAbs[j] = std::fabs(d);
    }

    const double dN = acc.N;
    bool todosIguales = true;
    const double primero = estudio.ValorDato(0, 1, separador);
    for (int j = 0; j <= k; ++j) {
        for (int i = 1; i <= n; ++i) {
            const double x = estudio.ValorDato(j, i, separador);
            todosIguales = todosIguales && x == primero;
            acc.SumaTotal = Suma(acc.SumaTotal, x);
            acc.SumaCuadradosTotal = Suma(acc.SumaCuadradosTotal, Producto(x, x));
        }
    }
    const double st = acc.SumaTotal;
    const double qt = acc.SumaCuadradosTotal;
    res.PromedioTotal = Cociente(st, dN);
    res.DesvEstTotal = todosIguales ? 0.0
                                    : RaizNoNegativa(Cociente(Resta(Producto(dN, qt), Producto(st, st)),
                                                              Producto(dN - 1, dN)));
    res.CoefVarTotal = Producto(Cociente(res.DesvEstTotal, res.PromedioTotal), 100.0);
    return res;
}
