#pragma once
// The title and the two tables of the results page. Both layouts draw them
// the same way, each with its own texts and columns.
#include "analysis/CalculoEstabilidad.h"
#include "printing/MarcoPagina.h"

#include <string>

class Lienzo;
class Estudio;

struct DisenoTablasResultados {
    // Texts (the limit columns are headed "LIC" and "LSC" in both layouts).
    const char* titulo;
    const char* condicion;
    const char* mediaArriba;
    const char* mediaAbajo;
    const char* interpretacion;
    const char* tiempoCero;
    const char* estable;
    const char* inestable;
    const char* diferencia;
    const char* desviacion;
    const char* coeficiente;
    // Columns, in units from the left edge of the body. Both tables list the
    // conditions at the left edge and time zero one unit in; the differences
    // stand under the means.
    int xMedia;
    int xLic;
    int xLsc;
    int xInterpretacion;
    int xDesviacion;
    int xCoeficiente;
};

// The conditions the tables list: the study's count within what the results
// hold. Read before the job begins, so that a count that is not a number stops
// the print with no job open.
int CondicionesTablas(const Estudio& estudio);

// In the body font, the page title at line 10, the means and limits from line
// 12 and the differences and dispersion from line k + 17. Returns S = 2k + 19,
// the line right after the last row of the second table.
int ImprimeTablasResultados(Lienzo& lienzo, const MarcoPagina& marco, const Estudio& estudio,
                            const ResultadosEstabilidad& res, int k, char separador,
                            const DisenoTablasResultados& diseno);

// A number as the printed pages write it.
std::string NumeroImpreso(double valor, char separador);
