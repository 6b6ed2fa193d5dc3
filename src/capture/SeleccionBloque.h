#pragma once
// A block of data cells selected in the grid, as a spreadsheet selects one:
// the anchor is the current cell, the other corner follows the mouse or
// Shift+arrow keys. Grid coordinates: row 0 and column 0 are titles.
#include "capture/ReglasCaptura.h"

struct SeleccionBloque {
    PosicionCelda ancla;    // the current cell, whose editor stays open
    PosicionCelda extremo;  // the corner that moves

    PosicionCelda Inicio() const;  // top left
    PosicionCelda Fin() const;     // bottom right
};

enum class Flecha { Izquierda, Derecha, Arriba, Abajo };

// Where Shift+arrow acts: on the text of the open cell or on the cells.
enum class DestinoFlecha { Texto, Bloque };

// Shift+arrow: the cells when the option set allows block selection, except
// Shift+Left and Shift+Right while the cell's text is being edited (F2 or a
// double click), which select within the text.
DestinoFlecha DestinoMayusFlecha(bool seleccionBloque, bool editandoTexto, Flecha flecha);

// The data cell nearest to a grid position (a title or a position past the
// grid's edge), for a grid of `columnasRejilla` x `renglonesRejilla` cells.
PosicionCelda CeldaDeDatos(PosicionCelda celda, int columnasRejilla, int renglonesRejilla);

// The moving corner one cell toward the arrow, kept on the data cells.
PosicionCelda ExtremoTrasFlecha(PosicionCelda extremo, Flecha flecha, int columnasRejilla, int renglonesRejilla);
