#include "results/FormatoGeneral.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Digits and exponent of |valor| in scientific form with `cifras` significant
// digits, rounded to nearest (ties to even) on the exact binary value.
void Cientifico(double valor, int cifras, std::string& digitos, int& exponente) {
    char buffer[1200];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor,
                                 std::chars_format::scientific, cifras - 1);
    const std::string_view s(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t e = s.find('e');
    digitos.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') digitos.push_back(s[i]);
    exponente = std::atoi(std::string(s.substr(e + 1)).c_str());
}

// True when |valor| is exactly the decimal number written with `cifras`
// significant digits (its exact expansion ends there).
bool EsExacto(double valor, int cifras) {
    std::string todos;
    int exponente = 0;
    // 800 significant digits hold the exact expansion of every double.
    Cientifico(valor, 800, todos, exponente);
    return std::all_of(todos.begin() + cifras, todos.end(), [](char c) { return c == '0'; });
}

}  // namespace

std::string FormatoGeneral(double valor, int precision, char separador) {
    if (std::isnan(valor)) return "NAN";
    if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
    if (valor == 0) return "0";
    precision = std::clamp(precision, 1, 18);
    const double absoluto = std::fabs(valor);

    std::string digitos;
    int exp10 = 0;  // value = d.ddd x 10^exp10
    Cientifico(absoluto, precision, digitos, exp10);

    // Ties: printf-style rounding goes to even; this rule goes away from zero.
    std::string uno;
    int expUno = 0;
    Cientifico(absoluto, precision + 1, uno, expUno);
    if (uno.back() == '5' && EsExacto(absoluto, precision + 1)) {
        digitos = uno.substr(0, uno.size() - 1);
        exp10 = expUno;
        int i = static_cast<int>(digitos.size()) - 1;
        while (i >= 0 && digitos[i] == '9') digitos[i--] = '0';
        if (i >= 0) {
            ++digitos[i];
        } else {
            digitos.insert(digitos.begin(), '1');
            digitos.pop_back();
            ++exp10;
        }
    }
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();

    std::string salida = valor < 0 ? "-" : "";
    const int e = exp10 + 1;  // exponent of 0.d1d2... x 10^e
    const int nd = static_cast<int>(digitos.size());
    if (e >= -3 && e <= precision) {
        if (e <= 0) {
            salida += '0';
            salida += separador;
            salida.append(static_cast<std::size_t>(-e), '0');
            salida += digitos;
        } else if (nd <= e) {
            salida += digitos;
            salida.append(static_cast<std::size_t>(e - nd), '0');
        } else {
            salida += digitos.substr(0, e);
            salida += separador;
            salida += digitos.substr(e);
        }
    } else {
        salida += digitos[0];
        if (nd > 1) {
            salida += separador;
            salida += digitos.substr(1);
        }
        salida += 'E';
        salida += std::to_string(exp10);
    }
    return salida;
}
