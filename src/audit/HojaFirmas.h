#pragma once
// The page "Hoja de firmas": the study (method, analyst, date, file name and
// the SHA-256 of its bytes now), then each signature of its trail with the
// signer's printed name and login, the meaning, the date and time, whether it
// is in force and its comment; on as many pages as it needs.
#include "audit/EscritorHoja.h"
#include "audit/ReglasFirma.h"

#include <functional>
#include <string>
#include <vector>

class Lienzo;

inline constexpr const char* kTituloHojaFirmas = "Hoja de firmas";
inline constexpr const char* kSinFirmas = "El estudio no tiene firmas.";

// The study as the sheet names it.
struct DatosHojaFirmas {
    std::string metodo;
    std::string analista;
    std::string fecha;
    std::string archivo;
    std::string estudioSha256;  // the study's bytes now
    bool registroCoincide = false;  // whether the study's trail verifies
};

// The lines of the sheet below its title, as they are printed.
std::vector<std::string> LineasHojaFirmas(const DatosHojaFirmas& datos, const std::vector<FirmaEstudio>& firmas);

// Draws on `lienzo` (its job already open) pages of `altoPagina` pixels;
// `nuevaPagina` is called between two pages; `impresion` adds the lab's name,
// the print date and the total of pages. Returns the number of pages.
int ImprimeHojaFirmas(Lienzo& lienzo, const DatosHojaFirmas& datos, const std::vector<FirmaEstudio>& firmas,
                      int altoPagina, const std::function<void()>& nuevaPagina, const ImpresionHoja& impresion = {});
