#include "printing/DialogoPaginaDeskJet.h"

DialogoPaginaDeskJet* Fopprt = nullptr;

DialogoPaginaDeskJet::DialogoPaginaDeskJet(Principal* principal, QWidget* parent)
    : DialogoContenidoImpresion(Diseno::DeskJet, "Imprimir:", principal, parent) {
    setObjectName("Fopprt");
}

DialogoPaginaDeskJet::~DialogoPaginaDeskJet() {
    if (Fopprt == this) Fopprt = nullptr;
}
