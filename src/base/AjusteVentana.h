#pragma once
// Where a window opens: inside the area it belongs to (the free area of the
// main window for a child window, the screen's available area for a
// top-level one), whatever the screen's scaling.
#include "base/Caja.h"

// The window's wanted geometry made to fit `zona`: its size bounded by the
// area but never below its minimum (a minimum larger than the area wins), and
// its position moved back so that as much of it as fits lies inside, its top
// left corner always inside.
Caja AjustaEnZona(const Caja& deseada, int anchoMinimo, int altoMinimo, const Caja& zona);

// The same, centred in the area.
Caja CentraEnZona(int ancho, int alto, int anchoMinimo, int altoMinimo, const Caja& zona);
