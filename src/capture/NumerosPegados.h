#pragma once
// The values of a block pasted into the grid, each read as a number under the
// user's decimal separator (ValorPegado.h) before anything is pasted.
#include "capture/PegadoBloque.h"

#include <cstddef>
#include <optional>
#include <string>

struct NumerosPegados {
    BloqueCeldas celdas;                 // the cells to write, converted values included
    std::size_t valores = 0;             // the cells that are not empty
    std::size_t convertidos = 0;         // of them, those written with the other decimal separator
    std::optional<std::string> rechazo;  // the message that refuses the whole block
};

// Empty cells pass as they are; a value that is no number refuses the whole
// block with a message naming its cell as blocks are addressed: row, then
// column, both counted from 1 inside the pasted block ("La celda 3, 2 del
// bloque" is its third row, second column).
NumerosPegados RevisaNumerosPegados(const BloqueCeldas& bloque, char separador);

// The status-line notice of a paste that converted values ("Se pegaron 5
// valores; 3 con la coma cambiada a punto."); nothing when it converted none.
std::optional<std::string> AvisoPegado(const NumerosPegados& numeros, char separador);
