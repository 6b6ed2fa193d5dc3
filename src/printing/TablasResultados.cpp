#include "printing/TablasResultados.h"

#include "base/FormatoGeneral.h"
#include "capture/Estudio.h"

std::string NumeroImpreso(double valor, char separador) { return FormatoGeneral(valor, 6, separador); }

int ImprimeTablasResultados(Lienzo& lienzo, const MarcoPagina& m, const Estudio& estudio,
                            const ResultadosEstabilidad& res, int k, char separador,
                            const DisenoTablasResultados& d) {
    auto escribe = [&](int x, int renglon, const std::string& texto) {
        EscribeEn(lienzo, m, x, renglon, texto);
    };
    auto numero = [&](double v) { return NumeroImpreso(v, separador); };
    auto titulo = [&](int i) { return CeldaRejilla(estudio, i + 1, 0); };

    EscribeCentrado(lienzo, m, kRenglonTitulo, d.titulo);

    escribe(d.xCondicion, 12, d.condicion);
    escribe(d.xMedia, 12, d.mediaArriba);
    escribe(d.xMedia, 13, d.mediaAbajo);
    escribe(d.xLic, 12, d.lic);
    escribe(d.xLsc, 12, d.lsc);
    escribe(d.xInterpretacion, 12, d.interpretacion);
    escribe(d.xTiempoCero, 14, d.tiempoCero);
    escribe(d.xMedia, 14, numero(res.Media[0]));
    for (int i = 1; i <= k; ++i) {
        const int l = 14 + i;
        EscribeDato(lienzo, m, d.xCondicion, l, "", titulo(i), kCaracteresCelda);
        escribe(d.xMedia, l, numero(res.Media[i]));
        escribe(d.xLic, l, numero(res.LIC[i]));
        escribe(d.xLsc, l, numero(res.LSC[i]));
        escribe(d.xInterpretacion, l,
                Interpretacion(res.LIC[i], res.LSC[i]) == Dictamen::Estable ? d.estable : d.inestable);
    }

    const int a = k + 17;
    escribe(d.xCondicion, a, d.condicion);
    escribe(d.xDiferencia, a, d.diferencia);
    escribe(d.xDesviacion, a, d.desviacion);
    escribe(d.xCoeficiente, a, d.coeficiente);
    escribe(d.xTiempoCero, a + 1, d.tiempoCero);
    escribe(d.xDesviacion, a + 1, numero(res.DesvEst[0]));
    escribe(d.xCoeficiente, a + 1, numero(res.CoefVar[0]));
    for (int i = 1; i <= k; ++i) {
        const int l = a + 1 + i;
        EscribeDato(lienzo, m, d.xCondicion, l, "", titulo(i), kCaracteresCelda);
        escribe(d.xDiferencia, l, numero(res.DifAbs[i]));
        escribe(d.xDesviacion, l, numero(res.DesvEst[i]));
        escribe(d.xCoeficiente, l, numero(res.CoefVar[i]));
    }
    return 2 * k + 19;
}
