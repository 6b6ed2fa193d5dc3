#pragma once
// The print settings held for the run by the printer-options dialog, and the
// page choice of the print-content dialogs.

enum class TipoImpresora { DeskJet, LaserJet };          // SELECPRT items 0, 1
enum class MargenImpresion { UnCm, UnoYMedioCm, DosCm };  // SELECMAR items 0, 1, 2
enum class PaginaImpresion { Informacion, Resultados };   // opcion items 0, 1

struct AjustesImpresion {
    TipoImpresora tipo = TipoImpresora::DeskJet;
    MargenImpresion margen = MargenImpresion::UnoYMedioCm;
    bool operator==(const AjustesImpresion&) const = default;
};
