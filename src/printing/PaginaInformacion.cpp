#include "printing/PaginaInformacion.h"

#include "capture/Estudio.h"
#include "printing/TextosImpresion.h"

void ImprimeDatosGenerales(Lienzo& lienzo, const TMarco& m, const TEstudio& estudio,
                           const std::string& titulo) {
    const int bi = m.BordeIzquierdo;
    PonFuenteCuerpo(lienzo, m);
    EscribeCentrado(lienzo, m, kRenglonTitulo, titulo);
    EscribeEn(lienzo, m, bi, 12, kEtiquetaMetodo + estudio.Metodo);
    EscribeEn(lienzo, m, bi, 13, kEtiquetaAnalista + estudio.Analista);
    EscribeEn(lienzo, m, bi, 14, kEtiquetaFecha + estudio.Fecha);
    EscribeEn(lienzo, m, bi, 15, kTituloCondiciones);
    EscribeEn(lienzo, m, bi, 16, estudio.Condiciones);
    EscribeEn(lienzo, m, bi, 17, kTituloReplicas);
    EscribeEn(lienzo, m, bi, 18, estudio.Replicas);
}

void ImprimeColumnaRejilla(Lienzo& lienzo, const TMarco& m, const TEstudio& estudio, int g, int x,
                           int y, int n) {
    for (int r = 0; r <= n; ++r) EscribeEn(lienzo, m, x, y + r, CeldaRejilla(estudio, g, r));
}
