#include "printing/LienzoRegistro.h"

#include "capture/ErrorEstabilidad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int Caracteres(const std::string& texto) {
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void LienzoRegistro::ExigeTrabajo() const {
    if (!imprimiendo_) throw ErrorEstabilidad(kImpresoraSinTrabajo);
}

void LienzoRegistro::PonResolucion(int puntosPorPulgada) {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    ppp_ = puntosPorPulgada;
}

void LienzoRegistro::ComienzaDocumento() {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    imprimiendo_ = true;
    ++comenzados_;
    textos_.clear();
    lineas_.clear();
}

void LienzoRegistro::TerminaDocumento() {
    ExigeTrabajo();
    imprimiendo_ = false;
    ++terminados_;
}

void LienzoRegistro::AbortaDocumento() {
    if (!imprimiendo_) return;
    imprimiendo_ = false;
    ++abortados_;
}

int LienzoRegistro::AnchoPagina() const {
    return anchoPagina_ > 0 ? anchoPagina_ : static_cast<int>(std::lround(anchoPulgadas_ * ppp_));
}

int LienzoRegistro::AltoPagina() const {
    const double impreso = anchoPulgadas_ * ppp_;
    return static_cast<int>(std::lround(altoPulgadas_ * ppp_ * AnchoPagina() / impreso));
}

void LienzoRegistro::PonAnchoPagina(int ancho) {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    anchoPagina_ = std::max(ancho, 0);
}

void LienzoRegistro::PonNombreFuente(const std::string&) {}

void LienzoRegistro::PonTamanoFuente(int puntos) { puntos_ = puntos; }

void LienzoRegistro::PonPasoFuente(PasoFuente) {}

int LienzoRegistro::AltoFuente() const { return -AltoFuenteEnPixeles(puntos_, ppp_); }

int LienzoRegistro::TamanoFuente() const { return TamanoDesdeAlto(AltoFuente(), ppp_); }

int LienzoRegistro::AnchoTexto(const std::string& texto) const {
    return Caracteres(texto) * std::abs(AltoFuente()) / 2;
}

void LienzoRegistro::EscribeTexto(int x, int y, const std::string& texto) {
    ExigeTrabajo();
    textos_.push_back({x, y, puntos_, texto});
}

void LienzoRegistro::MueveA(int x, int y) {
    x_ = x;
    y_ = y;
}

void LienzoRegistro::LineaA(int x, int y) {
    ExigeTrabajo();
    lineas_.push_back({x_, y_, x, y});
    x_ = x;
    y_ = y;
}
