#include "printing/MarcoPagina.h"

#include <cmath>
#include <cstdlib>

int AltoFuenteEnPixeles(int puntos, int ppp) {
    return static_cast<int>(std::lround(static_cast<double>(puntos) * ppp / 72.0));
}

int TamanoDesdeAlto(int alto, int ppp) {
    if (ppp <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(std::abs(alto)) * 72.0 / ppp));
}

int XCentrado(int anchoPagina, int anchoTexto) { return (anchoPagina - anchoTexto) / 2; }

int XDerecha(int anchoPagina, int anchoTexto) { return anchoPagina - anchoTexto; }

void TerminaPagina(Lienzo& lienzo, const std::function<void()>& resto) {
    try {
        resto();
    } catch (...) {
        lienzo.AbortaDocumento();
        throw;
    }
}

TMarco ImprimeEncabezadoMarco(Lienzo& lienzo, const DisenoMarco& diseno) {
    TMarco marco;
    marco.TamEncabezado = diseno.tamEncabezado;
    marco.TamCuerpo = diseno.tamCuerpo;
    marco.BordeIzquierdo = diseno.bordeIzquierdo;
    lienzo.PonResolucion(diseno.resolucion);
    lienzo.ComienzaDocumento();
    TerminaPagina(lienzo, [&] {
        lienzo.PonNombreFuente(kNombreFuente);
        lienzo.PonTamanoFuente(marco.TamEncabezado);
        lienzo.PonPasoFuente(PasoFuente::Predeterminado);
        marco.AltoRenglon = std::abs(lienzo.AltoFuente());
        marco.Unidad = lienzo.TamanoFuente();
        for (int i = 0; i < 3; ++i)
            EscribeCentrado(lienzo, marco, kRenglonesEncabezado[i], diseno.encabezado[i]);
        const int y = kRenglonReglaEncabezado * marco.AltoRenglon + kBajaReglaEncabezado;
        lienzo.MueveA(0, y);
        lienzo.LineaA(lienzo.AnchoPagina(), y);
    });
    return marco;
}

void PonFuenteCuerpo(Lienzo& lienzo, const TMarco& marco) {
    lienzo.PonNombreFuente(kNombreFuente);
    lienzo.PonTamanoFuente(marco.TamCuerpo);
    lienzo.PonPasoFuente(PasoFuente::Predeterminado);
}

void EscribeEn(Lienzo& lienzo, const TMarco& marco, int unidades, int renglon,
               const std::string& texto) {
    lienzo.EscribeTexto(unidades * marco.Unidad, renglon * marco.AltoRenglon, texto);
}

void EscribeCentrado(Lienzo& lienzo, const TMarco& marco, int renglon, const std::string& texto) {
    lienzo.EscribeTexto(XCentrado(lienzo.AnchoPagina(), lienzo.AnchoTexto(texto)),
                        renglon * marco.AltoRenglon, texto);
}

void EscribeDerecha(Lienzo& lienzo, const TMarco& marco, int renglon, const std::string& texto) {
    lienzo.EscribeTexto(XDerecha(lienzo.AnchoPagina(), lienzo.AnchoTexto(texto)),
                        renglon * marco.AltoRenglon, texto);
}

void CierraPagina(Lienzo& lienzo, const TMarco& marco, int renglonVersion, int renglonRegla) {
    EscribeDerecha(lienzo, marco, renglonVersion, kTextoVersion);
    const int y = renglonRegla * marco.AltoRenglon;
    lienzo.MueveA(0, y);
    lienzo.LineaA(lienzo.AnchoPagina(), y);
    lienzo.TerminaDocumento();
}
