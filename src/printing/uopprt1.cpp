#include "printing/uopprt1.h"

TFopprt1* Fopprt1 = nullptr;

TFopprt1::TFopprt1(EntornoImpresion entorno, QWidget* parent)
    : TOpcionesImpresion(Diseno::Laser, "Imprimir en Lasser:", std::move(entorno), parent) {
    setObjectName("Fopprt1");
}
