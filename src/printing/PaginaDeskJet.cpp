#include "printing/PaginaDeskJet.h"

#include "analysis/CalculoEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"
#include "printing/PaginaInformacion.h"
#include "printing/TablasResultados.h"
#include "printing/TextosImpresion.h"

#include <algorithm>

namespace PaginaDeskJet {

namespace {

int BordeDeMargen(MargenImpresion m) {
    switch (m) {
    case MargenImpresion::UnCm:
        return 1;
    case MargenImpresion::UnoYMedioCm:
        return 3;
    case MargenImpresion::DosCm:
        return 5;
    }
    return 3;
}

}  // namespace

// The pages as drawn on the canvas; ImprimeAjustada runs them.
void PaginaInformacion(Lienzo& lienzo, const Estudio& estudio, const AjustesImpresion& ajustes,
                       const std::string& encabezado);
void PaginaResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& res,
                      const AjustesImpresion& ajustes, char separador, const std::string& encabezado);

DisenoMarco Diseno(const AjustesImpresion& ajustes, const std::string& encabezado) {
    DisenoMarco d;
    const bool laser = ajustes.tipo == TipoImpresora::LaserJet;
    d.tamEncabezado = laser ? 14 : 12;
    d.tamCuerpo = laser ? 13 : 11;
    d.bordeIzquierdo = BordeDeMargen(ajustes.margen);
    d.resolucion = kResolucion;
    d.encabezado = {encabezado, "Control de Calidad", "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES"};
    return d;
}

MarcoPagina ImprimeEncabezado(Lienzo& lienzo, const AjustesImpresion& ajustes, const std::string& encabezado) {
    return ImprimeEncabezadoMarco(lienzo, Diseno(ajustes, encabezado));
}

void ImprimeInformacion(Lienzo& lienzo, const Estudio& estudio, const AjustesImpresion& ajustes,
                        const std::string& encabezado) {
    ImprimeAjustada(lienzo, [&](Lienzo& l) { PaginaInformacion(l, estudio, ajustes, encabezado); });
}

void PaginaInformacion(Lienzo& lienzo, const Estudio& estudio, const AjustesImpresion& ajustes,
                       const std::string& encabezado) {
    // Plain variables: the lambda below uses them, and clang 14 (the fuzz
    // build) cannot capture structured bindings.
    const CuentasPagina cuentas = LeeCuentas(estudio);
    const int k = cuentas.k, n = cuentas.n;
    const MarcoPagina m = ImprimeEncabezado(lienzo, ajustes, encabezado);
    TerminaPagina(lienzo, [&] {
        const int bi = m.BordeIzquierdo;
        ImprimeDatosGenerales(lienzo, m, estudio, "INFORMACIÓN GENERAL");
        auto columna = [&](int g, int x, int y) { ImprimeColumnaRejilla(lienzo, m, estudio, g, x, y, n); };
        int siguiente;  // the line after the last line used
        if (k <= 5) {
            for (int g = 0; g <= k + 1; ++g)
                columna(g, bi + g * kPasoColumna, 22);
            siguiente = n + 23;
        } else {
            for (int g = 0; g <= 6; ++g)
                columna(g, bi + g * kPasoColumna, 22);
            const int y = n + 25;
            // The row titles again, and conditions 6 to k one column step apart
            // to their right, as in the first block.
            columna(0, bi, y);
            for (int g = 7; g <= k + 1; ++g)
                columna(g, bi + (g - 6) * kPasoColumna, y);
            siguiente = 2 * n + 26;
        }
        CierraPagina(lienzo, m, siguiente + 3, siguiente + 4);
    });
}

void ImprimeResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& res,
                       const AjustesImpresion& ajustes, char separador, const std::string& encabezado) {
    ImprimeAjustada(lienzo,
                    [&](Lienzo& l) { PaginaResultados(l, estudio, res, ajustes, separador, encabezado); });
}

void PaginaResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& res,
                      const AjustesImpresion& ajustes, char separador, const std::string& encabezado) {
    const int k = std::clamp(estudio.NumeroCondiciones(), 0, kMaxColumnas - 1);
    const MarcoPagina m = ImprimeEncabezado(lienzo, ajustes, encabezado);
    TerminaPagina(lienzo, [&] {
        const int bi = m.BordeIzquierdo;
        const DisenoTablasResultados diseno{
            .titulo = "LISTA DE MEDIAS ARITMÉTICAS E INTERVALO DE CONFIANZA",
            .condicion = "CONDICIÓN DE ALMACENAJE",
            .mediaArriba = "MEDIA",
            .mediaAbajo = "ARITMÉTICA",
            .lic = "LIC",
            .lsc = "LSC",
            .interpretacion = "INTERPRETACIÓN",
            .tiempoCero = "TIEMPO CERO",
            .estable = "LA MUESTRA ES ESTABLE",
            .inestable = "LA MUESTRA ES INESTABLE",
            .diferencia = "DIF. ABSOLUTA",
            .desviacion = "DESV. EST.",
            .coeficiente = "COEF. DE VAR.",
            .xCondicion = bi,
            .xTiempoCero = bi + 1,
            .xMedia = bi + 60,
            .xLic = bi + 85,
            .xLsc = bi + 110,
            .xInterpretacion = bi + 135,
            .xDiferencia = bi + 60,
            .xDesviacion = bi + 100,
            .xCoeficiente = bi + 140,
        };
        PonFuenteCuerpo(lienzo, m);
        const int s = ImprimeTablasResultados(lienzo, m, estudio, res, k, separador, diseno);
        auto escribe = [&](int renglon, const std::string& texto) {
            EscribeEn(lienzo, m, bi, renglon, texto);
        };
        escribe(s + 1,
                "      PROMEDIO TOTAL               =  " + NumeroImpreso(res.PromedioTotal, separador));
        escribe(s + 2, "DESVIACIÓN ESTÁNDAR TOTAL         =  " + NumeroImpreso(res.DesvEstTotal, separador));
        escribe(s + 3, "COEFICIENTE DE VARIACIÓN TOTAL   =  " + NumeroImpreso(res.CoefVarTotal, separador));
        EscribeDato(lienzo, m, bi, s + 6, kEtiquetaMetodo, estudio.Metodo, kLargoMetodo);
        EscribeDato(lienzo, m, bi, s + 7, kEtiquetaAnalista, estudio.Analista, kLargoAnalista);
        EscribeDato(lienzo, m, bi, s + 8, kEtiquetaFecha, estudio.Fecha, kLargoFecha);
        CierraPagina(lienzo, m, s + 10, s + 12);
    });
}

}  // namespace PaginaDeskJet
