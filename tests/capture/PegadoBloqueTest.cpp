// Blocks pasted from and copied to a spreadsheet.
#include "capture/PegadoBloque.h"

#include <gtest/gtest.h>

namespace {

TEST(BloquePegado, QueEsUnBloque) {
    EXPECT_FALSE(EsBloque("12.5"));
    EXPECT_FALSE(EsBloque(""));
    EXPECT_FALSE(EsBloque("1,5 mg"));
    EXPECT_TRUE(EsBloque("1\t2"));
    EXPECT_TRUE(EsBloque("1\n"));
    EXPECT_TRUE(EsBloque("1\r2"));
}

// Clipboard texts and the cells they give, pasted at (1, 1) of a grid with
// 4 data columns and 3 data rows (a new study: 5 x 4 cells with the titles).
TEST(BloquePegado, TablaDeTextos) {
    struct Caso {
        const char* nombre;
        std::string texto;
        BloqueCeldas celdas;
    };
    const Caso casos[] = {
        {"3 x 4 con CR LF", "1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n",
         {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}},
        {"3 x 4 con LF, sin salto final", "1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12",
         {{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}},
        {"CR solo", "1\r2\r", {{"1"}, {"2"}}},
        {"una columna", "100,5\n99,8\n101\n", {{"100,5"}, {"99,8"}, {"101"}}},
        {"un renglón", "1\t2\n", {{"1", "2"}}},
        {"celdas vacías y blancos", "\t 7 \n\t\n", {{"", " 7 "}, {"", ""}}},
        {"renglones desiguales", "1\t2\t3\n4\n", {{"1", "2", "3"}, {"4"}}},
        {"un renglón vacío en medio", "1\n\n3\n", {{"1"}, {""}, {"3"}}},
        {"solo el salto final se ignora", "1\n\n", {{"1"}, {""}}},
        {"acentos de Windows-1252", "ñ\t€\n", {{"ñ", "€"}}},
    };
    for (const Caso& caso : casos) {
        const PegadoBloque pegado = DecidePegado(caso.texto, 1, 1, 5, 4);
        EXPECT_FALSE(pegado.rechazo) << caso.nombre << ": " << pegado.rechazo.value_or("");
        EXPECT_EQ(pegado.celdas, caso.celdas) << caso.nombre;
    }
}

// A block that runs past the last row or column, or holds what a study
// cannot keep, is refused whole with a message that says why.
TEST(BloquePegado, Rechazos) {
    struct Caso {
        std::string texto;
        int columna;
        int renglon;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"1\t2\t3\t4\n5\t6\t7\t8\n9\t10\t11\t12\n", 2, 1,
         "El bloque pegado tiene 3 renglones y 4 columnas; desde la celda actual caben 3 renglones y 3 "
         "columnas. No se pegó nada."},
        {"1\n2\n3\n", 4, 2,
         "El bloque pegado tiene 3 renglones y 1 columna; desde la celda actual caben 2 renglones y 1 "
         "columna. No se pegó nada."},
        {"1\t2\n", 4, 3,
         "El bloque pegado tiene 1 renglón y 2 columnas; desde la celda actual caben 1 renglón y 1 "
         "columna. No se pegó nada."},
        {"1\tΩ\n", 1, 1,
         "El valor del renglón 1, columna 2 del bloque pegado tiene un carácter que un archivo de estudio "
         "no puede guardar. No se pegó nada."},
        {"1\n2\x1A\n", 1, 1,
         "El valor del renglón 2, columna 1 del bloque pegado tiene un carácter que un archivo de estudio "
         "no puede guardar. No se pegó nada."},
    };
    for (const Caso& caso : casos) {
        const PegadoBloque pegado = DecidePegado(caso.texto, caso.columna, caso.renglon, 5, 4);
        EXPECT_EQ(pegado.rechazo.value_or("(aceptado)"), caso.mensaje) << caso.texto;
        EXPECT_TRUE(pegado.celdas.empty());
    }
    // The block that fills the grid exactly from the last cell back is taken.
    EXPECT_FALSE(DecidePegado("1\t2\n3\t4", 3, 2, 5, 4).rechazo);
}

// What the grid copies pastes back into the same cells.
TEST(BloquePegado, CopiaYPegaDeVuelta) {
    const BloqueCeldas bloque = {{"100.1", "", "99,5"}, {"a b", "7", ""}};
    const std::string texto = TextoDeBloque(bloque);
    EXPECT_EQ(texto, "100.1\t\t99,5\r\na b\t7\t");
    EXPECT_EQ(ParteBloque(texto), bloque);
    EXPECT_EQ(TextoDeBloque({{"5"}}), "5");
}

}  // namespace
