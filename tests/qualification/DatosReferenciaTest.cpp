#include "qualification/DatosReferencia.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DatosReferencia, ClavesValoresYTextosEntreBarras) {
    const DatosReferencia d(
        "# a comment\n"
        "fuente NIST StRD (https://example)\r\n"
        "grupo 1.5 2 -3E-2\n"
        "\n"
        "grupo 4\n"
        "texto |  dos blancos |y| |\n");
    EXPECT_EQ(d.Texto("fuente"), "NIST StRD (https://example)");
    ASSERT_EQ(d.Todos("grupo").size(), 2u);
    EXPECT_EQ(DatosReferencia::Numeros(*d.Todos("grupo")[0]), (std::vector<double>{1.5, 2, -0.03}));
    EXPECT_EQ(d.Numero("grupo"), 1.5);
    EXPECT_EQ(d.Uno("texto").valores, (std::vector<std::string>{"  dos blancos ", "y", " "}));
    EXPECT_TRUE(d.Todos("falta").empty());
}

TEST(DatosReferencia, LoQueNoEsUnDatoSeNombra) {
    const DatosReferencia d("grupo 1,5 x\n");
    EXPECT_THROW(d.Uno("nada"), std::runtime_error);
    EXPECT_THROW(d.Numero("grupo"), std::runtime_error);  // "1,5" is not read as 1
    for (const char* malo : {"", "x", "1.2.3x", "--1", "1e5e"})
        EXPECT_THROW(NumeroDeReferencia(malo), std::runtime_error) << malo;
    EXPECT_EQ(NumeroDeReferencia("1.08318280000000E-02"), 1.08318280000000E-02);
}

}  // namespace
