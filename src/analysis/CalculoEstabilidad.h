#pragma once
// The stability evaluation of one study by Dunnett's many-to-one procedure.
#include "analysis/ResultadosEstabilidad.h"
#include "capture/Estudio.h"

enum class Dictamen { Estable, Inestable };

// The verdict of one condition: unstable when the interval lies wholly above or
// wholly below zero; stable when it contains zero (an endpoint of exactly 0
// counts as containing it).
Dictamen Interpretacion(double lic, double lsc);

// Zeroes the running sums of the computation.
void LimpiaAcumuladores();

// Evaluates the study. `separador` is the decimal separator of the cells.
// Throws ErrorConversion for a cell that is not a number and ErrorAritmetico
// for a division by zero, an invalid operation, an overflow or an underflow; throws
// ErrorEstabilidad when the counts lie outside 2..10 or do not match the
// matrix (callers run the completeness check first).
ResultadosEstabilidad CalculaEstabilidad(const Estudio& estudio, char separador);
