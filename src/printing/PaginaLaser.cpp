#include "printing/PaginaLaser.h"

#include "analysis/CalculoEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"
#include "printing/PaginaInformacion.h"
#include "printing/TablasResultados.h"
#include "printing/TextosImpresion.h"

#include <algorithm>

namespace PaginaLaser {

namespace {

constexpr int kXReviso = 225;

void EscribeFirmas(Lienzo& lienzo, const MarcoPagina& m) {
    EscribeEn(lienzo, m, kBorde, kRenglonFirmas, kFirmaRealizo);
    EscribeEn(lienzo, m, kXReviso, kRenglonFirmas, kFirmaReviso);
}

}  // namespace

// The pages as drawn on the canvas; ImprimeAjustada runs them.
void PaginaInformacion(Lienzo& lienzo, const Estudio& estudio, const AjustesImpresion& ajustes,
                       const std::string& encabezado);
void PaginaResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& res,
                      const AjustesImpresion& ajustes, char separador, const std::string& encabezado);

DisenoMarco Diseno(const AjustesImpresion&, const std::string& encabezado) {
    DisenoMarco d;
    d.tamEncabezado = 12;
    d.tamCuerpo = 10;
    d.bordeIzquierdo = kBorde;
    d.resolucion = kResolucion;
    d.encabezado = {encabezado, "Control de Calidad", "Estabilidad Analítica para Muestras Independientes"};
    return d;
}

MarcoPagina ImprimeEncabezado(Lienzo& lienzo, const AjustesImpresion& ajustes, const std::string& encabezado) {
    return ImprimeEncabezadoMarco(lienzo, Diseno(ajustes, encabezado));
}

int RenglonIdentificacion(int k) {
    const int ultimaEstadistica = 2 * k + 19 + 6;
    return std::max(kRenglonIdentificacion, ultimaEstadistica + 2);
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
        ImprimeDatosGenerales(lienzo, m, estudio, "Información General");
        auto columna = [&](int g, int x, int y) { ImprimeColumnaRejilla(lienzo, m, estudio, g, x, y, n); };
        if (k <= 5) {
            for (int g = 0; g <= k + 1; ++g)
                columna(g, bi + g * kPasoColumna, 22);
        } else {
            for (int g = 0; g <= 6; ++g)
                columna(g, bi + g * kPasoColumna, 22);
            for (int g = 7; g <= k + 1; ++g)
                columna(g, bi + 8 + (g - 7) * kPasoColumna, n + 25);
        }
        EscribeFirmas(lienzo, m);
        CierraPagina(lienzo, m, kRenglonVersion, kRenglonRegla);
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
        auto escribe = [&](int x, int renglon, const std::string& texto) {
            EscribeEn(lienzo, m, x, renglon, texto);
        };
        static const DisenoTablasResultados kDiseno{
            .titulo = "Lista de Medias aritméticas e Intervalo de Confianza",
            .condicion = "Condición de Almacenaje",
            .mediaArriba = "Media",
            .mediaAbajo = "Aritmética",
            .lic = "LIC",
            .lsc = "LSC",
            .interpretacion = "Interpretación",
            .tiempoCero = "Tiempo Cero",
            .estable = "La Muestra es Estable",
            .inestable = "La Muestra es Inestable",
            .diferencia = "Dif. Absoluta",
            .desviacion = "Desv. Est.",
            .coeficiente = "Coef. de Var.",
            .xCondicion = kBorde,
            .xTiempoCero = kBorde + 1,
            .xMedia = kBorde + 90,
            .xLic = kBorde + 145,
            .xLsc = kBorde + 200,
            .xInterpretacion = kBorde + 250,
            .xDiferencia = kBorde + 90,
            .xDesviacion = kBorde + 150,
            .xCoeficiente = kBorde + 205,
        };
        PonFuenteCuerpo(lienzo, m);
        const int s = ImprimeTablasResultados(lienzo, m, estudio, res, k, separador, kDiseno);
        escribe(kBorde, s + 2,
                "      Promedio Total               =  " + NumeroImpreso(res.PromedioTotal, separador));
        escribe(kBorde, s + 3,
                "Desviación Estándar Inicial = " + NumeroImpreso(res.DesvEstInicial(), separador));
        escribe(kBorde, s + 4,
                "Coeficiente de Variación Inicial = " + NumeroImpreso(res.CoefVarInicial(), separador));
        escribe(kBorde, s + 5,
                "Desviación Estándar Total         =  " + NumeroImpreso(res.DesvEstTotal, separador));
        escribe(kBorde, s + 6,
                "Coeficiente de Variación Total   =  " + NumeroImpreso(res.CoefVarTotal, separador));

        const int id = RenglonIdentificacion(k);
        EscribeDato(lienzo, m, kBorde, id, kEtiquetaMetodo, estudio.Metodo, kLargoMetodo);
        EscribeDato(lienzo, m, kBorde, id + 1, kEtiquetaAnalista, estudio.Analista, kLargoAnalista);
        EscribeDato(lienzo, m, kBorde, id + 2,
                    "Número de condiciones de almacenaje tiempo (sin el inicial): ", estudio.Condiciones,
                    kLargoCuenta);
        EscribeDato(lienzo, m, kBorde, id + 3, "Número de valoraciones (Replicaciones): ", estudio.Replicas,
                    kLargoCuenta);
        EscribeDato(lienzo, m, kBorde, id + 4, kEtiquetaFecha, estudio.Fecha, kLargoFecha);
        EscribeFirmas(lienzo, m);
        CierraPagina(lienzo, m, kRenglonVersion, kRenglonRegla);
    });
}

}  // namespace PaginaLaser
