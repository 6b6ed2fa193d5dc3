#include "capture/SeleccionBloque.h"

#include <algorithm>

namespace {
struct Paso {
    Flecha flecha;
    int columnas;
    int renglones;
    bool horizontal;
};
constexpr Paso kPasos[] = {
    {Flecha::Izquierda, -1, 0, true},
    {Flecha::Derecha, 1, 0, true},
    {Flecha::Arriba, 0, -1, false},
    {Flecha::Abajo, 0, 1, false},
};

const Paso& PasoDe(Flecha flecha) {
    return *std::find_if(std::begin(kPasos), std::end(kPasos), [flecha](const Paso& p) { return p.flecha == flecha; });
}
}  // namespace

PosicionCelda SeleccionBloque::Inicio() const {
    return {std::min(ancla.columna, extremo.columna), std::min(ancla.renglon, extremo.renglon)};
}

PosicionCelda SeleccionBloque::Fin() const {
    return {std::max(ancla.columna, extremo.columna), std::max(ancla.renglon, extremo.renglon)};
}

DestinoFlecha DestinoMayusFlecha(bool seleccionBloque, bool editandoTexto, Flecha flecha) {
    if (!seleccionBloque) return DestinoFlecha::Texto;
    if (editandoTexto && PasoDe(flecha).horizontal) return DestinoFlecha::Texto;
    return DestinoFlecha::Bloque;
}

PosicionCelda CeldaDeDatos(PosicionCelda celda, int columnasRejilla, int renglonesRejilla) {
    return {std::clamp(celda.columna, 1, std::max(1, columnasRejilla - 1)),
            std::clamp(celda.renglon, 1, std::max(1, renglonesRejilla - 1))};
}

PosicionCelda ExtremoTrasFlecha(PosicionCelda extremo, Flecha flecha, int columnasRejilla, int renglonesRejilla) {
    const Paso& paso = PasoDe(flecha);
    return CeldaDeDatos({extremo.columna + paso.columnas, extremo.renglon + paso.renglones}, columnasRejilla,
                        renglonesRejilla);
}
