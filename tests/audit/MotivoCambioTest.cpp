#include "audit/MotivoCambio.h"

#include <gtest/gtest.h>

namespace {

TEST(MotivoCambio, LosMotivosDeLaListaValen) {
    for (const char* motivo : kMotivosFrecuentes) EXPECT_FALSE(FallaMotivo(motivo)) << motivo;
}

TEST(MotivoCambio, TablaDeMotivos) {
    const std::string doscientos(200, 'a');
    std::string doscientosAcentos;
    for (int i = 0; i < 200; ++i) doscientosAcentos += "é";
    struct Caso {
        std::string motivo;
        bool vale;
    } casos[] = {
        {"", false},
        {"   \t ", false},
        {"Repetición por columna dañada", true},
        {doscientos, true},
        {doscientos + "b", false},
        {doscientosAcentos, true},  // 200 characters, 400 bytes
        {doscientosAcentos + "é", false},
        {"  " + doscientos + "  ", true},  // the blanks around it are not kept
        {"dos\nlíneas", false},
        {"con\rretorno", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(!FallaMotivo(c.motivo).has_value(), c.vale) << c.motivo;
}

TEST(MotivoCambio, SeGuardaSinBlancosAlrededor) {
    EXPECT_EQ(MotivoLimpio("  Dato reprocesado \t"), "Dato reprocesado");
    EXPECT_EQ(FallaMotivo(" "), std::optional<std::string>("Escriba o elija el motivo del cambio"));
}

// The texts around the reason: its count against the limit, and the title of
// the changes it is given for.
TEST(MotivoCambio, TextosDelCuadroPorSuNumero) {
    struct Caso {
        std::string (*texto)(std::size_t);
        std::size_t numero;
        const char* esperado;
    };
    const Caso casos[] = {
        {TextoCuentaMotivo, 0, "0 de 200 caracteres"},
        {TextoCuentaMotivo, 1, "1 de 200 caracteres"},
        {TextoCuentaMotivo, 199, "199 de 200 caracteres"},
        {TextoCuentaMotivo, 200, "200 de 200 caracteres: no caben más"},
        {TextoCambiosMotivo, 0, "No hay cambios que registrar."},
        {TextoCambiosMotivo, 1, "El cambio que se registrará con este motivo (anterior → nuevo):"},
        {TextoCambiosMotivo, 2, "Los 2 cambios que se registrarán con este motivo (anterior → nuevo):"},
        {TextoCambiosMotivo, 100, "Los 100 cambios que se registrarán con este motivo (anterior → nuevo):"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.texto(c.numero), c.esperado) << c.esperado;
}

}  // namespace
