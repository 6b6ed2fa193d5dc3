#pragma once
// A decimal number held exactly as typed (digits and a power of ten), so that
// sums of cells and their means lose nothing before the one final rounding to
// the nearest double: three cells of 100.1 have the mean 100.1, not the
// 100.09999999999998 of a running sum of doubles.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class DecimalExacto {
public:
    DecimalExacto() = default;

    // Reads a number by the grammar of LeeReal (blanks, sign, digits with at
    // most one `separador`, exponent). Empty when the text is not such a number
    // or its size lies far beyond a double's (more than kCifrasMaximas digits or
    // a power of ten beyond ±kExponenteMaximo), where the exact sum would cost
    // more than it gives.
    static std::optional<DecimalExacto> Lee(std::string_view texto, char separador);

    static constexpr int kCifrasMaximas = 800;
    static constexpr int kExponenteMaximo = 400;

    DecimalExacto& operator+=(const DecimalExacto& otro);
    DecimalExacto& operator-=(const DecimalExacto& otro);

    // Multiplies by `factor`, 0 to 1000.
    DecimalExacto& operator*=(int factor);

    bool EsCero() const { return cifras_.empty(); }
    bool EsNegativo() const { return negativo_; }  // false for 0

    // The double nearest this value divided by `divisor` (1 to 1000), ties to
    // even; ±infinity beyond the largest double.
    double Cociente(int divisor) const;

private:
    void Suma(const DecimalExacto& otro, bool restando);
    void Escala(int exponente);  // rewrites the value with this smaller power of ten
    void Normaliza();

    bool negativo_ = false;
    std::vector<std::uint32_t> cifras_;  // |value| / 10^exponente_, base 10^9, least significant first
    int exponente_ = 0;
};
