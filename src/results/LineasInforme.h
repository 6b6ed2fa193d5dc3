#pragma once
// The lines of the text report: part A lists the study, part B its evaluation.
#include "analysis/CalculoEstabilidad.h"

#include <string>
#include <vector>

class Estudio;

std::vector<std::string> InformeParteA(const Estudio& estudio);
std::vector<std::string> InformeParteB(const Estudio& estudio, const ResultadosEstabilidad& res,
                                       char separador);
