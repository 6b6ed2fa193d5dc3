#include "printing/ImprimePagina.h"

#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"

PaginaPreparada PreparaPagina(PaginaImpresion pagina, const Estudio& estudio, char separador) {
    PaginaPreparada p;
    p.pagina = pagina;
    if (pagina == PaginaImpresion::Resultados) p.resultados = CalculaEstabilidad(estudio, separador);
    return p;
}

void ImprimePagina(Lienzo& lienzo, DisenoImpresion diseno, const PaginaPreparada& pagina,
                   const Estudio& estudio, const AjustesImpresion& ajustes, char separador,
                   const std::string& encabezado) {
    const bool laser = diseno == DisenoImpresion::Laser;
    if (pagina.pagina == PaginaImpresion::Informacion) {
        if (laser)
            PaginaLaser::ImprimeInformacion(lienzo, estudio, ajustes, encabezado);
        else
            PaginaDeskJet::ImprimeInformacion(lienzo, estudio, ajustes, encabezado);
        return;
    }
    if (!pagina.resultados) {
        ImprimePagina(lienzo, diseno, PreparaPagina(pagina.pagina, estudio, separador), estudio, ajustes,
                      separador, encabezado);
        return;
    }
    if (laser)
        PaginaLaser::ImprimeResultados(lienzo, estudio, *pagina.resultados, ajustes, separador, encabezado);
    else
        PaginaDeskJet::ImprimeResultados(lienzo, estudio, *pagina.resultados, ajustes, separador, encabezado);
}
