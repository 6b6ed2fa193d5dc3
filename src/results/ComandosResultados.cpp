#include "results/ComandosResultados.h"

#include "analysis/CalculoEstabilidad.h"
#include "capture/Auditoria.h"
#include "capture/DatosMostrados.h"
#include "base/Cuadros.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/VentanaEstudio.h"
#include "results/LineasInforme.h"
#include "results/TextosResultados.h"
#include "results/VentanaInforme.h"
#include "results/VentanaResultados.h"

#include <QPlainTextEdit>

#include <optional>

VentanaResultados* AbreIntervaloConfianza(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr || !principal.ValidaCaptura()) return nullptr;
    const char separador = principal.SeparadorDecimal();
    std::optional<TextosResultados> textos;
    try {
        const Estudio& estudio = ventana->estudio();
        textos = TextosVentanaResultados(estudio, CalculaEstabilidad(estudio, separador), separador);
    } catch (const ErrorEstabilidad& error) {
        principal.servicios().cuadros->Error(error.ConPunto());
        return nullptr;
    }
    auto* resultados = new VentanaResultados(*textos);
    principal.AgregaHija(resultados);
    return resultados;
}

VentanaInforme* AbreInforme(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr || !principal.ValidaCaptura()) return nullptr;
    const char separador = principal.SeparadorDecimal();
    const Estudio& estudio = ventana->estudio();
    auto* informe = new VentanaInforme;
    principal.AgregaHija(informe);
    informe->textoInforme->setFocus();
    try {
        informe->AgregaLineas(InformeParteA(estudio));
        const ResultadosEstabilidad resultados = CalculaEstabilidad(estudio, separador);
        informe->AgregaLineas(InformeParteB(estudio, resultados, separador));
        RegistraAccion(principal.servicios(), estudio.NombreArchivo, kAccionInforme,
                       DetallesConDatos({}, DatosDe(principal.servicios(), estudio)));
    } catch (const ErrorEstabilidad& error) {
        principal.servicios().cuadros->Error(error.ConPunto());
    }
    return informe;
}
