#pragma once
// The one place that chooses what a print draws: the page of the chosen
// layout, for the print commands of the main window and for --imprimir alike.
#include "analysis/CalculoEstabilidad.h"
#include "printing/AjustesImpresion.h"
#include "printing/MarcoPagina.h"

#include <optional>
#include <string>

class Lienzo;
class Estudio;

// A page ready to print: the choice, and for the results page the figures of
// the computation run for it.
struct PaginaPreparada {
    PaginaImpresion pagina = PaginaImpresion::Informacion;
    std::optional<ResultadosEstabilidad> resultados;
};

// Runs what the page needs before any job begins: for the results page the
// stability computation on the study, afresh (its errors go to the caller
// with no job open); nothing for the general-information page.
PaginaPreparada PreparaPagina(PaginaImpresion pagina, const Estudio& estudio, char separador);

// Draws the prepared page in the layout, as one job on `lienzo`, with
// `encabezado` as the header's first line. A results page prepared without
// its figures computes them first.
void ImprimePagina(Lienzo& lienzo, DisenoImpresion diseno, const PaginaPreparada& pagina,
                   const Estudio& estudio, const AjustesImpresion& ajustes, char separador,
                   const std::string& encabezado = kEncabezadoPredeterminado);
