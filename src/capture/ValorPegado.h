#pragma once
// One value of a block pasted into the grid, read by the number grammar of
// the cells (LeeReal) under the user's decimal separator.
#include <string>
#include <string_view>

enum class ClaseValorPegado {
    Vacio,       // an empty cell: pasted as it is
    Numero,      // a number as the user writes one: pasted as it is
    Convertido,  // a number written with the other decimal separator: pasted with the user's
    NoNumero,    // anything else: the whole block is refused
};

struct ValorPegado {
    ClaseValorPegado clase = ClaseValorPegado::Vacio;
    std::string texto;  // what goes into the cell (the text given, for NoNumero)
};

// The other of the two decimal separators ("." and ","), or '\0' for any
// other separator (nothing is converted then).
char OtroSeparador(char separador);

// A value written with the other separator is converted only when it holds
// exactly one of it and none of the user's (so "1.000,5" and "1,2,3" are not
// numbers) and reads as a number once that one character is replaced. Blanks
// around a number are accepted as the grammar accepts them and kept: the
// conversion changes that one character and nothing else.
ValorPegado RevisaValorPegado(std::string_view texto, char separador);
