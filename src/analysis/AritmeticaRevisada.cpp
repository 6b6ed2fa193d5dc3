#include "analysis/AritmeticaRevisada.h"

#include "capture/ErrorAritmetico.h"

#include <cfloat>
#include <cmath>

namespace aritmetica {

double Revisa(double v) {
    if (std::isnan(v)) throw ErrorAritmetico(kOperacionInvalida);
    if (std::isinf(v)) throw ErrorAritmetico(kDesbordamiento);
    return v;
}

double RevisaPequeno(double v) {
    if (v != 0 && std::fabs(v) >= DBL_MIN) return v;
    throw ErrorAritmetico(kSubdesbordamiento);
}

double Suma(double a, double b) { return Revisa(a + b); }
double Resta(double a, double b) { return Revisa(a - b); }

double Producto(double a, double b) {
    const double v = Revisa(a * b);
    return a == 0 || b == 0 ? v : RevisaPequeno(v);
}

double Cociente(double a, double b) {
    if (b == 0) throw ErrorAritmetico(a == 0 ? kOperacionInvalida : kDivisionPorCero);
    const double v = Revisa(a / b);
    return a == 0 ? v : RevisaPequeno(v);
}

}  // namespace aritmetica
