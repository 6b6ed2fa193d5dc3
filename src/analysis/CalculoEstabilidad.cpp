#include "analysis/CalculoEstabilidad.h"

#include "analysis/AritmeticaRevisada.h"
#include "analysis/TablaDunnett.h"
#include "capture/ErrorAritmetico.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"

#include <cmath>

namespace {

// Working state of one run (each run has its own).
//
// The deviations come from running sums of the values measured from a
// reference value: the column's first value, and for the totals the study's
// first value. In exact arithmetic n·Q − S·S is the same whatever the
// reference; in doubles, sums of the raw values would cancel the magnitude of
// the values against itself, so that a constant column of 100.1 got a
// deviation of about 1.6E-6 and 1E10, 1E10 + 1, 1E10 + 2 one of about 148
// instead of 1. Measured from a value of the column, a constant column gives
// exactly 0 and large values with a small spread keep their digits. The means
// come from the sums of the values themselves.
struct Acumuladores {
    double Suma[kMaxColumnas];
    double SumaDesplazada[kMaxColumnas];  // of x − the column's first value
    double SumaCuadrados[kMaxColumnas];   // of (x − the column's first value)²
    double SumaCorregida[kMaxColumnas];
    double SumaTotal;
    double SumaDesplazadaTotal;  // of x − the study's first value
    double SumaCuadradosTotal;   // of (x − the study's first value)²
    double SumaCorregidaError;
    std::int32_t GradosLibertad;
    double VarianzaError;
    int k;
    int n;
    int N;
};

// Every arithmetic step goes through the checked operations, so that a fault
// becomes the program's error instead of an infinity, a NaN or a number that
// lost its digits.
using aritmetica::Cociente;
using aritmetica::Producto;
using aritmetica::Resta;
using aritmetica::Suma;

// The radicands below are sums of squares about a mean: never negative in exact
// arithmetic. Rounding can leave one a hair below zero (values that differ in
// their last bits); that is taken as zero.
double RaizNoNegativa(double radicando) {
    if (std::isnan(radicando)) throw ErrorAritmetico(kOperacionInvalida);
    return radicando > 0 ? aritmetica::Revisa(std::sqrt(radicando)) : 0.0;
}

// The completeness check's texts end with a full stop; an error's text does
// not (the error box adds it).
ErrorEstabilidad ErrorDeCaptura(const char* mensaje) {
    std::string texto = mensaje;
    if (!texto.empty() && texto.back() == '.') texto.pop_back();
    return ErrorEstabilidad(texto);
}

}  // namespace

Dictamen Interpretacion(double lic, double lsc) {
    if (lic > 0 && lsc > 0) return Dictamen::Inestable;
    if (lic < 0 && lsc < 0) return Dictamen::Inestable;
    return Dictamen::Estable;
}

ResultadosEstabilidad CalculaEstabilidad(const Estudio& estudio, char separador) {
    Acumuladores acc{};
    const int n = estudio.NumeroReplicas();
    const int k = estudio.NumeroCondiciones();
    if (!CuentaEnRango(k)) throw ErrorDeCaptura(kMensajeRangoCondiciones);
    if (!CuentaEnRango(n)) throw ErrorDeCaptura(kMensajeRangoReplicas);
    if (estudio.ColumnasDatos() != k + 1) throw ErrorDeCaptura(kMensajeColumnas);
    if (estudio.RenglonesDatos() != n) throw ErrorDeCaptura(kMensajeRenglones);
    acc.k = k;
    acc.n = n;
    acc.N = (k + 1) * n;

    ResultadosEstabilidad res;
    const double dn = n;
    // Each cell converted once; the totals below go over the same values again.
    double valores[kMaxColumnas][kCuentaMaxima];
    for (int j = 0; j <= k; ++j) {
        double referencia = 0;
        for (int i = 1; i <= n; ++i) {
            const double x = valores[j][i - 1] = estudio.ValorDato(j, i, separador);
            if (i == 1) referencia = x;
            const double d = Resta(x, referencia);
            acc.Suma[j] = Suma(acc.Suma[j], x);
            acc.SumaDesplazada[j] = Suma(acc.SumaDesplazada[j], d);
            acc.SumaCuadrados[j] = Suma(acc.SumaCuadrados[j], Producto(d, d));
        }
        const double s = acc.Suma[j];
        const double sd = acc.SumaDesplazada[j];
        const double q = acc.SumaCuadrados[j];
        acc.SumaCorregida[j] = Resta(q, Cociente(Producto(sd, sd), dn));
        acc.SumaCorregidaError = Suma(acc.SumaCorregidaError, acc.SumaCorregida[j]);
        acc.GradosLibertad += n - 1;
        res.DesvEst[j] =
            RaizNoNegativa(Cociente(Resta(Producto(dn, q), Producto(sd, sd)), Producto(dn - 1, dn)));
        res.CoefVar[j] = Producto(Cociente(res.DesvEst[j], Cociente(s, dn)), 100.0);
    }
    res.GLError = acc.GradosLibertad;
    acc.VarianzaError = Cociente(acc.SumaCorregidaError, acc.GradosLibertad);
    // A sum of squares about the means: below zero only by rounding (columns
    // whose values differ in their last bits). A variance is never negative.
    if (acc.VarianzaError < 0) acc.VarianzaError = 0;
    res.CMError = acc.VarianzaError;

    // The counts were checked above: the table has their value.
    res.TCritico = ValorTablaDunnett(k, n).value();

    for (int j = 0; j <= k; ++j)
        res.Media[j] = Cociente(acc.Suma[j], dn);

    const double h = Producto(RaizNoNegativa(Producto(Cociente(2.0, dn), res.CMError)), res.TCritico);
    for (int j = 1; j <= k; ++j) {
        const double d = Resta(res.Media[j], res.Media[0]);
        res.LIC[j] = Resta(d, h);
        res.LSC[j] = Suma(h, d);
        res.DifAbs[j] = std::fabs(d);
    }

    const double dN = acc.N;
    double referencia = 0;
    for (int j = 0; j <= k; ++j) {
        for (int i = 1; i <= n; ++i) {
            const double x = valores[j][i - 1];
            if (j == 0 && i == 1) referencia = x;
            const double d = Resta(x, referencia);
            acc.SumaTotal = Suma(acc.SumaTotal, x);
            acc.SumaDesplazadaTotal = Suma(acc.SumaDesplazadaTotal, d);
            acc.SumaCuadradosTotal = Suma(acc.SumaCuadradosTotal, Producto(d, d));
        }
    }
    const double st = acc.SumaTotal;
    const double sdt = acc.SumaDesplazadaTotal;
    const double qt = acc.SumaCuadradosTotal;
    res.PromedioTotal = Cociente(st, dN);
    res.DesvEstTotal =
        RaizNoNegativa(Cociente(Resta(Producto(dN, qt), Producto(sdt, sdt)), Producto(dN - 1, dN)));
    res.CoefVarTotal = Producto(Cociente(res.DesvEstTotal, res.PromedioTotal), 100.0);
    return res;
}
