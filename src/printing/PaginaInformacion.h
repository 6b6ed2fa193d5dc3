#pragma once
// Pieces of the general-information page that both layouts print alike.
#include "printing/MarcoPagina.h"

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
