#include "capture/ReglasFoco.h"

namespace {
constexpr ReglaControl kSinControl{FocoCaptura::Ninguno, std::nullopt, RevisionFoco::Ninguna,
                                   RevisionFoco::Ninguna, FocoCaptura::Ninguno};
}  // namespace

const ReglaControl& ReglaDe(FocoCaptura control) {
    for (const ReglaControl& regla : kReglasControl)
        if (regla.control == control) return regla;
    return kSinControl;
}

std::optional<PaginaCaptura> PaginaDe(FocoCaptura control) { return ReglaDe(control).pagina; }

FocoCaptura CampoDe(CampoCuenta cuenta) {
    return cuenta == CampoCuenta::Condiciones ? FocoCaptura::Condiciones : FocoCaptura::Replicas;
}

PasoFoco DecideFoco(const MovimientoFoco& m) {
    PasoFoco paso;
    if (m.cerrando || m.ahora == FocoCaptura::Ninguno) {
        paso.ignora = true;
        return paso;
    }
    // Coming back from outside the controls returns to the control of this
    // window that had the focus, when it is still shown.
    if (!m.moviendo && m.desdeFuera && m.previo != FocoCaptura::Ninguno && m.previoVisible &&
        m.previo != m.ahora) {
        paso.devuelve = true;
        return paso;
    }
    // The window's own moves, and staying on the same control, check nothing.
    if (m.moviendo || m.previo == m.ahora) return paso;
    paso.salida = ReglaDe(m.previo).alSalir;
    paso.entrada = ReglaDe(m.ahora).alEntrar;
    return paso;
}

FocoCaptura FocoTrasPestana(PaginaCaptura pagina) {
    return pagina == PaginaCaptura::General ? FocoCaptura::Metodo : FocoCaptura::Pestanas;
}

bool ClicRespondido(bool conRaton, FocoCaptura pedido, FocoCaptura final) {
    return conRaton && final != pedido;
}
