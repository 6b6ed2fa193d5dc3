#pragma once
// Blocks of cells through the clipboard, as spreadsheets exchange them: rows
// by line break, columns by tab.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Rows of cell texts.
using BloqueCeldas = std::vector<std::vector<std::string>>;

// Whether a clipboard text is a block (it holds a tab or a line break); any
// other text pastes into the current cell as typed.
bool EsBloque(std::string_view texto);

// The cells of a block: rows split at CR LF, LF or CR (one line break at the
// very end ignored), each row split at tabs. The texts are kept as they are.
BloqueCeldas ParteBloque(std::string_view texto);

// What pasting a block at the grid cell (columna, renglon) does, in a grid of
// `columnas` x `renglones` cells whose row 0 and column 0 are titles: the
// cells to write from there, or the message that refuses the whole block
// (it runs past the last row or column, or holds a character that a study
// cannot keep).
struct PegadoBloque {
    BloqueCeldas celdas;
    std::optional<std::string> rechazo;
};
PegadoBloque DecidePegado(std::string_view texto, int columna, int renglon, int columnas, int renglones);

// The clipboard text of a block: tabs between cells, CR LF between rows.
std::string TextoDeBloque(const BloqueCeldas& bloque);
