#pragma once
// The texts of the results window: two tables and the summary lines.
#include "analysis/CalculoEstabilidad.h"

#include <string>
#include <vector>

class Estudio;

// "LA MUESTRA ES ESTABLE" / "LA MUESTRA ES INESTABLE"
std::string TextoVeredicto(Dictamen veredicto);

struct TextosResultados {
    // Means and confidence limits: k + 2 rows of 6 cells.
    std::vector<std::vector<std::string>> Dunet;
    // Deviations and coefficients of variation: k + 2 rows of 3 cells.
    std::vector<std::vector<std::string>> Interv;
    // The memo: an empty line and five summary lines.
    std::vector<std::string> Memo;
};

TextosResultados TextosVentanaResultados(const Estudio& estudio, const ResultadosEstabilidad& res,
                                         char separador);
