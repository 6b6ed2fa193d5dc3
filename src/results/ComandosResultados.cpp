#include "results/ComandosResultados.h"

#include "analysis/Ucalculo.h"
#include "base/Auditoria.h"
#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/Fdatos.h"
#include "results/Fresult.h"
#include "results/TextosResultados.h"
#include "results/Uinforme.h"
#include "results/UinformeVentana.h"

#include <QPlainTextEdit>

#include <optional>

TFinfo* IntervaloConfianza(Principal& principal) {
    TFinforma* ventana = principal.Finforma();
    if (ventana == nullptr || !principal.ValidaCaptura()) return nullptr;
    const char separador = principal.SeparadorDecimal();
    std::optional<TextosResultados> textos;
    try {
        const TEstudio& estudio = ventana->Estudio();
        textos = TextosVentanaResultados(estudio, CalculaEstabilidad(estudio, separador), separador);
    } catch (const ErrorEstabilidad& error) {
        principal.servicios().cuadros->Error(error.ConPunto());
        return nullptr;
    }
    auto* resultados = new TFinfo(*textos);
    principal.AgregaHija(resultados);
    return resultados;
}

Tfrminforme* Informe(Principal& principal) {
    TFinforma* ventana = principal.Finforma();
    if (ventana == nullptr || !principal.ValidaCaptura()) return nullptr;
    const char separador = principal.SeparadorDecimal();
    const TEstudio& estudio = ventana->Estudio();
    auto* informe = new Tfrminforme;
    principal.AgregaHija(informe);
    informe->mminforme->setFocus();
    try {
        informe->AgregaLineas(InformeParteA(estudio));
        const TResultados resultados = CalculaEstabilidad(estudio, separador);
        informe->AgregaLineas(InformeParteB(estudio, resultados, separador));
        RegistraAccion(principal.servicios(), estudio.NombreArchivo, kAccionInforme, {});
    } catch (const ErrorEstabilidad& error) {
        principal.servicios().cuadros->Error(error.ConPunto());
    }
    return informe;
}
