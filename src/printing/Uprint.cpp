#include "printing/Uprint.h"

#include "analysis/Ucalculo.h"
#include "capture/Estudio.h"
#include "printing/TextosImpresion.h"
#include "results/FormatoGeneral.h"

#include <algorithm>

namespace Uprint {

namespace {

int BordeDeMargen(MargenImpresion m) {
    switch (m) {
    case MargenImpresion::UnCm: return 1;
    case MargenImpresion::UnoYMedioCm: return 3;
    case MargenImpresion::DosCm: return 5;
    }
    return 3;
}

std::string Numero(double v, char separador) { return FormatoGeneral(v, 6, separador); }

}  // namespace

DisenoMarco Diseno(const AjustesImpresion& ajustes) {
    DisenoMarco d;
    const bool laser = ajustes.tipo == TipoImpresora::LaserJet;
    d.tamEncabezado = laser ? 14 : 12;
    d.tamCuerpo = laser ? 13 : 11;
    d.bordeIzquierdo = BordeDeMargen(ajustes.margen);
    d.resolucion = kResolucion;
    d.encabezado = {"Tolvenex", "Control de Calidad",
                    "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES"};
    return d;
}

TMarco ImprimeEncabezado(Lienzo& lienzo, const AjustesImpresion& ajustes) {
    return ImprimeEncabezadoMarco(lienzo, Diseno(ajustes));
}

void ImprimeInformacion(Lienzo& lienzo, const TEstudio& estudio, const AjustesImpresion& ajustes) {
    // Plain variables: the lambda below uses them, and clang 14 (the fuzz
    // build) cannot capture structured bindings.
    const CuentasPagina cuentas = LeeCuentas(estudio);
    const int k = cuentas.k, n = cuentas.n;
    const TMarco m = ImprimeEncabezado(lienzo, ajustes);
    TerminaPagina(lienzo, [&] {
        const int bi = m.BordeIzquierdo;
        PonFuenteCuerpo(lienzo, m);
        EscribeCentrado(lienzo, m, kRenglonTitulo, "INFORMACIÓN GENERAL");
        EscribeEn(lienzo, m, bi, 12, kEtiquetaMetodo + estudio.Metodo);
        EscribeEn(lienzo, m, bi, 13, kEtiquetaAnalista + estudio.Analista);
        EscribeEn(lienzo, m, bi, 14, kEtiquetaFecha + estudio.Fecha);
        EscribeEn(lienzo, m, bi, 15, kTituloCondiciones);
        EscribeEn(lienzo, m, bi, 16, estudio.Condiciones);
        EscribeEn(lienzo, m, bi, 17, kTituloReplicas);
        EscribeEn(lienzo, m, bi, 18, estudio.Replicas);

        auto columna = [&](int g, int x, int y) {
            for (int r = 0; r <= n; ++r) EscribeEn(lienzo, m, x, y + r, CeldaRejilla(estudio, g, r));
        };
        int siguiente;  // the line after the last line used
        if (k <= 5) {
            for (int g = 0; g <= k + 1; ++g) columna(g, bi + g * kPasoColumna, 22);
            siguiente = n + 23;
        } else {
            for (int g = 0; g <= 6; ++g) columna(g, bi + g * kPasoColumna, 22);
            const int y = n + 25;
            // The row titles again, and conditions 6 to k one column step apart
            // to their right, as in the first block.
            columna(0, bi, y);
            for (int g = 7; g <= k + 1; ++g) columna(g, bi + (g - 6) * kPasoColumna, y);
            siguiente = 2 * n + 26;
        }
        CierraPagina(lienzo, m, siguiente + 3, siguiente + 4);
    });
}

void ImprimeResultados(Lienzo& lienzo, const TEstudio& estudio, const TResultados& res,
                       const AjustesImpresion& ajustes, char separador) {
    const int k = std::clamp(estudio.NumeroCondiciones(), 0, kMaxColumnas - 1);
    const TMarco m = ImprimeEncabezado(lienzo, ajustes);
    TerminaPagina(lienzo, [&] {
        const int bi = m.BordeIzquierdo;
        auto escribe = [&](int d, int renglon, const std::string& texto) {
            EscribeEn(lienzo, m, bi + d, renglon, texto);
        };
        auto titulo = [&](int i) {
            const auto c = static_cast<std::size_t>(i);
            return c < estudio.TitulosColumna.size() ? estudio.TitulosColumna[c] : std::string();
        };
        PonFuenteCuerpo(lienzo, m);
        EscribeCentrado(lienzo, m, kRenglonTitulo,
                        "LISTA DE MEDIAS ARITMÉTICAS E INTERVALO DE CONFIANZA");

        escribe(0, 12, "CONDICIÓN DE ALMACENAJE");
        escribe(60, 12, "MEDIA");
        escribe(60, 13, "ARITMÉTICA");
        escribe(85, 12, "LIC");
        escribe(110, 12, "LSC");
        escribe(135, 12, "INTERPRETACIÓN");
        escribe(1, 14, "TIEMPO CERO");
        escribe(60, 14, Numero(res.Media[0], separador));
        for (int i = 1; i <= k; ++i) {
            const int l = 14 + i;
            escribe(0, l, titulo(i));
            escribe(60, l, Numero(res.Media[i], separador));
            escribe(85, l, Numero(res.LIC[i], separador));
            escribe(110, l, Numero(res.LSC[i], separador));
            escribe(135, l, Interpretacion(res.LIC[i], res.LSC[i]) == TInterpretacion::Estable
                                ? "LA MUESTRA ES ESTABLE"
                                : "LA MUESTRA ES INESTABLE");
        }

        const int a = k + 17;
        escribe(0, a, "CONDICIÓN DE ALMACENAJE");
        escribe(60, a, "DIF. ABSOLUTA");
        escribe(100, a, "DESV. EST.");
        escribe(140, a, "COEF. DE VAR.");
        escribe(1, a + 1, "TIEMPO CERO");
        escribe(100, a + 1, Numero(res.DesvEst[0], separador));
        escribe(140, a + 1, Numero(res.CoefVar[0], separador));
        for (int i = 1; i <= k; ++i) {
            const int l = a + 1 + i;
            escribe(0, l, titulo(i));
            escribe(60, l, Numero(res.DifAbs[i], separador));
            escribe(100, l, Numero(res.DesvEst[i], separador));
            escribe(140, l, Numero(res.CoefVar[i], separador));
        }

        const int s = 2 * k + 19;
        escribe(0, s + 1, "      PROMEDIO TOTAL               =  " + Numero(res.PromedioTotal, separador));
        escribe(0, s + 2, "DESVIACIÓN ESTÁNDAR TOTAL         =  " + Numero(res.DesvEstTotal, separador));
        escribe(0, s + 3, "COEFICIENTE DE VARIACIÓN TOTAL   =  " + Numero(res.CoefVarTotal, separador));
        escribe(0, s + 6, kEtiquetaMetodo + estudio.Metodo);
        escribe(0, s + 7, kEtiquetaAnalista + estudio.Analista);
        escribe(0, s + 8, kEtiquetaFecha + estudio.Fecha);
        CierraPagina(lienzo, m, s + 10, s + 12);
    });
}

}  // namespace Uprint
