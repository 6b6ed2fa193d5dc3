/*
 * Checks that decimal text with a point becomes the exact double, down to the smallest subnormal,
 * with 1e-400 underflowing to zero.
 */
#include "base/LeeDobleLocaleC.h"

#include <gtest/gtest.h>

namespace {

TEST(LeeDobleLocaleC, LeeConPuntoYSubnormales) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"2.5e-320", 2.5e-320},  // subnormal
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1e-400", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    // Equality is exact, with no tolerance, so a last-bit rounding difference fails.
    for (const Caso& c : casos)
        EXPECT_EQ(LeeDobleLocaleC(c.texto), c.valor) << c.texto;
}

}  // namespace
