#include "printing/DialogoPaginaLaser.h"

DialogoPaginaLaser* Fopprt1 = nullptr;

DialogoPaginaLaser::DialogoPaginaLaser(Principal* principal, QWidget* parent)
    : DialogoContenidoImpresion(Diseno::Laser, "Imprimir en Lasser:", principal, parent) {
    setObjectName("Fopprt1");
}

DialogoPaginaLaser::~DialogoPaginaLaser() {
    if (Fopprt1 == this) Fopprt1 = nullptr;
}
