#include "printing/PaginaDeskJet.h"

#include "analysis/CalculoEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"
#include "printing/PaginaInformacion.h"
#include "printing/TablasResultados.h"
#include "printing/TextosImpresion.h"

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

constexpr DisenoRejilla kRejilla{.paso = kPasoColumna, .sangria = kPasoColumna, .repiteTitulos = true};

constexpr DisenoTablasResultados kTablas{
    .titulo = "LISTA DE MEDIAS ARITMÉTICAS E INTERVALO DE CONFIANZA",
    .condicion = "CONDICIÓN DE ALMACENAJE",
    .mediaArriba = "MEDIA",
    .mediaAbajo = "ARITMÉTICA",
    .interpretacion = "INTERPRETACIÓN",
    .tiempoCero = "TIEMPO CERO",
    .estable = "LA MUESTRA ES ESTABLE",
    .inestable = "LA MUESTRA ES INESTABLE",
    .diferencia = "DIF. ABSOLUTA",
    .desviacion = "DESV. EST.",
    .coeficiente = "COEF. DE VAR.",
    .xMedia = 60,
    .xLic = 85,
    .xLsc = 110,
    .xInterpretacion = 135,
    .xDesviacion = 100,
    .xCoeficiente = 140,
};

}  // namespace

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
    const CuentasPagina cuentas = LeeCuentas(estudio);
    ImprimeConEncabezado(lienzo, Diseno(ajustes, encabezado), [&](Lienzo& l, const MarcoPagina& m) {
        ImprimeDatosGenerales(l, m, estudio, "INFORMACIÓN GENERAL");
        const int siguiente = ImprimeRejilla(l, m, estudio, cuentas, kRejilla);
        CierraPagina(l, m, siguiente + 3, siguiente + 4);
    });
}

void ImprimeResultados(Lienzo& lienzo, const Estudio& estudio, const ResultadosEstabilidad& res,
                       const AjustesImpresion& ajustes, char separador, const std::string& encabezado) {
    const int k = CondicionesTablas(estudio);
    ImprimeConEncabezado(lienzo, Diseno(ajustes, encabezado), [&](Lienzo& l, const MarcoPagina& m) {
        const int s = ImprimeTablasResultados(l, m, estudio, res, k, separador, kTablas);
        const int bi = m.BordeIzquierdo;
        auto total = [&](int renglon, const char* etiqueta, double valor) {
            EscribeEn(l, m, bi, renglon, etiqueta + NumeroImpreso(valor, separador));
        };
        total(s + 1, "      PROMEDIO TOTAL               =  ", res.PromedioTotal);
        total(s + 2, "DESVIACIÓN ESTÁNDAR TOTAL         =  ", res.DesvEstTotal);
        total(s + 3, "COEFICIENTE DE VARIACIÓN TOTAL   =  ", res.CoefVarTotal);
        EscribeDato(l, m, bi, s + 6, kEtiquetaMetodo, estudio.Metodo, kLargoMetodo);
        EscribeDato(l, m, bi, s + 7, kEtiquetaAnalista, estudio.Analista, kLargoAnalista);
        EscribeDato(l, m, bi, s + 8, kEtiquetaFecha, estudio.Fecha, kLargoFecha);
        CierraPagina(l, m, s + 10, s + 12);
    });
}

}  // namespace PaginaDeskJet
