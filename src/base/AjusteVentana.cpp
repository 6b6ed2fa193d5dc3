#include "base/AjusteVentana.h"

#include <algorithm>

namespace {

// The length along one axis: the wanted one bounded by the room, not below the minimum.
int Largo(int deseado, int minimo, int espacio) { return std::max(minimo, std::min(deseado, espacio)); }

// The start along one axis: as wanted, moved back to keep the end inside; the
// start never before the area's.
int Inicio(int deseado, int largo, int desde, int espacio) {
    return std::max(desde, std::min(deseado, desde + espacio - largo));
}

}  // namespace

Caja AjustaEnZona(const Caja& deseada, int anchoMinimo, int altoMinimo, const Caja& zona) {
    Caja r;
    r.ancho = Largo(deseada.ancho, anchoMinimo, zona.ancho);
    r.alto = Largo(deseada.alto, altoMinimo, zona.alto);
    r.x = Inicio(deseada.x, r.ancho, zona.x, zona.ancho);
    r.y = Inicio(deseada.y, r.alto, zona.y, zona.alto);
    return r;
}

Caja CentraEnZona(int ancho, int alto, int anchoMinimo, int altoMinimo, const Caja& zona) {
    const int w = Largo(ancho, anchoMinimo, zona.ancho);
    const int h = Largo(alto, altoMinimo, zona.alto);
    return AjustaEnZona({zona.x + (zona.ancho - w) / 2, zona.y + (zona.alto - h) / 2, w, h}, anchoMinimo,
                        altoMinimo, zona);
}
