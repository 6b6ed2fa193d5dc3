#pragma once
// The sheet a page is printed on, for the print dialog of the program and for
// --imprimir alike.
#include "printing/PapelImpresion.h"

#include <QPageSize>

// The sheet of a paper size: Letter, A4 or Legal.
QPageSize TamanoDePapel(PapelImpresion papel);

// The sheet the print dialog proposes on this machine: the default printer's
// own paper when there is a default printer, otherwise the paper of the
// country of the user's locale (PapelDePais).
QPageSize PapelPredeterminado();
