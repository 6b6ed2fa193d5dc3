#include "audit/MotivoCambio.h"

#include <gtest/gtest.h>

#include <utility>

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

TEST(MotivoCambio, CuentaDeCaracteresYSuLimite) {
    const std::pair<std::size_t, const char*> casos[] = {
        {0, "0 de 200 caracteres"},
        {1, "1 de 200 caracteres"},
        {199, "199 de 200 caracteres"},
        {200, "200 de 200 caracteres: no caben más"},
    };
    for (const auto& [caracteres, texto] : casos) EXPECT_EQ(TextoCuentaMotivo(caracteres), texto) << caracteres;
}

TEST(MotivoCambio, TituloDeLosCambiosPorSuNumero) {
    const std::pair<std::size_t, const char*> casos[] = {
        {0, "No hay cambios que registrar."},
        {1, "El cambio que se registrará con este motivo (anterior → nuevo):"},
        {2, "Los 2 cambios que se registrarán con este motivo (anterior → nuevo):"},
        {100, "Los 100 cambios que se registrarán con este motivo (anterior → nuevo):"},
    };
    for (const auto& [cambios, texto] : casos) EXPECT_EQ(TextoCambiosMotivo(cambios), texto) << cambios;
}

}  // namespace
