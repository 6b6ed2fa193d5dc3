/*
 * Checks a result type that holds either a value or the reason for a failure, including results
 * with no value at all. Callers test for success first and then read the value or the error, which
 * is empty on success.
 */
#include "base/Resultado.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Both returns convert implicitly to the result type. The zero check must come before the
// division, which is undefined for a zero divisor; 7 / 2 truncates to 3.
Resultado<int> Divide(int a, int b) {
    if (b == 0) return Falla("división entre cero");
    return a / b;
}

TEST(Resultado, UnValorEsBienYDaElValor) {
    Resultado<int> r = Divide(7, 2);
    ASSERT_TRUE(r.Bien());
    EXPECT_TRUE(static_cast<bool>(r));
    EXPECT_EQ(r.Valor(), 3);
    EXPECT_EQ(*r, 3);
    EXPECT_EQ(r.Error(), "");
}

TEST(Resultado, UnFalloDiceElMotivoYNoEsBien) {
    Resultado<int> r = Divide(7, 0);
    EXPECT_FALSE(r.Bien());
    EXPECT_FALSE(static_cast<bool>(r));
    EXPECT_EQ(r.Error(), "división entre cero");
    EXPECT_EQ(r.ValorO(-1), -1);
}

TEST(Resultado, GuardaValoresQueSoloSeMueven) {
    Resultado<std::unique_ptr<std::string>> r = std::make_unique<std::string>("datos");
    ASSERT_TRUE(r.Bien());
    // A unique_ptr cannot be copied, so the result is turned into an rvalue to let its value be
    // moved out.
    std::unique_ptr<std::string> dentro = std::move(r).Valor();
    EXPECT_EQ(*dentro, "datos");
}

TEST(Resultado, UnTextoComoValorNoSeConfundeConUnFallo) {
    Resultado<std::string> valor = std::string("Permission denied");
    Resultado<std::string> fallo = Falla("Permission denied");
    EXPECT_TRUE(valor.Bien());
    EXPECT_EQ(valor.Valor(), "Permission denied");
    EXPECT_FALSE(fallo.Bien());
    EXPECT_EQ(fallo.Error(), "Permission denied");
}

TEST(Resultado, SinValorEsExitoOFallo) {
    Resultado<> bien = Exito();
    Resultado<> mal = Falla("Disk full");
    EXPECT_TRUE(bien.Bien());
    EXPECT_EQ(bien.Error(), "");
    EXPECT_FALSE(mal.Bien());
    EXPECT_EQ(mal.Error(), "Disk full");
}

}  // namespace
