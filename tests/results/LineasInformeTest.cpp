#include "comun/EstudioEjemplo.h"
#include "results/LineasInforme.h"

#include <gtest/gtest.h>

namespace {

std::string B(std::size_t n) { return std::string(n, ' '); }

TEST(Informe, ParteADelEjemplo) {
    const std::vector<std::string> a = InformeParteA(EstudioEjemplo());
    const std::vector<std::string> esperado = {
        "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES",
        " ",
        "Nombre del método: Valoración por HPLC",
        "Nombre del Analista: Q.F.B. María López",
        "Fecha: 15/12/2026",
        "Número de condiciones de almacenaje tiempo (sin el inicial):",
        "2",
        "Número de valoraciones (Replicaciones):",
        "3",
        "Inicial ",
        "Muestra 1 = 100",
        "Muestra 2 = 101",
        "Muestra 3 = 102",
        "CondTiemp1",
        "Muestra 1 = 98",
        "Muestra 2 = 99",
        "Muestra 3 = 100",
        "CondTiemp2",
        "Muestra 1 = 103",
        "Muestra 2 = 104",
        "Muestra 3 = 105",
    };
    EXPECT_EQ(a, esperado);
}

TEST(Informe, ParteBDelEjemplo) {
    const Estudio e = EstudioEjemplo();
    const std::vector<std::string> b = InformeParteB(e, CalculaEstabilidad(e, '.'), '.');
    const std::string cabecera =
        "CONDICIÓN DE ALMACENAJE    MEDIA ARITMÉTICA         DIFERENCIA ABSOLUTA               LIC"
        "                     LSC                    INTERPRETACIÓN";
    const std::vector<std::string> esperado = {
        " ",
        cabecera,
        "TIEMPO CERO" + B(32) + "101",
        " ",
        "CondTiemp1" + B(34) + "99" + B(41) + "2" + B(32) + "-4.335" + B(15) + "0.3352" + B(13) +
            "LA MUESTRA ES ESTABLE",
        "CondTiemp2" + B(34) + "104" + B(41) + "3" + B(32) + "0.6648" + B(15) + "5.335" + B(13) +
            "LA MUESTRA ES INESTABLE",
        " ",
        B(34) + "DESVIACIÓN ESTÁNDAR" + B(6) + "COEFICIENTE DE VARIACIÓN",
        "CondTiemp1" + B(20) + "1" + B(35) + "1.0101",
        "CondTiemp2" + B(20) + "1" + B(35) + "0.961538",
        "",
        "PROMEDIO TOTAL = 101.333",
        "DESVIACIÓN ESTÁNDAR INICIAL = 1",
        "COEFICIENTE DE VARIACIÓN INICIAL = 0.990099",
        " ",
        "DESVIACIÓN ESTÁNDAR TOTAL = 2.34521",
        "COEFICIENTE DE VARIACIÓN TOTAL = 2.31435",
    };
    EXPECT_EQ(b, esperado);
    // The header is 147 characters (Unicode characters, not bytes).
    std::size_t caracteres = 0;
    for (unsigned char c : cabecera)
        caracteres += (c & 0xC0) != 0x80;
    EXPECT_EQ(caracteres, 147u);
}

TEST(Informe, PrecisionesPorLinea) {
    // 1234.5 as the initial mean (6 digits), a condition's mean (4) and a difference (3).
    const Estudio e = EstudioCon({{"1234", "1235"}, {"1234", "1235"}, {"2468", "2470"}});
    const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
    ASSERT_EQ(r.Media[0], 1234.5);
    ASSERT_EQ(r.Media[1], 1234.5);
    ASSERT_EQ(r.DifAbs[2], 1234.5);
    const std::vector<std::string> b = InformeParteB(e, r, '.');
    EXPECT_EQ(b[2], "TIEMPO CERO" + B(32) + "1234.5");
    EXPECT_EQ(b[4].substr(0, 10 + 34 + 4 + 41 + 1), "CondTiemp1" + B(34) + "1235" + B(41) + "0");
    EXPECT_EQ(b[5].substr(0, 10 + 34 + 4 + 41 + 6), "CondTiemp2" + B(34) + "2469" + B(41) + "1.23E3");
}

TEST(Informe, LasCuentasSeEscribenComoSeTeclearon) {
    Estudio e = EstudioEjemplo();
    e.Condiciones = "02";
    e.Replicas = " 3";
    const auto a = InformeParteA(e);
    EXPECT_EQ(a[6], "02");
    EXPECT_EQ(a[8], " 3");
}

TEST(Informe, LongitudesDeLasPartes) {
    std::vector<std::vector<std::string>> columnas(6, {"1", "2", "3", "4"});
    const Estudio e = EstudioCon(columnas);  // k = 5, n = 4
    EXPECT_EQ(InformeParteA(e).size(), 9u + 6u * 5u);
    EXPECT_EQ(InformeParteB(e, CalculaEstabilidad(e, '.'), '.').size(), 13u + 10u);
}

}  // namespace
