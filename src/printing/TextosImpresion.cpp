#include "printing/TextosImpresion.h"

#include "capture/Estudio.h"

#include <algorithm>

CuentasPagina LeeCuentas(const Estudio& estudio) {
    // Counts that the completeness rule would refuse (typed after the print
    // dialog opened) print at most a full grid, never a runaway page.
    auto limita = [](int v) { return std::clamp(v, 0, kMaxCuentaPagina); };
    return {limita(estudio.NumeroCondiciones()), limita(estudio.NumeroReplicas())};
}
