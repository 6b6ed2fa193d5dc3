// The paper sizes: the words of --papel and the paper of a country.
#include "printing/PapelImpresion.h"

#include <gtest/gtest.h>

TEST(PapelImpresion, CadaPalabraDaSuHoja) {
    EXPECT_EQ(PapelDePalabra("carta"), PapelImpresion::Carta);
    EXPECT_EQ(PapelDePalabra("a4"), PapelImpresion::A4);
    EXPECT_EQ(PapelDePalabra("oficio"), PapelImpresion::Oficio);
    for (const char* otra : {"", "A4", "Carta", "letter", "legal", "b5", "a4 "})
        EXPECT_EQ(PapelDePalabra(otra), std::nullopt) << otra;
}

TEST(PapelImpresion, LaHojaDelPais) {
    const struct {
        const char* pais;
        PapelImpresion papel;
    } casos[] = {
        {"MX", PapelImpresion::Carta}, {"US", PapelImpresion::Carta}, {"CA", PapelImpresion::Carta},
        {"CL", PapelImpresion::Carta}, {"CO", PapelImpresion::Carta}, {"VE", PapelImpresion::Carta},
        {"GT", PapelImpresion::Carta}, {"PR", PapelImpresion::Carta}, {"PH", PapelImpresion::Carta},
        {"ES", PapelImpresion::A4},    {"AR", PapelImpresion::A4},    {"PE", PapelImpresion::A4},
        {"BR", PapelImpresion::A4},    {"DE", PapelImpresion::A4},    {"GB", PapelImpresion::A4},
        {"mx", PapelImpresion::A4},  // codes are upper case, as the locale gives them
        // No country (the C locale): the sheet pages were always drawn for.
        {"", PapelImpresion::Carta},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PapelDePais(c.pais), c.papel) << c.pais;
}
