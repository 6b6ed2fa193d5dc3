#include "analysis/DecimalExacto.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Cifras = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1000000000;
constexpr int kCifrasPorBloque = 9;

constexpr std::uint32_t kPotencias[kCifrasPorBloque + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

void Recorta(Cifras& v) {
    while (!v.empty() && v.back() == 0)
        v.pop_back();
}

void MultiplicaPequeno(Cifras& v, std::uint32_t m) {
    std::uint64_t acarreo = 0;
    for (std::uint32_t& b : v) {
        const std::uint64_t p = static_cast<std::uint64_t>(b) * m + acarreo;
        b = static_cast<std::uint32_t>(p % kBase);
        acarreo = p / kBase;
    }
    if (acarreo) v.push_back(static_cast<std::uint32_t>(acarreo));
}

void MultiplicaPotenciaDeDiez(Cifras& v, int potencia) {
    if (v.empty() || potencia <= 0) return;
    v.insert(v.begin(), static_cast<std::size_t>(potencia / kCifrasPorBloque), 0u);
    MultiplicaPequeno(v, kPotencias[potencia % kCifrasPorBloque]);
}

// Divides in place; returns the remainder.
std::uint32_t DividePequeno(Cifras& v, std::uint32_t d) {
    std::uint64_t resto = 0;
    for (std::size_t i = v.size(); i-- > 0;) {
        const std::uint64_t actual = resto * kBase + v[i];
        v[i] = static_cast<std::uint32_t>(actual / d);
        resto = actual % d;
    }
    Recorta(v);
    return static_cast<std::uint32_t>(resto);
}

int Compara(const Cifras& a, const Cifras& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

void SumaMagnitud(Cifras& a, const Cifras& b) {
    if (a.size() < b.size()) a.resize(b.size(), 0);
    std::uint32_t acarreo = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint32_t s = a[i] + acarreo + (i < b.size() ? b[i] : 0);
        acarreo = s >= kBase;
        if (acarreo) s -= kBase;
        a[i] = s;
    }
    if (acarreo) a.push_back(acarreo);
}

// a −= b, with a ≥ b.
void RestaMagnitud(Cifras& a, const Cifras& b) {
    std::int64_t prestado = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(a[i]) - prestado - (i < b.size() ? b[i] : 0);
        prestado = d < 0;
        if (prestado) d += kBase;
        a[i] = static_cast<std::uint32_t>(d);
    }
    Recorta(a);
}

int CifrasDecimales(const Cifras& v) {
    if (v.empty()) return 0;
    int cifras = static_cast<int>(v.size() - 1) * kCifrasPorBloque;
    for (std::uint32_t alto = v.back(); alto; alto /= 10)
        ++cifras;
    return cifras;
}

std::string TextoDecimal(const Cifras& v) {
    if (v.empty()) return "0";
    std::string t = std::to_string(v.back());
    for (std::size_t i = v.size() - 1; i-- > 0;) {
        const std::string bloque = std::to_string(v[i]);
        t.append(kCifrasPorBloque - bloque.size(), '0');
        t += bloque;
    }
    return t;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<DecimalExacto> DecimalExacto::Lee(std::string_view t, char separador) {
    std::size_t i = 0, fin = t.size();
    while (i < fin && EsBlanco(t[i]))
        ++i;
    while (fin > i && EsBlanco(t[fin - 1]))
        --fin;
    DecimalExacto d;
    if (i < fin && (t[i] == '+' || t[i] == '-')) d.negativo_ = t[i++] == '-';
    std::string cifras;  // without leading zeros
    int decimales = 0, vistas = 0;
    bool separadorVisto = false;
    for (; i < fin; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            ++vistas;
            if (separadorVisto) ++decimales;
            if (c != '0' || !cifras.empty()) cifras.push_back(c);
            if (static_cast<int>(cifras.size()) > kCifrasMaximas) return std::nullopt;
        } else if (c == separador && !separadorVisto) {
            separadorVisto = true;
        } else {
            break;
        }
    }
    if (vistas == 0) return std::nullopt;
    long long exponente = 0;
    if (i < fin) {
        if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
        ++i;
        bool negativo = false;
        if (i < fin && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
        if (i == fin) return std::nullopt;
        for (; i < fin; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            exponente = std::min(exponente * 10 + (t[i] - '0'), 1000000LL);
        }
        if (negativo) exponente = -exponente;
    }
    if (cifras.empty()) return DecimalExacto();  // zero, whatever its sign and exponent
    exponente -= decimales;
    const long long orden = exponente + static_cast<long long>(cifras.size());
    if (orden > kExponenteMaximo || orden < -kExponenteMaximo) return std::nullopt;
    d.exponente_ = static_cast<int>(exponente);
    for (std::size_t hasta = cifras.size(); hasta > 0;) {
        const std::size_t desde = hasta > kCifrasPorBloque ? hasta - kCifrasPorBloque : 0;
        d.cifras_.push_back(static_cast<std::uint32_t>(std::stoul(cifras.substr(desde, hasta - desde))));
        hasta = desde;
    }
    d.Normaliza();
    return d;
}

void DecimalExacto::Normaliza() {
    Recorta(cifras_);
    if (cifras_.empty()) {
        negativo_ = false;
        exponente_ = 0;
    }
}

void DecimalExacto::Escala(int exponente) {
    if (exponente >= exponente_) return;
    MultiplicaPotenciaDeDiez(cifras_, exponente_ - exponente);
    exponente_ = exponente;
}

void DecimalExacto::Suma(const DecimalExacto& otro, bool restando) {
    if (otro.EsCero()) return;
    const bool negativoOtro = otro.negativo_ != restando;
    if (EsCero()) {
        *this = otro;
        negativo_ = negativoOtro;
        return;
    }
    DecimalExacto b = otro;
    const int comun = std::min(exponente_, b.exponente_);
    Escala(comun);
    b.Escala(comun);
    if (negativo_ == negativoOtro) {
        SumaMagnitud(cifras_, b.cifras_);
    } else if (Compara(cifras_, b.cifras_) >= 0) {
        RestaMagnitud(cifras_, b.cifras_);
    } else {
        RestaMagnitud(b.cifras_, cifras_);
        cifras_ = std::move(b.cifras_);
        negativo_ = negativoOtro;
    }
    Normaliza();
}

DecimalExacto& DecimalExacto::operator+=(const DecimalExacto& otro) {
    Suma(otro, false);
    return *this;
}

DecimalExacto& DecimalExacto::operator-=(const DecimalExacto& otro) {
    Suma(otro, true);
    return *this;
}

DecimalExacto& DecimalExacto::operator*=(int factor) {
    MultiplicaPequeno(cifras_, static_cast<std::uint32_t>(factor));
    Normaliza();
    return *this;
}

double DecimalExacto::Cociente(int divisor) const {
    if (EsCero()) return 0.0;
    // |value / divisor| < 10^orden and ≥ 10^(orden − 4). A point halfway
    // between two doubles near it has at most 55 − log2 of it binary
    // fractional digits, and as many decimal ones (1080 at most, below the
    // smallest double): the quotient is written to that many decimals and a
    // last digit 1 stands for a nonzero remainder, so that the conversion
    // rounds it exactly as it would the whole quotient.
    const int orden = CifrasDecimales(cifras_) + exponente_;
    const double log2De10 = 3.321928094887362;
    const int decimales = std::clamp(57 - static_cast<int>(std::floor((orden - 4) * log2De10)), 0, 1080);
    const int escala = std::max(0, exponente_ + decimales);
    Cifras q = cifras_;
    MultiplicaPotenciaDeDiez(q, escala);
    const std::uint32_t resto = DividePequeno(q, static_cast<std::uint32_t>(divisor));
    std::string texto = TextoDecimal(q);
    int exponente = exponente_ - escala;
    if (resto) {
        texto += '1';
        --exponente;
    }
    texto += 'e' + std::to_string(exponente);
    double v = 0;
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    if (r.ec == std::errc::result_out_of_range) v = orden > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negativo_ ? -v : v;
}
