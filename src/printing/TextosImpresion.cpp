#include "printing/TextosImpresion.h"

#include "capture/Estudio.h"

#include <algorithm>

std::string CeldaRejilla(const TEstudio& estudio, int g, int r) {
    if (g < 0 || r < 0) return {};
    if (g == 0) return r == 0 ? std::string() : estudio.TituloMuestra(r);
    if (r == 0) {
        const auto c = static_cast<std::size_t>(g - 1);
        return c < estudio.TitulosColumna.size() ? estudio.TitulosColumna[c] : std::string();
    }
    return estudio.Dato(g - 1, r);
}

CuentasPagina LeeCuentas(const TEstudio& estudio) {
    // Counts that the completeness rule would refuse (typed after the print
    // dialog opened) print at most a full grid, never a runaway page.
    auto limita = [](int v) { return std::clamp(v, 0, kMaxCuentaPagina); };
    return {limita(estudio.NumeroCondiciones()), limita(estudio.NumeroReplicas())};
}
