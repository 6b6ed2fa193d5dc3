#include "printing/Uopprt.h"

TFopprt* Fopprt = nullptr;

TFopprt::TFopprt(EntornoImpresion entorno, QWidget* parent)
    : TOpcionesImpresion(Diseno::DeskJet, "Imprimir:", std::move(entorno), parent) {
    setObjectName("Fopprt");
}

TFopprt::~TFopprt() {
    if (Fopprt == this) Fopprt = nullptr;
}
