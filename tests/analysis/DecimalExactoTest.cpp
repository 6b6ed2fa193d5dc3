#include "analysis/DecimalExacto.h"
#include "capture/Conversiones.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

double Doble(const std::string& t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

TEST(DecimalExacto, LeeLaGramaticaDeLeeReal) {
    struct Caso {
        const char* texto;
        char separador;
        bool lee;
    };
    const Caso casos[] = {{"100.1", '.', true},  {" -2,5 ", ',', true}, {"+.5", '.', true},  {"7.", '.', true},
                          {"1E3", '.', true},    {"1e+3", '.', true},   {"0e99999", '.', true},
                          {"1,5", '.', false},   {"", '.', false},      {"+", '.', false},  {"1e", '.', false},
                          {"1.2.3", '.', false}, {"1 2", '.', false},   {"0x10", '.', false}};
    for (const Caso& c : casos) {
        double v = 0;
        EXPECT_EQ(DecimalExacto::Lee(c.texto, c.separador).has_value(), c.lee) << c.texto;
        // Whatever it reads, LeeReal reads too.
        if (c.lee) {
            EXPECT_TRUE(IntentaLeeReal(c.texto, c.separador, v)) << c.texto;
        }
    }
    // Too far from a double's range to be worth summing exactly.
    EXPECT_FALSE(DecimalExacto::Lee("1e-500", '.'));
    EXPECT_FALSE(DecimalExacto::Lee(std::string(900, '7'), '.'));
}

TEST(DecimalExacto, UnSoloValorEsElDobleMasCercano) {
    // The one rounding is the conversion's own, ties to even included.
    std::mt19937_64 azar(24);
    std::uniform_int_distribution<int> cifras(1, 30), exponente(-330, 270);
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        const int largo = cifras(azar);
        for (int c = 0; c < largo; ++c)
            t += static_cast<char>('0' + azar() % 10);
        t += "e" + std::to_string(exponente(azar));
        const auto d = DecimalExacto::Lee(t, '.');
        ASSERT_TRUE(d) << t;
        EXPECT_EQ(d->Cociente(1), Doble(t)) << t;
    }
    EXPECT_EQ(DecimalExacto::Lee("9007199254740993", '.')->Cociente(1), 9007199254740992.0);
    EXPECT_EQ(DecimalExacto::Lee("9007199254740995", '.')->Cociente(1), 9007199254740996.0);
    EXPECT_EQ(DecimalExacto::Lee("18014398509481986", '.')->Cociente(2), 9007199254740992.0);
    EXPECT_EQ(DecimalExacto::Lee("4.9e-324", '.')->Cociente(1), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(DecimalExacto::Lee("1e-330", '.')->Cociente(1), 0.0);
}

TEST(DecimalExacto, LaMediaDeCopiasEsElValor) {
    std::mt19937_64 azar(6);
    for (int i = 0; i < 2000; ++i) {
        const std::string t = std::to_string(azar() % 1000000) + "." + std::to_string(azar() % 100000) + "e" +
                              std::to_string(static_cast<int>(azar() % 40) - 20);
        const int n = 2 + static_cast<int>(azar() % 9);
        DecimalExacto suma;
        for (int c = 0; c < n; ++c)
            suma += *DecimalExacto::Lee(t, '.');
        EXPECT_EQ(suma.Cociente(n), Doble(t)) << t << " ×" << n;
    }
}

TEST(DecimalExacto, SumasYRestasExactas) {
    auto lee = [](const char* t) { return *DecimalExacto::Lee(t, '.'); };
    DecimalExacto s = lee("0.1");
    s += lee("0.2");
    EXPECT_EQ(s.Cociente(1), 0.3);  // the doubles would give 0.30000000000000004
    s -= lee("0.3");
    EXPECT_TRUE(s.EsCero());
    EXPECT_EQ(s.Cociente(3), 0.0);
    s = lee("100.3");
    s -= lee("100.1");
    EXPECT_EQ(s.Cociente(1), 0.2);
    s -= lee("0.5");
    EXPECT_EQ(s.Cociente(1), -0.3);
    s = lee("-1e-20");
    s += lee("1e20");
    EXPECT_EQ(s.Cociente(1), 1e20);
    s -= lee("1e20");
    EXPECT_EQ(s.Cociente(1), -1e-20);
    // 1/3 and 2/3 of values exactly: the nearest doubles.
    EXPECT_EQ(lee("1").Cociente(3), 1.0 / 3);
    EXPECT_EQ(lee("2").Cociente(3), 2.0 / 3);
    EXPECT_EQ(lee("-10").Cociente(7), -10.0 / 7);
    // Beyond the largest double.
    s = lee("1.7976931348623157e308");
    s += lee("1.7976931348623157e308");
    EXPECT_EQ(s.Cociente(1), std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.Cociente(2), 1.7976931348623157e308);
}

}  // namespace
