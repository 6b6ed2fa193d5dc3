#include "printing/Uopprt.h"

TFopprt* Fopprt = nullptr;

TFopprt::TFopprt(Principal* principal, QWidget* parent)
    : TOpcionesImpresion(Diseno::DeskJet, "Imprimir:", principal, parent) {
    setObjectName("Fopprt");
}

TFopprt::~TFopprt() {
    if (Fopprt == this) Fopprt = nullptr;
}
