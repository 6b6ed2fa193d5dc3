#pragma once
// Makes a drafted page legible whatever the length of the study's texts. A
// text that would run into the next text of its line, or past the edge of
// the sheet, is drawn smaller until it fits, down to a readable size; one
// that still does not fit is cut and ends in "…" and a note mark "(n)", and
// its whole text is printed as note n under the page's closing rule. A page
// whose texts all fit is left exactly as drafted.
#include "printing/LienzoBorrador.h"

#include <vector>

class Lienzo;

// The smallest size, in points on the sheet, a text is drawn at to make it
// fit: Arial at 7 points has letters about 1.3 mm high (its x-height is
// 0.52 of the size), above the 1.2 mm usually asked of printed labels. Notes
// are printed at this size.
inline constexpr int kTamanoMinimoLegible = 7;
// Lines a note may take; a longer one is cut there with "…".
inline constexpr int kRenglonesNota = 4;

struct PaginaLegible {
    std::vector<OperacionLienzo> operaciones;  // the page to draw
    int abajo = 0;                             // the lowest pixel it draws on
    int arribaNotas = 0;                       // where its notes begin (abajo without notes)
    int notas = 0;                             // how many notes it prints
};

// Adjusts the draft `borrador`, drafted on `lienzo` at its current page
// width; texts are measured on `lienzo` (only its fonts change). `tamanoMinimo`
// is the readable size in the points of the page drawn (larger than
// kTamanoMinimoLegible when the page will be scaled down).
PaginaLegible HazLegible(const std::vector<OperacionLienzo>& borrador, Lienzo& lienzo, int tamanoMinimo);

// The mark that follows a cut text and begins its note: "(n)".
std::string MarcaNota(int numero);
