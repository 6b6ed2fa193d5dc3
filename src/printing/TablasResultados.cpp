#include "printing/TablasResultados.h"

#include "base/FormatoGeneral.h"
#include "capture/Estudio.h"

#include <algorithm>

namespace {

// The columns both layouts share, in units from the left edge of the body.
constexpr int kXCondicion = 0;
constexpr int kXTiempoCero = 1;

}  // namespace

std::string NumeroImpreso(double valor, char separador) { return FormatoGeneral(valor, 6, separador); }

int CondicionesTablas(const Estudio& estudio) {
    return std::clamp(estudio.NumeroCondiciones(), 0, kMaxColumnas - 1);
}

int ImprimeTablasResultados(Lienzo& lienzo, const MarcoPagina& m, const Estudio& estudio,
                            const ResultadosEstabilidad& res, int k, char separador,
                            const DisenoTablasResultados& d) {
    const int bi = m.BordeIzquierdo;
    auto escribe = [&](int x, int renglon, const std::string& texto) {
        EscribeEn(lienzo, m, bi + x, renglon, texto);
    };
    auto numero = [&](double v) { return NumeroImpreso(v, separador); };
    auto titulo = [&](int i) { return CeldaRejilla(estudio, i + 1, 0); };

    PonFuenteCuerpo(lienzo, m);
    EscribeCentrado(lienzo, m, kRenglonTitulo, d.titulo);

    escribe(kXCondicion, 12, d.condicion);
    escribe(d.xMedia, 12, d.mediaArriba);
    escribe(d.xMedia, 13, d.mediaAbajo);
    escribe(d.xLic, 12, "LIC");
    escribe(d.xLsc, 12, "LSC");
    escribe(d.xInterpretacion, 12, d.interpretacion);
    escribe(kXTiempoCero, 14, d.tiempoCero);
    escribe(d.xMedia, 14, numero(res.Media[0]));
    for (int i = 1; i <= k; ++i) {
        const int l = 14 + i;
        EscribeDato(lienzo, m, bi + kXCondicion, l, "", titulo(i), kCaracteresCelda);
        escribe(d.xMedia, l, numero(res.Media[i]));
        escribe(d.xLic, l, numero(res.LIC[i]));
        escribe(d.xLsc, l, numero(res.LSC[i]));
        escribe(d.xInterpretacion, l,
                Interpretacion(res.LIC[i], res.LSC[i]) == Dictamen::Estable ? d.estable : d.inestable);
    }

    const int a = k + 17;
    escribe(kXCondicion, a, d.condicion);
    escribe(d.xMedia, a, d.diferencia);
    escribe(d.xDesviacion, a, d.desviacion);
    escribe(d.xCoeficiente, a, d.coeficiente);
    escribe(kXTiempoCero, a + 1, d.tiempoCero);
    escribe(d.xDesviacion, a + 1, numero(res.DesvEst[0]));
    escribe(d.xCoeficiente, a + 1, numero(res.CoefVar[0]));
    for (int i = 1; i <= k; ++i) {
        const int l = a + 1 + i;
        EscribeDato(lienzo, m, bi + kXCondicion, l, "", titulo(i), kCaracteresCelda);
        escribe(d.xMedia, l, numero(res.DifAbs[i]));
        escribe(d.xDesviacion, l, numero(res.DesvEst[i]));
        escribe(d.xCoeficiente, l, numero(res.CoefVar[i]));
    }
    return 2 * k + 19;
}
