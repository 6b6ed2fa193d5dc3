#include "printing/LienzoRegistro.h"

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

void LienzoRegistro::PreparaTrabajo() {
    ++comenzados_;
    pagina_ = 1;
    textos_.clear();
    lineas_.clear();
}

void LienzoRegistro::AbortaDocumento() {
    if (!Imprimiendo()) return;
    CierraTrabajo();
    ++abortados_;
}

int LienzoRegistro::AnchoImpreso() const { return static_cast<int>(std::lround(anchoPulgadas_ * ppp_)); }

int LienzoRegistro::AltoPagina() const {
    const double impreso = anchoPulgadas_ * ppp_;
    return static_cast<int>(std::lround(altoPulgadas_ * ppp_ * AnchoPagina() / impreso));
}

int LienzoRegistro::AltoFuente() const { return -AltoFuenteEnPixeles(Puntos(), ppp_); }

int LienzoRegistro::AnchoTexto(const std::string& texto) const {
    return Caracteres(texto) * std::abs(AltoFuente()) / 2;
}

void LienzoRegistro::EscribeTexto(int x, int y, const std::string& texto) {
    ExigeTrabajo();
    textos_.push_back({x, y, Puntos(), texto, pagina_});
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
