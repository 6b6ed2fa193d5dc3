#include "base/FormatoGeneral.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Digits and exponent of |valor| in scientific form with `cifras` significant
// digits, rounded to nearest (ties to even) on the exact binary value.
void Cientifico(double valor, int cifras, std::string& digitos, int& exponente) {
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::scientific, cifras - 1);
    const std::string_view s(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t e = s.find('e');
    digitos.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] >= '0' && s[i] <= '9') digitos.push_back(s[i]);
    exponente = std::atoi(std::string(s.substr(e + 1)).c_str());
}

// True when |valor| is exactly the decimal number d.ddd x 10^exp10 written by
// `digitos`: that number must be representable as a double (its odd part
// below 2^53, and no factor 5 left in a denominator) and read back as valor.
bool EsExacto(double valor, const std::string& digitos, int exp10) {
    std::uint64_t m = 0;
    for (const char c : digitos)
        m = m * 10 + static_cast<std::uint64_t>(c - '0');
    int q = exp10 - (static_cast<int>(digitos.size()) - 1);
    if (m == 0) return valor == 0;
    while (m % 10 == 0) {
        m /= 10;
        ++q;
    }
    constexpr std::uint64_t kLimite = std::uint64_t{1} << 53;
    if (q >= 0) {
        if (q > 23) return false;  // 5^q alone reaches 2^53
        // The odd part of m x 5^q is the odd part of m times 5^q; it only grows,
        // so it is checked before each factor and never leaves 64 bits.
        std::uint64_t v = m;
        while ((v & 1) == 0)
            v >>= 1;
        for (int i = 0; i < q; ++i) {
            if (v >= kLimite) return false;
            v *= 5;
        }
        if (v >= kLimite) return false;
    } else {
        if (-q > 27) return false;  // 5^-q would exceed any 19-digit m
        std::uint64_t cinco = 1;
        for (int i = 0; i < -q; ++i)
            cinco *= 5;
        if (m % cinco != 0) return false;
        std::uint64_t v = m / cinco;
        while ((v & 1) == 0)
            v >>= 1;
        if (v >= kLimite) return false;
    }
    const std::string texto = std::to_string(m) + "e" + std::to_string(q);
    double leido = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), leido);
    return r.ec == std::errc() && leido == valor;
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
    if (uno.back() == '5' && EsExacto(absoluto, uno, expUno)) {
        digitos = uno.substr(0, uno.size() - 1);
        exp10 = expUno;
        int i = static_cast<int>(digitos.size()) - 1;
        while (i >= 0 && digitos[i] == '9')
            digitos[i--] = '0';
        if (i >= 0) {
            ++digitos[i];
        } else {
            digitos.insert(digitos.begin(), '1');
            digitos.pop_back();
            ++exp10;
        }
    }
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();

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
