/*
 * Draws the two pages of a study, general information and results, on a canvas handed in by the
 * caller. Both begin with ImprimeEncabezado, which turns the layout from Diseno into the page
 * frame m, and then write their body inside TerminaPagina against that frame. The body sets the
 * font, places texts by an x position and a line number, adds the signatures and ends with
 * CierraPagina. The lines of the tables are worked out from the study's own counts, so a block
 * moves down as the one above it grows.
 */
#include "printing/Uprint1.h"

#include "analysis/Ucalculo.h"
#include "capture/Estudio.h"
#include "printing/TextosImpresion.h"
#include "results/FormatoGeneral.h"

#include <algorithm>

namespace Uprint1 {

namespace {

// Left margin of the frame and of the first signature. ImprimeResultados writes its left column
// with the literal 45, so a change here has to be repeated there.
constexpr int kBorde = 45;
constexpr int kXReviso = 225;

std::string Numero(double v, char separador) { return FormatoGeneral(v, 6, separador); }

void EscribeFirmas(Lienzo& lienzo, const TMarco& m) {
    EscribeEn(lienzo, m, kBorde, kRenglonFirmas, kFirmaRealizo);
    EscribeEn(lienzo, m, kXReviso, kRenglonFirmas, kFirmaReviso);
}

}  // namespace

// The settings parameter has no name because nothing here depends on it: the same layout comes
// back for any settings.
DisenoMarco Diseno(const AjustesImpresion&) {
    DisenoMarco d;
    d.tamEncabezado = 12;
    d.tamCuerpo = 10;
    d.bordeIzquierdo = kBorde;
    d.resolucion = kResolucion;
    d.encabezado = {"Tolvenex", "Control de Calidad",
                    "Estabilidad Analítica para Muestras Independientes"};
    return d;
}

TMarco ImprimeEncabezado(Lienzo& lienzo, const AjustesImpresion& ajustes) {
    return ImprimeEncabezadoMarco(lienzo, Diseno(ajustes));
}

int RenglonIdentificacion(int k) {
    const int ultimaEstadistica = 2 * k + 19 + 6;
    return std::max(kRenglonIdentificacion, ultimaEstadistica + 2);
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
        EscribeCentrado(lienzo, m, kRenglonTitulo, "Información General");
        EscribeEn(lienzo, m, bi, 12, kEtiquetaMetodo + estudio.Metodo);
        EscribeEn(lienzo, m, bi, 13, kEtiquetaAnalista + estudio.Analista);
        EscribeEn(lienzo, m, bi, 14, kEtiquetaFecha + estudio.Fecha);
        EscribeEn(lienzo, m, bi, 15, kTituloCondiciones);
        EscribeEn(lienzo, m, bi, 16, estudio.Condiciones);
        EscribeEn(lienzo, m, bi, 17, kTituloReplicas);
        EscribeEn(lienzo, m, bi, 18, estudio.Replicas);

        // Writes one grid column downwards, from row 0 to row n, so a block takes n + 1 lines.
        auto columna = [&](int g, int x, int y) {
            for (int r = 0; r <= n; ++r) EscribeEn(lienzo, m, x, y + r, CeldaRejilla(estudio, g, r));
        };
        if (k <= 5) {
            for (int g = 0; g <= k + 1; ++g) columna(g, bi + g * kPasoColumna, 22);
        } else {
            for (int g = 0; g <= 6; ++g) columna(g, bi + g * kPasoColumna, 22);
            for (int g = 7; g <= k + 1; ++g) columna(g, bi + 8 + (g - 7) * kPasoColumna, n + 25);
        }
        EscribeFirmas(lienzo, m);
        CierraPagina(lienzo, m, kRenglonVersion, kRenglonRegla);
    });
}

void ImprimeResultados(Lienzo& lienzo, const TEstudio& estudio, const TResultados& res,
                       const AjustesImpresion& ajustes, char separador) {
    // The clamp keeps the indexes of the loops below between 0 and kMaxColumnas - 1, whatever
    // count the study gives.
    const int k = std::clamp(estudio.NumeroCondiciones(), 0, kMaxColumnas - 1);
    const TMarco m = ImprimeEncabezado(lienzo, ajustes);
    TerminaPagina(lienzo, [&] {
        auto escribe = [&](int x, int renglon, const std::string& texto) {
            EscribeEn(lienzo, m, x, renglon, texto);
        };
        // A condition without a title in the study prints as an empty text instead of reading past
        // the vector.
        auto titulo = [&](int i) {
            const auto c = static_cast<std::size_t>(i);
            return c < estudio.TitulosColumna.size() ? estudio.TitulosColumna[c] : std::string();
        };
        PonFuenteCuerpo(lienzo, m);
        EscribeCentrado(lienzo, m, kRenglonTitulo,
                        "Lista de Medias aritméticas e Intervalo de Confianza");

        escribe(45, 12, "Condición de Almacenaje");
        escribe(135, 12, "Media");
        escribe(135, 13, "Aritmética");
        escribe(190, 12, "LIC");
        escribe(245, 12, "LSC");
        escribe(295, 12, "Interpretación");
        escribe(46, 14, "Tiempo Cero");
        escribe(135, 14, Numero(res.Media[0], separador));
        for (int i = 1; i <= k; ++i) {
            const int l = 14 + i;
            escribe(45, l, titulo(i));
            escribe(135, l, Numero(res.Media[i], separador));
            escribe(190, l, Numero(res.LIC[i], separador));
            escribe(245, l, Numero(res.LSC[i], separador));
            // The verdict comes from the limits themselves, not from their printed, shortened
            // texts.
            escribe(295, l, Interpretacion(res.LIC[i], res.LSC[i]) == TInterpretacion::Estable
                                ? "La Muestra es Estable"
                                : "La Muestra es Inestable");
        }

        const int a = k + 17;
        escribe(45, a, "Condición de Almacenaje");
        escribe(135, a, "Dif. Absoluta");
        escribe(195, a, "Desv. Est.");
        escribe(250, a, "Coef. de Var.");
        escribe(46, a + 1, "Tiempo Cero");
        escribe(195, a + 1, Numero(res.DesvEst[0], separador));
        escribe(250, a + 1, Numero(res.CoefVar[0], separador));
        for (int i = 1; i <= k; ++i) {
            const int l = a + 1 + i;
            escribe(45, l, titulo(i));
            escribe(135, l, Numero(res.DifAbs[i], separador));
            escribe(195, l, Numero(res.DesvEst[i], separador));
            escribe(250, l, Numero(res.CoefVar[i], separador));
        }

        const int s = 2 * k + 19;
        escribe(45, s + 2, "      Promedio Total               =  " + Numero(res.PromedioTotal, separador));
        escribe(45, s + 3, "Desviación Estándar Inicial = " + Numero(res.DesvEstInicial(), separador));
        escribe(45, s + 4,
                "Coeficiente de Variación Inicial = " + Numero(res.CoefVarInicial(), separador));
        escribe(45, s + 5, "Desviación Estándar Total         =  " + Numero(res.DesvEstTotal, separador));
        escribe(45, s + 6, "Coeficiente de Variación Total   =  " + Numero(res.CoefVarTotal, separador));

        const int id = RenglonIdentificacion(k);
        escribe(45, id, kEtiquetaMetodo + estudio.Metodo);
        escribe(45, id + 1, kEtiquetaAnalista + estudio.Analista);
        escribe(45, id + 2,
                "Número de condiciones de almacenaje tiempo (sin el inicial): " + estudio.Condiciones);
        escribe(45, id + 3, "Número de valoraciones (Replicaciones): " + estudio.Replicas);
        escribe(45, id + 4, kEtiquetaFecha + estudio.Fecha);
        EscribeFirmas(lienzo, m);
        CierraPagina(lienzo, m, kRenglonVersion, kRenglonRegla);
    });
}

}  // namespace Uprint1
