#include "printing/ImprimePagina.h"

#include "printing/Uprint.h"
#include "printing/Uprint1.h"

PaginaPreparada PreparaPagina(PaginaImpresion pagina, const TEstudio& estudio, char separador) {
    PaginaPreparada p;
    p.pagina = pagina;
    if (pagina == PaginaImpresion::Resultados) p.resultados = CalculaEstabilidad(estudio, separador);
    return p;
}

void ImprimePagina(Lienzo& lienzo, DisenoImpresion diseno, const PaginaPreparada& pagina,
                   const TEstudio& estudio, const AjustesImpresion& ajustes, char separador) {
    const bool laser = diseno == DisenoImpresion::Laser;
    if (pagina.pagina == PaginaImpresion::Informacion) {
        if (laser)
            Uprint1::ImprimeInformacion(lienzo, estudio, ajustes);
        else
            Uprint::ImprimeInformacion(lienzo, estudio, ajustes);
        return;
    }
    if (!pagina.resultados) {
        ImprimePagina(lienzo, diseno, PreparaPagina(pagina.pagina, estudio, separador), estudio, ajustes,
                      separador);
        return;
    }
    if (laser)
        Uprint1::ImprimeResultados(lienzo, estudio, *pagina.resultados, ajustes, separador);
    else
        Uprint::ImprimeResultados(lienzo, estudio, *pagina.resultados, ajustes, separador);
}
