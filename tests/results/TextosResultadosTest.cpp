#include "comun/EstudioEjemplo.h"
#include "results/TextosResultados.h"

#include <gtest/gtest.h>

namespace {

using Filas = std::vector<std::vector<std::string>>;

TEST(TextosVentanaResultados, ElEjemploLlenaLasTablasYLasLineas) {
    const Estudio e = EstudioEjemplo();
    const TextosResultados t = TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), '.');
    EXPECT_EQ(
        t.Dunet,
        (Filas{
            {"CONDICIÓN DE ALMACENAJE", "MEDIA ARITMÉTICA", "DIF ABS", " LIC", " LSC", " INTERPRETACIÓN"},
            {"         TIEMPO CERO", "101", "", "", "", ""},
            {"CondTiemp1", "99", "2", "-4.33518", "0.33518", "LA MUESTRA ES ESTABLE"},
            {"CondTiemp2", "104", "3", "0.66482", "5.33518", "LA MUESTRA ES INESTABLE"},
        }));
    EXPECT_EQ(t.Interv,
              (Filas{
                  {"CONDICIÓN DE ALMACENAJE", "    DESVIACIÓN ESTÁNDAR", "COEFICIENTE DE VARIACIÓN"},
                  {"  INICIAL", "1", "0.990099"},
                  {"CondTiemp1", "1", "1.0101"},
                  {"CondTiemp2", "1", "0.961538"},
              }));
    EXPECT_EQ(t.Memo, (std::vector<std::string>{
                          "",
                          "PROMEDIO TOTAL = 101.333",
                          "COEFICIENTE DE VARIACIÓN INICIAL = 0.990099",
                          "DESVIACIÓN ESTÁNDAR INICIAL = 1",
                          "DESVIACIÓN ESTÁNDAR TOTAL = 2.34521",
                          "COEFICIENTE DE VARIACIÓN TOTAL = 2.31435",
                      }));
}

TEST(TextosVentanaResultados, UnaFilaPorCondicionMasDos) {
    std::vector<std::vector<std::string>> diez(11, {"1", "2", "3"});
    const Estudio e = EstudioCon(diez);
    const TextosResultados t = TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), '.');
    EXPECT_EQ(t.Dunet.size(), 12u);
    EXPECT_EQ(t.Interv.size(), 12u);
    EXPECT_EQ(t.Dunet[11][0], "CondTiemp10");
    // Every condition row carries its own verdict; none is left empty or repeated.
    for (int j = 2; j <= 11; ++j)
        EXPECT_EQ(t.Dunet[j][5], "LA MUESTRA ES ESTABLE");
}

TEST(TextosVentanaResultados, LosTitulosLeidosDeArchivoNombranLasCondiciones) {
    Estudio e = EstudioEjemplo();
    e.TitulosColumna[1] = "3 meses 40 °C";
    const TextosResultados t = TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), ',');
    EXPECT_EQ(t.Dunet[2][0], "3 meses 40 °C");
    EXPECT_EQ(t.Dunet[2][3], "-4,33518");
    EXPECT_EQ(t.Interv[2][0], "3 meses 40 °C");
}

}  // namespace
