#pragma once
// The laser layout: drawn for 600 dots per inch, fixed fonts and positions.
#include "printing/AjustesImpresion.h"
#include "printing/MarcoPagina.h"

class Estudio;
struct ResultadosEstabilidad;

namespace PaginaLaser {

inline constexpr int kResolucion = 600;
inline constexpr int kBorde = 45;        // the left edge of the body, in units, for every margin
inline constexpr int kPasoColumna = 49;  // units between grid columns
inline constexpr int kRenglonIdentificacion = 45;
inline constexpr int kRenglonFirmas = 56;
inline constexpr int kRenglonVersion = 58;
inline constexpr int kRenglonRegla = 59;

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

// First line of the identification block of the results page: line 45, or
// two lines after the last statistics line when they would meet.
int RenglonIdentificacion(int k);

}  // namespace PaginaLaser
