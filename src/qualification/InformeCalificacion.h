#pragma once
// The qualification report: title, who ran it where, the installation block,
// the table of known-answer cases, the overall verdict and the lines to sign.
// As text lines (standard output, the window) and as a printed page.
#include "qualification/Calificacion.h"

#include <string>
#include <utility>
#include <vector>

class Lienzo;

inline constexpr const char* kTituloCalificacion = "CALIFICACIÓN DE LA INSTALACIÓN Y DE LA OPERACIÓN";

// "PASA" / "FALLA"
const char* TextoVeredictoCalificacion(bool pasa);

std::vector<std::string> LineasInformeCalificacion(const Calificacion& c);

// What the program's own trail records of a run: the verdicts, the folder
// checked and, when one was written, the PDF report (`pdf`, UTF-8).
std::vector<std::pair<std::string, std::string>> DetallesCalificacion(const Calificacion& c, const std::string& pdf);

// The report as one page (600 dots per inch, letter), one job on `lienzo`.
void ImprimeInformeCalificacion(Lienzo& lienzo, const Calificacion& c);
