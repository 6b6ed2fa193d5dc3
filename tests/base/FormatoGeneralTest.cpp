/*
 * Checks how a double becomes text with a given number of significant digits, a chosen decimal
 * separator and no trailing zeros. A table of values with their exact texts pins rounding, signs
 * and the change to E notation. A second test sweeps values and precisions for a property of the
 * form alone, so it needs no expected texts.
 */
#include "base/FormatoGeneral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Caso {
    double valor;
    int precision;
    char separador;
    const char* texto;
};

class FormatoGeneralCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(FormatoGeneralCasos, EscribeElNumero) {
    const Caso& c = GetParam();
    EXPECT_EQ(FormatoGeneral(c.valor, c.precision, c.separador), c.texto)
        << c.valor << " a " << c.precision << " cifras";
}

// The exponent after rounding picks the form: plain from -4 up to precision - 1, E notation
// outside. With 6 digits 123456 stays plain, but 999999.5 rounds to 1000000, exponent 6, and gives
// 1E6; 0.0001 stays plain and 0.00009999 gives 9.999E-5. Negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormatoGeneralCasos,
    ::testing::Values(
        Caso{304.0 / 3, 6, '.', "101.333"}, Caso{100.0 / 101, 6, '.', "0.990099"},
        Caso{100.0 / 99, 6, '.', "1.0101"}, Caso{2, 6, '.', "2"}, Caso{-4.3351804, 6, '.', "-4.33518"},
        Caso{0.00001234, 6, '.', "1.234E-5"}, Caso{1.42108547152020037e-14, 6, '.', "1.42109E-14"},
        Caso{1234567, 6, '.', "1.23457E6"}, Caso{0, 6, '.', "0"}, Caso{-0.0, 6, '.', "0"},
        Caso{98.7654321, 6, '.', "98.7654"}, Caso{100, 6, '.', "100"}, Caso{-0.25, 6, '.', "-0.25"},
        Caso{123456, 6, '.', "123456"}, Caso{999999.5, 6, '.', "1E6"}, Caso{0.001, 6, '.', "0.001"},
        Caso{0.0001, 6, '.', "0.0001"}, Caso{0.00012345, 6, '.', "0.00012345"},
        Caso{0.00009999, 6, '.', "9.999E-5"}, Caso{0.00099999, 6, '.', "0.00099999"},
        Caso{1e21, 6, '.', "1E21"}, Caso{-1.5e-300, 6, '.', "-1.5E-300"},
        // A 5 in the next digit rounds away from zero on the exact binary value.
        Caso{1234.5, 4, '.', "1235"}, Caso{1234.5, 3, '.', "1.23E3"}, Caso{1234.5, 6, '.', "1234.5"},
        Caso{100.25, 4, '.', "100.3"}, Caso{-100.25, 4, '.', "-100.3"}, Caso{0.125, 2, '.', "0.13"},
        Caso{2.5, 1, '.', "3"}, Caso{9.5, 1, '.', "1E1"}, Caso{99.5, 2, '.', "1E2"}, Caso{0.5, 6, '.', "0.5"},
        Caso{1.0005, 4, '.', "1"},  // 1.0005 is stored just below: rounds down
        Caso{1.00051, 4, '.', "1.001"}, Caso{0.3352, 4, '.', "0.3352"}, Caso{-4.335180, 4, '.', "-4.335"},
        Caso{5.335180, 4, '.', "5.335"}, Caso{0.664820, 4, '.', "0.6648"},
        // The locale's decimal separator.
        Caso{101.3333333, 6, ',', "101,333"}, Caso{1.234e-5, 6, ',', "1,234E-5"}));

TEST(FormatoGeneral, NuncaDejaCerosAlFinalNiUnSeparadorSolo) {
    for (double v : {0.1, 0.2, 0.3, 1.1, 10.5, 100.0, 1e-3, 12345.678, 1.0 / 3, 2.0 / 3, 1e15}) {
        for (int p = 1; p <= 15; ++p) {
            const std::string s = FormatoGeneral(v, p, '.');
            ASSERT_FALSE(s.empty());
            // Without an E, find gives npos and substr keeps the whole text.
            const auto e = s.find('E');
            const std::string mantisa = s.substr(0, e);
            // Only a mantissa with a separator is checked, as the zeros of a whole number like 100
            // are digits it needs.
            if (mantisa.find('.') != std::string::npos) {
                EXPECT_NE(mantisa.back(), '0') << s;
                EXPECT_NE(mantisa.back(), '.') << s;
            }
        }
    }
}

}  // namespace
