#include "capture/Conversiones.h"

#include "base/LeeDobleLocaleC.h"
#include "capture/ErrorConversion.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string TextoEnMensaje(std::string_view t) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const auto c = static_cast<unsigned char>(t[i]);
        // At the limit, only the rest of a UTF-8 character (at most 3 bytes) goes in.
        const bool continuacion = (c & 0xC0) == 0x80;
        if (s.size() >= kLargoTextoEnMensaje + (continuacion ? 3 : 0)) {
            s += "...";
            break;
        }
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            s += "#" + std::to_string(c);
        } else if (c == 0xC2 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(t[i + 1]) <= 0x9F) {
            s += "#" + std::to_string(static_cast<unsigned char>(t[++i]));  // U+0080..U+009F
        } else {
            s.push_back(t[i]);
        }
    }
    return s;
}

bool IntentaLeeEntero(std::string_view t, std::int32_t& valor) {
    std::size_t i = 0;
    while (i < t.size() && EsBlanco(t[i]))
        ++i;
    if (i == t.size()) return false;
    std::int64_t acumulado = 0;
    const std::int64_t limite = std::numeric_limits<std::int32_t>::max();
    // Hexadecimal: "$", "x", "X", "0x", "0X", no sign.
    std::size_t inicioHex = std::string::npos;
    if (t[i] == '$' || t[i] == 'x' || t[i] == 'X') {
        inicioHex = i + 1;
    } else if (t[i] == '0' && i + 1 < t.size() && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        inicioHex = i + 2;
    }
    if (inicioHex != std::string::npos) {
        if (inicioHex >= t.size()) return false;
        for (std::size_t j = inicioHex; j < t.size(); ++j) {
            const int d = ValorHex(t[j]);
            if (d < 0) return false;
            acumulado = acumulado * 16 + d;
            if (acumulado > limite) return false;
        }
        valor = static_cast<std::int32_t>(acumulado);
        return true;
    }
    bool negativo = false;
    if (t[i] == '+' || t[i] == '-') {
        negativo = t[i] == '-';
        ++i;
    }
    if (i >= t.size()) return false;
    for (std::size_t j = i; j < t.size(); ++j) {
        if (t[j] < '0' || t[j] > '9') return false;
        acumulado = acumulado * 10 + (t[j] - '0');
        if (acumulado > limite + 1) return false;
    }
    if (negativo) acumulado = -acumulado;
    if (acumulado > limite || acumulado < std::numeric_limits<std::int32_t>::min()) return false;
    valor = static_cast<std::int32_t>(acumulado);
    return true;
}

std::int32_t LeeEntero(std::string_view texto) {
    std::int32_t valor = 0;
    if (!IntentaLeeEntero(texto, valor))
        throw ErrorConversion("'" + TextoEnMensaje(texto) + "' is not a valid integer value");
    return valor;
}

bool IntentaLeeReal(std::string_view t, char separador, double& valor) {
    std::size_t ini = 0, fin = t.size();
    while (ini < fin && EsBlanco(t[ini]))
        ++ini;
    while (fin > ini && EsBlanco(t[fin - 1]))
        --fin;
    if (ini == fin) return false;
    // Check the grammar while copying the number in the C locale's form.
    char corto[64];
    std::string largo;
    char* c = corto;
    if (fin - ini >= sizeof corto) {
        largo.resize(fin - ini + 1);
        c = largo.data();
    }
    std::size_t m = 0;
    std::size_t i = ini;
    bool negativo = false;
    if (t[i] == '+' || t[i] == '-') negativo = t[i++] == '-';
    int digitos = 0;
    bool separadorVisto = false;
    for (; i < fin; ++i) {
        const char ch = t[i];
        if (ch >= '0' && ch <= '9') {
            ++digitos;
            c[m++] = ch;
        } else if (ch == separador && !separadorVisto) {
            separadorVisto = true;
            c[m++] = '.';
        } else {
            break;
        }
    }
    if (digitos == 0) return false;
    if (i < fin) {
        if (t[i] != 'e' && t[i] != 'E') return false;
        c[m++] = 'e';
        ++i;
        if (i < fin && (t[i] == '+' || t[i] == '-')) c[m++] = t[i++];
        int digitosExp = 0;
        for (; i < fin; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            ++digitosExp;
            c[m++] = t[i];
        }
        if (digitosExp == 0) return false;
    }
    double v = 0;
    const auto r = std::from_chars(c, c + m, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Overflow fails; a value too small for a double reads as the nearest one.
        c[m] = '\0';
        v = LeeDobleLocaleC(c);
        if (std::isinf(v)) return false;
    } else if (r.ec != std::errc() || r.ptr != c + m) {
        return false;
    }
    valor = negativo ? -v : v;
    return true;
}

double LeeReal(std::string_view texto, char separador) {
    double valor = 0;
    if (!IntentaLeeReal(texto, separador, valor))
        throw ErrorConversion("'" + TextoEnMensaje(texto) + "' is not a valid floating point value");
    return valor;
}
