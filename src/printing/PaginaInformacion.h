#pragma once
// Pieces of the general-information page that both layouts print alike.
#include "printing/MarcoPagina.h"
#include "printing/TextosImpresion.h"

#include <string>

class Lienzo;
class Estudio;

// The body font, the page title centred at line 10 and the study's general
// information at lines 12 to 18, starting at the left edge of the body.
void ImprimeDatosGenerales(Lienzo& lienzo, const MarcoPagina& marco, const Estudio& estudio,
                           const std::string& titulo);

// Grid column g top-down, cell (g, r) at line y + r for r = 0 .. n, at x units.
void ImprimeColumnaRejilla(Lienzo& lienzo, const MarcoPagina& marco, const Estudio& estudio, int g, int x,
                           int y, int n);

// Where a layout puts the grid's second block (conditions 6 to k).
struct DisenoRejilla {
    int paso;            // units between grid columns
    int sangria;         // units from the left edge of the body to condition 6
    bool repiteTitulos;  // the block begins with the row titles again, at the left edge
};

// The study's grid, `diseno.paso` units between columns from the left edge of
// the body: the row titles, time zero and conditions 1 to 5 from line 22, and
// conditions 6 to k from line n + 25. Returns the line after the last line used.
int ImprimeRejilla(Lienzo& lienzo, const MarcoPagina& marco, const Estudio& estudio,
                   const CuentasPagina& cuentas, const DisenoRejilla& diseno);
