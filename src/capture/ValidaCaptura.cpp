#include "capture/ValidaCaptura.h"

#include "capture/Estudio.h"

namespace {
ResultadoCaptura Rechazo(std::string mensaje, FocoCaptura foco) {
    return ResultadoCaptura{false, std::move(mensaje), foco};
}
}  // namespace

std::string MensajeFaltaMuestra(int renglon, const std::string& tituloColumna) {
    return "Falta capturar la " + std::to_string(renglon) + " ª muestra de la condición " + tituloColumna +
           ".";
}

ResultadoCaptura RevisaCaptura(const Estudio& e) {
    if (e.Condiciones.empty()) return Rechazo(kMensajeFaltaCondiciones, FocoCaptura::Condiciones);
    const int k = e.NumeroCondiciones();
    if (!CuentaEnRango(k)) return Rechazo(kMensajeRangoCondiciones, FocoCaptura::Condiciones);
    if (e.Replicas.empty()) return Rechazo(kMensajeFaltaReplicas, FocoCaptura::Replicas);
    const int n = e.NumeroReplicas();
    if (!CuentaEnRango(n)) return Rechazo(kMensajeRangoReplicas, FocoCaptura::Replicas);
    if (e.ColumnasDatos() != k + 1) return Rechazo(kMensajeColumnas, FocoCaptura::Condiciones);
    if (e.RenglonesDatos() != n) return Rechazo(kMensajeRenglones, FocoCaptura::Replicas);
    for (int c = 0; c <= k; ++c)
        for (int r = 1; r <= n; ++r)
            if (e.Dato(c, r).empty())
                return Rechazo(MensajeFaltaMuestra(r, e.TitulosColumna[c]), FocoCaptura::Rejilla);
    return {};
}
