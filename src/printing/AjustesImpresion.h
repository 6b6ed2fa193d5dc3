#pragma once
// The print settings held for the run by the printer-options dialog, the page
// choice of the print-content dialogs and the two page layouts.

enum class TipoImpresora { DeskJet, LaserJet };           // SELECPRT items 0, 1
enum class MargenImpresion { UnCm, UnoYMedioCm, DosCm };  // SELECMAR items 0, 1, 2
enum class PaginaImpresion { Informacion, Resultados };   // opcion items 0, 1
enum class DisenoImpresion { DeskJet, Laser };            // Uprint, Uprint1

struct AjustesImpresion {
    TipoImpresora tipo = TipoImpresora::DeskJet;
    MargenImpresion margen = MargenImpresion::UnoYMedioCm;
    bool operator==(const AjustesImpresion&) const = default;
};
