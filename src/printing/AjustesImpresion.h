#pragma once
// The print settings held for the run by the printer-options dialog, the page
// choice of the print-content dialogs and the two page layouts.

enum class TipoImpresora { DeskJet, LaserJet };           // grupoImpresora items 0, 1
enum class MargenImpresion { UnCm, UnoYMedioCm, DosCm };  // grupoMargen items 0, 1, 2
enum class PaginaImpresion { Informacion, Resultados };   // opcion items 0, 1
enum class DisenoImpresion { DeskJet, Laser };            // PaginaDeskJet, PaginaLaser

struct AjustesImpresion {
    TipoImpresora tipo = TipoImpresora::DeskJet;
    MargenImpresion margen = MargenImpresion::UnoYMedioCm;
    bool operator==(const AjustesImpresion&) const = default;
};
