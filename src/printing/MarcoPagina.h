#pragma once
// What every printed page shares: the job, the grid of lines and units, the
// fonts, the header block, the centred and right-aligned texts and the closing
// version line and rule.
#include "base/Version.h"
#include "printing/Lienzo.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

inline constexpr const char* kNombreFuente = "ARIAL";
inline constexpr int kRenglonesEncabezado[3] = {5, 6, 7};
inline constexpr int kRenglonReglaEncabezado = 8;
inline constexpr int kBajaReglaEncabezado = 20;  // device pixels below line 8
inline constexpr int kRenglonTitulo = 10;
// The header's first line unless the settings give the lab's own name.
inline constexpr const char* kEncabezadoPredeterminado = "Tolvenex";

// Frame state, written by a layout's ImprimeEncabezado at the start of a job.
struct MarcoPagina {
    int TamEncabezado = 0;   // points
    int TamCuerpo = 0;       // points
    int AltoRenglon = 0;     // device pixels
    int Unidad = 0;          // device pixels
    int BordeIzquierdo = 0;  // units
    bool operator==(const MarcoPagina&) const = default;
};

// The values of one layout.
struct DisenoMarco {
    int tamEncabezado = 12;
    int tamCuerpo = 11;
    int bordeIzquierdo = 3;
    int resolucion = 300;                   // dots per inch the layout was drawn for
    std::array<std::string, 3> encabezado;  // lines 5, 6 and 7
};

// x of a centred text: (page width - text width) / 2, truncated toward zero.
int XCentrado(int anchoPagina, int anchoTexto);
// x of a text that ends at the right edge of the printable area.
int XDerecha(int anchoPagina, int anchoTexto);

// Sets the layout's resolution, begins the job and prints the header block;
// returns the frame state. A failure after the job began abandons the job.
MarcoPagina ImprimeEncabezadoMarco(Lienzo& lienzo, const DisenoMarco& diseno);

// "ARIAL" at the body size, default pitch.
void PonFuenteCuerpo(Lienzo& lienzo, const MarcoPagina& marco);

// Text at `unidades` units and line `renglon`.
void EscribeEn(Lienzo& lienzo, const MarcoPagina& marco, int unidades, int renglon, const std::string& texto);
// `etiqueta` followed by a text of the study at `unidades` units and line
// `renglon`. The page is made wide enough for the label and the first
// `caracteres` characters of the text (what the study window lets the user
// type); a longer text is fitted to the sheet (ImprimeAjustada).
void EscribeDato(Lienzo& lienzo, const MarcoPagina& marco, int unidades, int renglon,
                 const std::string& etiqueta, const std::string& dato, std::size_t caracteres);

// Characters of a cell or a title for which a page keeps room.
inline constexpr std::size_t kCaracteresCelda = 15;

// Runs a page routine, `pagina`, job included: it is first drafted
// (LienzoBorrador: measured, nothing drawn, no job), then drawn once on
// `lienzo` from the draft. When the texts it placed pass the printable width,
// the page is drafted and drawn as wide as those texts need, scaled down
// uniformly to the printable width. Texts that run into their neighbour or
// past the sheet are made to fit (PaginaLegible), and a page that then runs
// past the bottom of the sheet is scaled down until it fits. A page that fits
// prints as its routine draws it.
void ImprimeAjustada(Lienzo& lienzo, const std::function<void(Lienzo&)>& pagina);
// A page of the layout `diseno` as one job fitted to the sheet (ImprimeAjustada):
// the header block, then `cuerpo` draws the rest with the frame state on the
// canvas it is given. When `cuerpo` fails, the job is dropped.
void ImprimeConEncabezado(Lienzo& lienzo, const DisenoMarco& diseno,
                          const std::function<void(Lienzo&, const MarcoPagina&)>& cuerpo);
// Text centred in the current font at line `renglon`.
void EscribeCentrado(Lienzo& lienzo, const MarcoPagina& marco, int renglon, const std::string& texto);
// Text ending at the right edge at line `renglon`.
void EscribeDerecha(Lienzo& lienzo, const MarcoPagina& marco, int renglon, const std::string& texto);

// The version text at line `renglonVersion`, the rule at line `renglonRegla`,
// then the end of the job.
void CierraPagina(Lienzo& lienzo, const MarcoPagina& marco, int renglonVersion, int renglonRegla);

// Runs the rest of a page whose job is open; if it fails, the job is dropped
// (never left open) and the error goes on to the caller.
void TerminaPagina(Lienzo& lienzo, const std::function<void()>& resto);
