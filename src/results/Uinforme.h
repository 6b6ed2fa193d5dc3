#pragma once
// The lines of the text report: part A lists the study, part B its evaluation.
#include "analysis/Ucalculo.h"

#include <string>
#include <vector>

class TEstudio;

std::vector<std::string> InformeParteA(const TEstudio& estudio);
std::vector<std::string> InformeParteB(const TEstudio& estudio, const TResultados& res, char separador);
