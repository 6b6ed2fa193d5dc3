/*
 * Builds the laser print options on TOpcionesImpresion, and clears Fopprt1 when that very instance
 * is destroyed.
 */
#include "printing/uopprt1.h"

TFopprt1* Fopprt1 = nullptr;

TFopprt1::TFopprt1(Principal* principal, QWidget* parent)
    : TOpcionesImpresion(Diseno::Laser, "Imprimir en Lasser:", principal, parent) {
    setObjectName("Fopprt1");
}

TFopprt1::~TFopprt1() {
    if (Fopprt1 == this) Fopprt1 = nullptr;
}
