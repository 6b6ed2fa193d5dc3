#pragma once
// The DeskJet layout: drawn for 300 dots per inch; the header and body sizes
// follow the printer type and the left edge follows the margin choice.
#include "printing/AjustesImpresion.h"
#include "printing/MarcoPagina.h"

class Estudio;
struct ResultadosEstabilidad;

namespace PaginaDeskJet {

inline constexpr int kResolucion = 300;
inline constexpr int kPasoColumna = 29;  // units between grid columns

// The values of the layout; `encabezado` is the header's first line.
DisenoMarco Diseno(const AjustesImpresion& ajustes, const std::string& encabezado = kEncabezadoPredeterminado);

// Begins the job and prints the header block.
MarcoPagina ImprimeEncabezado(Lienzo& lienzo, const AjustesImpresion& ajustes, const std::string& encabezado = kEncabezadoPredeterminado);

// The general-information page: the study's texts and its whole grid.
void ImprimeInformacion(Lienzo& lienzo, const Estudio& estudio, const AjustesImpresion& ajustes,
                        const std::string& encabezado = kEncabezadoPredeterminado);

// The results page of the computation just run on the study.
void ImprimeResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& resultados,
                       const AjustesImpresion& ajustes, char separador, const std::string& encabezado = kEncabezadoPredeterminado);

}  // namespace PaginaDeskJet
