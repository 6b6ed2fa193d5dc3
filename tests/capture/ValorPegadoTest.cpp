// Values of a pasted block read as numbers under the user's decimal
// separator: kept, converted from the other separator, or refused.
#include "capture/NumerosPegados.h"
#include "capture/ValorPegado.h"

#include <gtest/gtest.h>

namespace {

using Clase = ClaseValorPegado;

TEST(ValorPegado, TablaDeValores) {
    struct Caso {
        const char* texto;
        char separador;
        Clase clase;
        const char* pegado;  // what goes into the cell
    };
    const Caso casos[] = {
        {"100,5", '.', Clase::Convertido, "100.5"},
        {"100.5", ',', Clase::Convertido, "100,5"},
        {"100.5", '.', Clase::Numero, "100.5"},
        {"100,5", ',', Clase::Numero, "100,5"},
        {"101", '.', Clase::Numero, "101"},
        {"101", ',', Clase::Numero, "101"},
        {"", '.', Clase::Vacio, ""},
        {"", ',', Clase::Vacio, ""},
        // Blanks around the number are read as the typed grammar reads them and kept.
        {"  99.8 ", '.', Clase::Numero, "  99.8 "},
        {"  99,8 ", '.', Clase::Convertido, "  99.8 "},
        {" 99.8", ',', Clase::Convertido, " 99,8"},
        // Exponents and signs.
        {"1,5E2", '.', Clase::Convertido, "1.5E2"},
        {"1.5e-3", ',', Clase::Convertido, "1,5e-3"},
        {"-100,5", '.', Clase::Convertido, "-100.5"},
        {"+0,25", '.', Clase::Convertido, "+0.25"},
        {"-1.5E+2", ',', Clase::Convertido, "-1,5E+2"},
        {",5", '.', Clase::Convertido, ".5"},
        // Thousands separators, two separators, no number at all.
        {"1.000,5", '.', Clase::NoNumero, "1.000,5"},
        {"1.000,5", ',', Clase::NoNumero, "1.000,5"},
        {"1,000.5", '.', Clase::NoNumero, "1,000.5"},
        {"1,2,3", '.', Clase::NoNumero, "1,2,3"},
        {"1.2.3", ',', Clase::NoNumero, "1.2.3"},
        {"n.d.", '.', Clase::NoNumero, "n.d."},
        {"n.d.", ',', Clase::NoNumero, "n.d."},
        {",", '.', Clase::NoNumero, ","},
        {"1,5 mg", '.', Clase::NoNumero, "1,5 mg"},
        {"1,5E", '.', Clase::NoNumero, "1,5E"},
        {"--1,5", '.', Clase::NoNumero, "--1,5"},
        {"   ", '.', Clase::NoNumero, "   "},
        // Under a separator that is neither, nothing is converted.
        {"1,5", ';', Clase::NoNumero, "1,5"},
        {"1;5", ';', Clase::Numero, "1;5"},
    };
    for (const Caso& caso : casos) {
        const ValorPegado valor = RevisaValorPegado(caso.texto, caso.separador);
        EXPECT_EQ(valor.clase, caso.clase) << "'" << caso.texto << "' bajo '" << caso.separador << "'";
        EXPECT_EQ(valor.texto, caso.pegado) << "'" << caso.texto << "' bajo '" << caso.separador << "'";
    }
}

// A block: converted cells, counts and the status-line notice, or the
// refusal naming the first cell (row, column inside the block) that is no number.
TEST(NumerosPegados, BloquesYMensajes) {
    struct Caso {
        const char* nombre;
        BloqueCeldas bloque;
        char separador;
        BloqueCeldas celdas;
        std::optional<std::string> rechazo;
        std::optional<std::string> aviso;
    };
    const Caso casos[] = {
        {"coma bajo punto", {{"100,5", "99,8"}, {"101", ""}}, '.', {{"100.5", "99.8"}, {"101", ""}},
         std::nullopt, "Se pegaron 3 valores; 2 con la coma cambiada a punto."},
        {"punto bajo coma, uno", {{"100.5"}, {"99,8"}}, ',', {{"100,5"}, {"99,8"}}, std::nullopt,
         "Se pegaron 2 valores; 1 con el punto cambiado a coma."},
        {"un valor convertido", {{"7,5"}}, '.', {{"7.5"}}, std::nullopt,
         "Se pegó 1 valor; 1 con la coma cambiada a punto."},
        {"nada que convertir", {{"1", "2.5"}, {"", "3"}}, '.', {{"1", "2.5"}, {"", "3"}}, std::nullopt,
         std::nullopt},
        {"n.d. en el renglón 3, columna 2", {{"1", "2"}, {"3", "4"}, {"5", "n.d."}}, '.', {},
         "La celda 3, 2 del bloque ('n.d.') no es un número. No se pegó nada.", std::nullopt},
        {"el primero en orden de renglones", {{"1", "x"}, {"y", "4"}}, ',', {},
         "La celda 1, 2 del bloque ('x') no es un número. No se pegó nada.", std::nullopt},
        {"separador de miles", {{"1.000,5"}}, ',', {},
         "La celda 1, 1 del bloque ('1.000,5') no es un número. No se pegó nada.", std::nullopt},
        {"renglones desiguales", {{"1,5", "2"}, {"3"}}, '.', {{"1.5", "2"}, {"3"}}, std::nullopt,
         "Se pegaron 3 valores; 1 con la coma cambiada a punto."},
    };
    for (const Caso& caso : casos) {
        const NumerosPegados numeros = RevisaNumerosPegados(caso.bloque, caso.separador);
        EXPECT_EQ(numeros.rechazo, caso.rechazo) << caso.nombre;
        EXPECT_EQ(numeros.celdas, caso.celdas) << caso.nombre;
        EXPECT_EQ(AvisoPegado(numeros, caso.separador), caso.aviso) << caso.nombre;
    }
}

}  // namespace
