/*
 * Runs tables of texts through LeeEntero and LeeReal, with one generated test per row. The row's
 * valido flag chooses the path: a valid text must give exactly valor, and another must throw
 * ErrorConversion quoting the text unchanged. In invalid rows valor is not looked at. Two separate
 * tests cover negative zero and exact rounding of decimals.
 */
#include "capture/Conversiones.h"
#include "capture/ErrorConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct CasoEntero {
    const char* texto;
    bool valido;
    int valor;
};

class LeeEnteroTest : public ::testing::TestWithParam<CasoEntero> {};

TEST_P(LeeEnteroTest, LeeOFallaConElMensajeDelSistema) {
    const CasoEntero& c = GetParam();
    if (c.valido) {
        EXPECT_EQ(LeeEntero(c.texto), c.valor);
    } else {
        // FAIL records the failure and returns, so the catch below does not hide it. An exception
        // of another type leaves the body and fails the test as well.
        try {
            LeeEntero(c.texto);
            FAIL() << "se esperaba un error para '" << c.texto << "'";
        } catch (const ErrorConversion& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.texto) + "' is not a valid integer value");
            // ConPunto gives the same message as what() with a final period.
            EXPECT_EQ(e.ConPunto(), "'" + std::string(c.texto) + "' is not a valid integer value.");
        }
    }
}

// Leading blanks are accepted but trailing ones are not: " 4" reads as 4 and "4 " fails.
// Hexadecimal may start with $, x or 0x, without a sign. $7FFFFFFF is the largest int; $80000000
// is refused rather than wrapped to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeeEnteroTest,
    ::testing::Values(CasoEntero{"3", true, 3}, CasoEntero{"03", true, 3}, CasoEntero{" 4", true, 4},
                      CasoEntero{"   10", true, 10}, CasoEntero{"+7", true, 7}, CasoEntero{"-1", true, -1},
                      CasoEntero{"$A", true, 10}, CasoEntero{"$a", true, 10}, CasoEntero{"x1F", true, 31},
                      CasoEntero{"X10", true, 16}, CasoEntero{"0x10", true, 16},
                      CasoEntero{"0XfF", true, 255}, CasoEntero{"2147483647", true, 2147483647},
                      CasoEntero{"-2147483648", true, std::numeric_limits<int>::min()},
                      CasoEntero{"$7FFFFFFF", true, 2147483647}, CasoEntero{"4 ", false, 0},
                      CasoEntero{"", false, 0}, CasoEntero{"  ", false, 0}, CasoEntero{"ab", false, 0},
                      CasoEntero{"1.5", false, 0}, CasoEntero{"+", false, 0}, CasoEntero{"-$A", false, 0},
                      CasoEntero{"$", false, 0}, CasoEntero{"0x", false, 0}, CasoEntero{"$G", false, 0},
                      CasoEntero{"2147483648", false, 0}, CasoEntero{"-2147483649", false, 0},
                      CasoEntero{"$80000000", false, 0}, CasoEntero{"99999999999999999999", false, 0},
                      CasoEntero{"1 2", false, 0}));

struct CasoReal {
    const char* texto;
    char separador;
    bool valido;
    double valor;
};

class LeeRealTest : public ::testing::TestWithParam<CasoReal> {};

TEST_P(LeeRealTest, LeeOFallaConElMensajeDelSistema) {
    const CasoReal& c = GetParam();
    if (c.valido) {
        // Exact comparison on purpose: the reader must give the same double as the compiler gives
        // for the literal.
        EXPECT_EQ(LeeReal(c.texto, c.separador), c.valor) << c.texto;
    } else {
        try {
            LeeReal(c.texto, c.separador);
            FAIL() << "se esperaba un error para '" << c.texto << "'";
        } catch (const ErrorConversion& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.texto) + "' is not a valid floating point value");
        }
    }
}

// Unlike integers, reals may have blanks on both sides. Digits may be missing before or after the
// separator, but not on both sides. Only the separator passed in is accepted, with no thousands
// marks. Too small a number becomes zero (1e-400), while too large a one is an error (1e400).
INSTANTIATE_TEST_SUITE_P(
    Casos, LeeRealTest,
    ::testing::Values(
        CasoReal{"12.5", '.', true, 12.5}, CasoReal{" 12.5 ", '.', true, 12.5}, CasoReal{"-3", '.', true, -3},
        CasoReal{"+.5", '.', true, 0.5}, CasoReal{"7.", '.', true, 7}, CasoReal{"1e3", '.', true, 1000},
        CasoReal{"1E-2", '.', true, 0.01}, CasoReal{"2.5e+1", '.', true, 25}, CasoReal{"0.1", '.', true, 0.1},
        CasoReal{"1,5", ',', true, 1.5}, CasoReal{"1e-400", '.', true, 0.0}, CasoReal{"1,5", '.', false, 0},
        CasoReal{"1.5", ',', false, 0}, CasoReal{"1,000.5", '.', false, 0}, CasoReal{"", '.', false, 0},
        CasoReal{"   ", '.', false, 0}, CasoReal{"abc", '.', false, 0}, CasoReal{"1e", '.', false, 0},
        CasoReal{"1e+", '.', false, 0}, CasoReal{".", '.', false, 0}, CasoReal{"1.2.3", '.', false, 0},
        CasoReal{"1e400", '.', false, 0}, CasoReal{"-1e400", '.', false, 0}, CasoReal{"inf", '.', false, 0},
        CasoReal{"nan", '.', false, 0}, CasoReal{"0x10", '.', false, 0}, CasoReal{"1 2", '.', false, 0},
        CasoReal{"--1", '.', false, 0}));

TEST(LeeReal, MenosCeroEsCero) {
    const double v = LeeReal("-0", '.');
    // -0.0 == 0.0 holds in floating point, so this accepts a zero of either sign.
    EXPECT_EQ(v, 0.0);
}

TEST(LeeReal, EsExactoComoElValorDecimalMasCercano) {
    EXPECT_EQ(LeeReal("0.3", '.'), 0.3);
    EXPECT_EQ(LeeReal("98.7654321", '.'), 98.7654321);
    // The largest finite double must still be read and not be taken for an overflow.
    EXPECT_EQ(LeeReal("1.7976931348623157e308", '.'), std::numeric_limits<double>::max());
}

}  // namespace
