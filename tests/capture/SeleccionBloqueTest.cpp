#include "capture/SeleccionBloque.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Texto(const PosicionCelda& p) {
    return "(" + std::to_string(p.columna) + ", " + std::to_string(p.renglon) + ")";
}
}  // namespace

TEST(SeleccionBloque, EsquinasDelBloque) {
    struct Caso {
        SeleccionBloque bloque;
        PosicionCelda inicio, fin;
    };
    const Caso casos[] = {
        {{{2, 2}, {2, 2}}, {2, 2}, {2, 2}},  // one cell
        {{{1, 1}, {3, 2}}, {1, 1}, {3, 2}},  // toward bottom right
        {{{3, 3}, {1, 1}}, {1, 1}, {3, 3}},  // toward top left
        {{{1, 3}, {4, 1}}, {1, 1}, {4, 3}},  // toward top right
        {{{4, 1}, {2, 3}}, {2, 1}, {4, 3}},  // toward bottom left
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(caso.bloque.Inicio(), caso.inicio) << Texto(caso.bloque.ancla) << " " << Texto(caso.bloque.extremo);
        EXPECT_EQ(caso.bloque.Fin(), caso.fin) << Texto(caso.bloque.ancla) << " " << Texto(caso.bloque.extremo);
    }
}

TEST(SeleccionBloque, MayusFlechaSobreCeldasOTexto) {
    struct Caso {
        bool seleccionBloque, editandoTexto;
        Flecha flecha;
        DestinoFlecha destino;
    };
    const Caso casos[] = {
        {true, false, Flecha::Izquierda, DestinoFlecha::Bloque},
        {true, false, Flecha::Derecha, DestinoFlecha::Bloque},
        {true, false, Flecha::Arriba, DestinoFlecha::Bloque},
        {true, false, Flecha::Abajo, DestinoFlecha::Bloque},
        {true, true, Flecha::Izquierda, DestinoFlecha::Texto},  // F2: within the text
        {true, true, Flecha::Derecha, DestinoFlecha::Texto},
        {true, true, Flecha::Arriba, DestinoFlecha::Bloque},  // a text has one line
        {true, true, Flecha::Abajo, DestinoFlecha::Bloque},
        {false, false, Flecha::Derecha, DestinoFlecha::Texto},  // no block selection: as before
        {false, false, Flecha::Abajo, DestinoFlecha::Texto},
        {false, true, Flecha::Abajo, DestinoFlecha::Texto},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(DestinoMayusFlecha(caso.seleccionBloque, caso.editandoTexto, caso.flecha), caso.destino)
            << caso.seleccionBloque << caso.editandoTexto << static_cast<int>(caso.flecha);
}

TEST(SeleccionBloque, ExtremoTrasFlechaQuedaEnLosDatos) {
    struct Caso {
        PosicionCelda desde;
        Flecha flecha;
        PosicionCelda hacia;
    };
    // A new study's grid: 5 x 4 cells, titles included.
    const Caso casos[] = {
        {{2, 2}, Flecha::Derecha, {3, 2}}, {{2, 2}, Flecha::Izquierda, {1, 2}},
        {{2, 2}, Flecha::Arriba, {2, 1}},  {{2, 2}, Flecha::Abajo, {2, 3}},
        {{1, 2}, Flecha::Izquierda, {1, 2}},  // not onto the title column
        {{2, 1}, Flecha::Arriba, {2, 1}},     // not onto the title row
        {{4, 2}, Flecha::Derecha, {4, 2}},    // last column
        {{3, 3}, Flecha::Abajo, {3, 3}},      // last row
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ExtremoTrasFlecha(caso.desde, caso.flecha, 5, 4), caso.hacia)
            << Texto(caso.desde) << " " << static_cast<int>(caso.flecha);
}

TEST(SeleccionBloque, CeldaDeDatosMasCercana) {
    struct Caso {
        PosicionCelda celda;
        PosicionCelda datos;
    };
    const Caso casos[] = {
        {{2, 3}, {2, 3}},   {{0, 2}, {1, 2}},  {{3, 0}, {3, 1}},  {{0, 0}, {1, 1}},
        {{9, 2}, {4, 2}},   {{2, 9}, {2, 3}},  {{-1, -1}, {1, 1}}, {{4, 3}, {4, 3}},
    };
    for (const Caso& caso : casos) EXPECT_EQ(CeldaDeDatos(caso.celda, 5, 4), caso.datos) << Texto(caso.celda);
}
