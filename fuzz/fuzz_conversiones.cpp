// LeeEntero and LeeReal on any text, against small readers written here from
// the documented grammar; the exact decimal of the extended analysis against
// LeeReal. The first byte picks the decimal separator ('.' or ','); the rest
// is the text.
#include "ComprobacionFuzz.h"

#include "analysis/DecimalExacto.h"
#include "capture/Conversiones.h"
#include "capture/ErrorConversion.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace {

bool Blanco(char c) { return c == ' ' || c == '\t'; }
bool Digito(char c) { return c >= '0' && c <= '9'; }
bool DigitoHex(char c) { return Digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Digits without their leading zeros ("" for zero).
std::string_view SinCeros(std::string_view d) {
    while (!d.empty() && d.front() == '0')
        d.remove_prefix(1);
    return d;
}

std::optional<std::int64_t> EnteroEsperado(std::string_view t) {
    while (!t.empty() && Blanco(t.front()))
        t.remove_prefix(1);
    std::string_view hex;
    bool esHex = false;
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        hex = t.substr(2), esHex = true;
    } else if (!t.empty() && (t[0] == '$' || t[0] == 'x' || t[0] == 'X')) {
        hex = t.substr(1), esHex = true;
    }
    if (esHex) {
        if (hex.empty()) return std::nullopt;
        for (const char c : hex)
            if (!DigitoHex(c)) return std::nullopt;
        const std::string_view s = SinCeros(hex);
        if (s.size() > 8) return std::nullopt;
        const std::int64_t v = s.empty() ? 0 : std::stoll(std::string(s), nullptr, 16);
        if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return v;
    }
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    for (const char c : t)
        if (!Digito(c)) return std::nullopt;
    const std::string_view s = SinCeros(t);
    if (s.size() > 10) return std::nullopt;
    std::int64_t v = s.empty() ? 0 : std::stoll(std::string(s));
    if (negativo) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return v;
}

struct RealEsperado {
    bool valido = false;     // the grammar holds
    std::string texto;       // the number in from_chars' form
    long long magnitud = 0;  // decimal exponent of the first significant digit (0 if none)
    bool cero = true;        // all mantissa digits are 0
};

RealEsperado AnalizaReal(std::string_view t, char separador) {
    RealEsperado r;
    while (!t.empty() && Blanco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && Blanco(t.back()))
        t.remove_suffix(1);
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') r.texto.push_back('-');
        ++i;
    }
    long long enteros = 0, posicionPrimera = 0, visto = 0;
    bool separador_visto = false;
    int digitos = 0;
    for (; i < t.size(); ++i) {
        if (Digito(t[i])) {
            ++digitos;
            if (!separador_visto) ++enteros;
            ++visto;
            if (t[i] != '0' && r.cero) {
                r.cero = false;
                posicionPrimera = visto;
            }
            r.texto.push_back(t[i]);
        } else if (t[i] == separador && !separador_visto) {
            separador_visto = true;
            r.texto.push_back('.');
        } else {
            break;
        }
    }
    if (digitos == 0) return r;
    long long exponente = 0;
    if (i < t.size()) {
        if (t[i] != 'e' && t[i] != 'E') return r;
        r.texto.push_back('e');
        ++i;
        bool negativo = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            negativo = t[i] == '-';
            r.texto.push_back(t[i]);
            ++i;
        }
        int digitosExp = 0;
        for (; i < t.size(); ++i) {
            if (!Digito(t[i])) return r;
            ++digitosExp;
            r.texto.push_back(t[i]);
            if (exponente < 1000000000LL) exponente = exponente * 10 + (t[i] - '0');
        }
        if (digitosExp == 0) return r;
        if (negativo) exponente = -exponente;
    }
    r.valido = true;
    // 0.d1d2... x 10^magnitud
    r.magnitud = enteros - posicionPrimera + 1 + exponente;
    return r;
}

bool MismosBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void RevisaEntero(std::string_view texto) {
    const std::optional<std::int64_t> esperado = EnteroEsperado(texto);
    std::int32_t v = 0;
    const bool leido = IntentaLeeEntero(texto, v);
    EXIGE(leido == esperado.has_value(), "LeeEntero accepts or refuses wrongly: " + Visible(texto));
    if (leido) EXIGE(v == *esperado, "LeeEntero value " + std::to_string(v) + ": " + Visible(texto));
    try {
        const std::int32_t w = LeeEntero(texto);
        EXIGE(leido && w == v, "LeeEntero and IntentaLeeEntero disagree: " + Visible(texto));
    } catch (const ErrorConversion& e) {
        EXIGE(!leido, "LeeEntero threw on a valid text");
        EXIGE(e.what() == ("'" + TextoEnMensaje(std::string(texto)) + "' is not a valid integer value"),
              "integer message: " + Visible(e.what()));
    }
}

void RevisaReal(std::string_view texto, char separador) {
    const RealEsperado r = AnalizaReal(texto, separador);
    double v = 0;
    const bool leido = IntentaLeeReal(texto, separador, v);
    if (!r.valido) {
        EXIGE(!leido, "LeeReal accepts a text outside the grammar: " + Visible(texto));
    } else {
        std::string_view s = r.texto;
        double esperado = 0;
        const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), esperado);
        EXIGE(fin == s.data() + s.size(), "reference reader stopped early: " + Visible(texto));
        if (error == std::errc()) {
            // In range (subnormals included): the correctly rounded double.
            EXIGE(leido, "LeeReal refuses a valid number: " + Visible(texto));
            EXIGE(MismosBits(v, esperado), "LeeReal value differs: " + Visible(texto));
        } else if (r.magnitud > 0) {
            EXIGE(!leido, "LeeReal accepts a value beyond a double's range: " + Visible(texto));
        } else {
            // Below the smallest subnormal: reads as a (signed) zero.
            EXIGE(leido && v == 0, "LeeReal on a tiny value: " + Visible(texto));
            EXIGE(std::signbit(v) == (r.texto[0] == '-'), "sign of a tiny value: " + Visible(texto));
        }
        if (leido) EXIGE(std::isfinite(v), "LeeReal gave a value that is not finite");
        if (leido && r.cero) EXIGE(v == 0, "zero digits read as a nonzero value");
    }
    try {
        const double w = LeeReal(texto, separador);
        EXIGE(leido && MismosBits(w, v), "LeeReal and IntentaLeeReal disagree: " + Visible(texto));
    } catch (const ErrorConversion& e) {
        EXIGE(!leido, "LeeReal threw on a valid text");
        EXIGE(
            e.what() == ("'" + TextoEnMensaje(std::string(texto)) + "' is not a valid floating point value"),
            "real message: " + Visible(e.what()));
    }
}

// What the exact decimal reads, LeeReal reads too (unless it overflows), to
// the same double; and
// its mean of two copies is that double again.
void RevisaDecimalExacto(std::string_view texto, char separador) {
    const std::optional<DecimalExacto> d = DecimalExacto::Lee(texto, separador);
    if (!d) return;
    double v = 0;
    if (!IntentaLeeReal(texto, separador, v)) {
        // Only a value beyond a double's range.
        EXIGE(std::isinf(d->Cociente(1)), "an exact decimal LeeReal refuses: " + Visible(texto));
        return;
    }
    EXIGE(d->Cociente(1) == v, "the exact decimal rounds otherwise than LeeReal: " + Visible(texto));
    DecimalExacto doble = *d;
    doble += *d;
    EXIGE(doble.Cociente(2) == v, "the mean of two copies differs: " + Visible(texto));
}

// How the errors quote a text: nothing that could cut or garble the message.
void RevisaCita(std::string_view texto) {
    const std::string c = TextoEnMensaje(texto);
    bool limpio = texto.size() <= kLargoTextoEnMensaje;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if ((b < 0x20 && b != '\t') || b == 0x7F ||
            (b == 0xC2 && i + 1 < texto.size() && (static_cast<unsigned char>(texto[i + 1]) & 0xE0) == 0x80))
            limpio = false;
    }
    if (limpio) EXIGE(c == texto, "a plain text is quoted changed: " + Visible(texto));
    for (std::size_t i = 0; i < c.size(); ++i) {
        const auto b = static_cast<unsigned char>(c[i]);
        EXIGE(!((b < 0x20 && b != '\t') || b == 0x7F), "a control character is quoted: " + Visible(c));
        EXIGE(!(b == 0xC2 && i + 1 < c.size() && (static_cast<unsigned char>(c[i + 1]) & 0xE0) == 0x80),
              "a C1 control is quoted: " + Visible(c));
    }
    // 200 bytes, then at most one character code "#nnn" or the rest of a
    // UTF-8 sequence, then "...".
    EXIGE(c.size() <= kLargoTextoEnMensaje + 4 + 3, "quote too long: " + std::to_string(c.size()));
    if (texto.size() > kLargoTextoEnMensaje + 3)
        EXIGE(c.size() >= 3 && c.compare(c.size() - 3, 3, "...") == 0, "cut without ...");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    if (tam == 0) return 0;
    const char separador = (datos[0] & 1) ? ',' : '.';
    const std::string_view texto(reinterpret_cast<const char*>(datos) + 1, tam - 1);
    RevisaCita(texto);
    RevisaEntero(texto);
    RevisaReal(texto, separador);
    RevisaDecimalExacto(texto, separador);
    return 0;
}
