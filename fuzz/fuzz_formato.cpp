// FormatoGeneral on finite doubles and precisions 1 to 15. Its text is compared
// with a reference written here from the rule (exact decimal digits of the
// double, rounded half away from zero), and read back with LeeReal it lies
// within half a unit of the last significant digit of the value.
//
// Input: byte 0 picks the precision, the separator and how the value is made:
// either the next 8 bytes are the double's bits, or they make a short decimal
// (mantissa and power of ten), which reaches the rounding ties often.
#include "ComprobacionFuzz.h"

#include "base/FormatoGeneral.h"
#include "capture/Conversiones.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The rule, from the exact decimal expansion of the double.
std::string Referencia(double valor, int precision, char separador) {
    if (valor == 0) return "0";
    char buffer[1200];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::scientific, 790);
    const std::string s(buffer, r.ptr);
    const std::size_t e = s.find('e');
    std::string exacto;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') exacto.push_back(s[i]);
    int exponente = std::atoi(s.c_str() + e + 1);  // valor = d.ddd x 10^exponente

    std::string d = exacto.substr(0, static_cast<std::size_t>(precision));
    if (exacto[static_cast<std::size_t>(precision)] >= '5') {  // half away from zero
        int i = precision - 1;
        while (i >= 0 && d[static_cast<std::size_t>(i)] == '9')
            d[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            d = "1" + std::string(static_cast<std::size_t>(precision - 1), '0');
            ++exponente;
        } else {
            ++d[static_cast<std::size_t>(i)];
        }
    }
    while (d.size() > 1 && d.back() == '0')
        d.pop_back();

    std::string salida = valor < 0 ? "-" : "";
    const int e10 = exponente + 1;  // 0.d1d2... x 10^e10
    const int nd = static_cast<int>(d.size());
    if (e10 >= -3 && e10 <= precision) {
        if (e10 <= 0) {
            salida += "0";
            salida += separador;
            salida += std::string(static_cast<std::size_t>(-e10), '0') + d;
        } else if (nd <= e10) {
            salida += d + std::string(static_cast<std::size_t>(e10 - nd), '0');
        } else {
            salida += d.substr(0, static_cast<std::size_t>(e10)) + separador +
                      d.substr(static_cast<std::size_t>(e10));
        }
    } else {
        salida += d.substr(0, 1);
        if (nd > 1) salida += separador + d.substr(1);
        salida += "E" + std::to_string(exponente);
    }
    return salida;
}

// Properties that hold whatever the reference says.
void RevisaPropiedades(double valor, int precision, char separador, const std::string& t) {
    const std::string caso = Visible(t) + " for " + std::to_string(precision) + " digits of " + [&] {
        char b[40];
        std::snprintf(b, sizeof b, "%.17g", valor);
        return std::string(b);
    }();
    EXIGE(!t.empty(), caso);
    EXIGE(t != "-0", caso);
    EXIGE((t[0] == '-') == (valor < 0), "sign: " + caso);
    const std::size_t posE = t.find('E');
    const std::string mantisa = t.substr(0, posE);
    const std::size_t posSep = mantisa.find(separador);
    if (posSep != std::string::npos) {
        EXIGE(posSep + 1 < mantisa.size(), "separator without decimals: " + caso);
        EXIGE(mantisa.back() != '0', "trailing zero after the separator: " + caso);
    }
    int significativas = 0;
    bool empezado = false;
    for (const char c : mantisa) {
        if (c >= '1' && c <= '9') empezado = true;
        if (empezado && c >= '0' && c <= '9') ++significativas;
    }
    // In fixed notation the integer part has at most `precision` digits, so
    // zeros that fill up to the units count too.
    EXIGE(significativas <= precision, "more digits than the precision: " + caso);

    // Decimal exponent of the printed leading digit: d.ddd x 10^lider.
    long lider = 0;
    {
        const std::size_t primera = mantisa.find_first_of("123456789");
        EXIGE(primera != std::string::npos, "no significant digit: " + caso);
        const std::size_t fin = posSep == std::string::npos ? mantisa.size() : posSep;
        lider = primera < fin ? static_cast<long>(fin - primera) - 1 : -static_cast<long>(primera - fin);
        if (posE != std::string::npos) {
            EXIGE(t.size() > posE + 1 && t[posE + 1] != '+' &&
                      t.find_first_not_of("-0123456789", posE + 1) == std::string::npos,
                  "exponent: " + caso);
            const std::string ex = t.substr(posE + 1);
            EXIGE(ex != "0" && ex != "-0" && ex[ex[0] == '-' ? 1 : 0] != '0',
                  "exponent with a leading zero: " + caso);
            lider += std::atol(ex.c_str());
        }
    }
    const bool fijo = posE == std::string::npos;
    EXIGE(fijo == (lider + 1 >= -3 && lider + 1 <= precision), "notation: " + caso);

    double leido = 0;
    if (!IntentaLeeReal(t, separador, leido)) {
        // Rounding up the largest doubles can leave a double's range.
        EXIGE(lider >= 308, "the text does not read back: " + caso);
        return;
    }
    const long double unidad = std::pow(10.0L, static_cast<long double>(lider - precision + 1));
    const long double error = std::fabs(static_cast<long double>(leido) - valor);
    const long double ulp = std::fabs(
        static_cast<long double>(std::nextafter(leido, std::numeric_limits<double>::infinity())) - leido);
    EXIGE(error <= unidad / 2 * (1 + 1e-15L) + ulp, "read back too far from the value: " + caso);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    if (tam < 9) return 0;
    const int precision = 1 + datos[0] % 15;
    const char separador = (datos[0] & 0x10) ? ',' : '.';
    double valor = 0;
    if (datos[0] & 0x20) {
        std::memcpy(&valor, datos + 1, sizeof valor);
    } else {
        std::uint64_t m = 0;
        std::memcpy(&m, datos + 1, 7);
        m %= 100000000000000000ULL;  // up to 17 digits
        const int potencia = static_cast<int>(datos[8] % 64) - 40;
        const std::string texto = std::to_string(m) + "e" + std::to_string(potencia);
        valor = std::strtod(texto.c_str(), nullptr);
        if (datos[8] & 0x40) valor = -valor;
    }
    const std::string t = FormatoGeneral(valor, precision, separador);
    if (!std::isfinite(valor)) {
        EXIGE(t == (std::isnan(valor) ? "NAN" : valor < 0 ? "-INF" : "INF"), Visible(t));
        return 0;
    }
    if (valor == 0) {
        EXIGE(t == "0", "zero: " + Visible(t));
        return 0;
    }
    RevisaPropiedades(valor, precision, separador, t);
    const std::string esperado = Referencia(valor, precision, separador);
    EXIGE(t == esperado, "FormatoGeneral " + Visible(t) + ", rule gives " + Visible(esperado) +
                             " (precision " + std::to_string(precision) + ")");
    return 0;
}
