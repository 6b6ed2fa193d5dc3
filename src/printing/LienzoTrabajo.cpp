#include "printing/LienzoTrabajo.h"

#include "capture/ErrorEstabilidad.h"

#include <algorithm>

void LienzoTrabajo::ExigeTrabajo() const {
    if (!imprimiendo_) throw ErrorEstabilidad(kImpresoraSinTrabajo);
}

void LienzoTrabajo::ExigeSinTrabajo() const {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
}

void LienzoTrabajo::PonResolucion(int puntosPorPulgada) {
    ExigeSinTrabajo();
    AplicaResolucion(puntosPorPulgada);
}

void LienzoTrabajo::ComienzaDocumento() {
    ExigeSinTrabajo();
    PreparaTrabajo();
    imprimiendo_ = true;
}

void LienzoTrabajo::TerminaDocumento() {
    ExigeTrabajo();
    imprimiendo_ = false;
    EntregaPagina();
}

int LienzoTrabajo::AnchoPagina() const { return anchoPagina_ > 0 ? anchoPagina_ : AnchoImpreso(); }

void LienzoTrabajo::PonAnchoPagina(int ancho) {
    ExigeSinTrabajo();
    anchoPagina_ = std::max(ancho, 0);
}

bool LienzoTrabajo::NuevaPagina() {
    ExigeTrabajo();
    PasaPagina();
    return true;
}

int LienzoTrabajo::TamanoFuente() const { return TamanoDesdeAlto(AltoFuente(), Ppp()); }
