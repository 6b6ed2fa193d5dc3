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

// Conditions 6 to k eight units in from the left edge, under the row titles.
constexpr DisenoRejilla kRejilla{.paso = kPasoColumna, .sangria = 8, .repiteTitulos = false};

constexpr DisenoTablasResultados kTablas{
    .titulo = "Lista de Medias aritméticas e Intervalo de Confianza",
    .condicion = "Condición de Almacenaje",
    .mediaArriba = "Media",
    .mediaAbajo = "Aritmética",
    .interpretacion = "Interpretación",
    .tiempoCero = "Tiempo Cero",
    .estable = "La Muestra es Estable",
    .inestable = "La Muestra es Inestable",
    .diferencia = "Dif. Absoluta",
    .desviacion = "Desv. Est.",
    .coeficiente = "Coef. de Var.",
    .xMedia = 90,
    .xLic = 145,
    .xLsc = 200,
    .xInterpretacion = 250,
    .xDesviacion = 150,
    .xCoeficiente = 205,
};

}  // namespace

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
    const CuentasPagina cuentas = LeeCuentas(estudio);
    ImprimeConEncabezado(lienzo, Diseno(ajustes, encabezado), [&](Lienzo& l, const MarcoPagina& m) {
        ImprimeDatosGenerales(l, m, estudio, "Información General");
        ImprimeRejilla(l, m, estudio, cuentas, kRejilla);
        EscribeFirmas(l, m);
        CierraPagina(l, m, kRenglonVersion, kRenglonRegla);
    });
}

void ImprimeResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& res,
                       const AjustesImpresion& ajustes, char separador, const std::string& encabezado) {
    const int k = CondicionesTablas(estudio);
    ImprimeConEncabezado(lienzo, Diseno(ajustes, encabezado), [&](Lienzo& l, const MarcoPagina& m) {
        const int s = ImprimeTablasResultados(l, m, estudio, res, k, separador, kTablas);
        auto total = [&](int renglon, const char* etiqueta, double valor) {
            EscribeEn(l, m, kBorde, renglon, etiqueta + NumeroImpreso(valor, separador));
        };
        total(s + 2, "      Promedio Total               =  ", res.PromedioTotal);
        total(s + 3, "Desviación Estándar Inicial = ", res.DesvEstInicial());
        total(s + 4, "Coeficiente de Variación Inicial = ", res.CoefVarInicial());
        total(s + 5, "Desviación Estándar Total         =  ", res.DesvEstTotal);
        total(s + 6, "Coeficiente de Variación Total   =  ", res.CoefVarTotal);

        const int id = RenglonIdentificacion(k);
        EscribeDato(l, m, kBorde, id, kEtiquetaMetodo, estudio.Metodo, kLargoMetodo);
        EscribeDato(l, m, kBorde, id + 1, kEtiquetaAnalista, estudio.Analista, kLargoAnalista);
        EscribeDato(l, m, kBorde, id + 2, "Número de condiciones de almacenaje tiempo (sin el inicial): ",
                    estudio.Condiciones, kLargoCuenta);
        EscribeDato(l, m, kBorde, id + 3, "Número de valoraciones (Replicaciones): ", estudio.Replicas,
                    kLargoCuenta);
        EscribeDato(l, m, kBorde, id + 4, kEtiquetaFecha, estudio.Fecha, kLargoFecha);
        EscribeFirmas(l, m);
        CierraPagina(l, m, kRenglonVersion, kRenglonRegla);
    });
}

}  // namespace PaginaLaser
