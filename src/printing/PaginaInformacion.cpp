#include "printing/PaginaInformacion.h"

#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"
#include "printing/TextosImpresion.h"

void ImprimeDatosGenerales(Lienzo& lienzo, const MarcoPagina& m, const Estudio& estudio,
                           const std::string& titulo) {
    const int bi = m.BordeIzquierdo;
    PonFuenteCuerpo(lienzo, m);
    EscribeCentrado(lienzo, m, kRenglonTitulo, titulo);
    EscribeDato(lienzo, m, bi, 12, kEtiquetaMetodo, estudio.Metodo, kLargoMetodo);
    EscribeDato(lienzo, m, bi, 13, kEtiquetaAnalista, estudio.Analista, kLargoAnalista);
    EscribeDato(lienzo, m, bi, 14, kEtiquetaFecha, estudio.Fecha, kLargoFecha);
    EscribeEn(lienzo, m, bi, 15, kTituloCondiciones);
    EscribeDato(lienzo, m, bi, 16, "", estudio.Condiciones, kLargoCuenta);
    EscribeEn(lienzo, m, bi, 17, kTituloReplicas);
    EscribeDato(lienzo, m, bi, 18, "", estudio.Replicas, kLargoCuenta);
}

void ImprimeColumnaRejilla(Lienzo& lienzo, const MarcoPagina& m, const Estudio& estudio, int g, int x, int y,
                           int n) {
    for (int r = 0; r <= n; ++r)
        EscribeDato(lienzo, m, x, y + r, "", CeldaRejilla(estudio, g, r), kCaracteresCelda);
}
