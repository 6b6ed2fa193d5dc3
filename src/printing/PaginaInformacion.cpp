#include "printing/PaginaInformacion.h"

#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"
#include "printing/TextosImpresion.h"

#include <algorithm>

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

int ImprimeRejilla(Lienzo& lienzo, const MarcoPagina& m, const Estudio& estudio, const CuentasPagina& cuentas,
                   const DisenoRejilla& diseno) {
    constexpr int kRenglonRejilla = 22;
    constexpr int kUltimaPrimerBloque = 6;  // the grid column of condition 5
    const int bi = m.BordeIzquierdo, k = cuentas.k, n = cuentas.n;
    auto columna = [&](int g, int x, int y) { ImprimeColumnaRejilla(lienzo, m, estudio, g, x, y, n); };
    for (int g = 0; g <= std::min(k + 1, kUltimaPrimerBloque); ++g)
        columna(g, bi + g * diseno.paso, kRenglonRejilla);
    if (k + 1 <= kUltimaPrimerBloque) return kRenglonRejilla + n + 1;
    const int y = n + 25;
    if (diseno.repiteTitulos) columna(0, bi, y);
    for (int g = kUltimaPrimerBloque + 1; g <= k + 1; ++g)
        columna(g, bi + diseno.sangria + (g - kUltimaPrimerBloque - 1) * diseno.paso, y);
    return y + n + 1;
}
