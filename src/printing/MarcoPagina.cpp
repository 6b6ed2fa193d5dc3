#include "printing/MarcoPagina.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

int AltoFuenteEnPixeles(int puntos, int ppp) {
    return static_cast<int>(std::lround(static_cast<double>(puntos) * ppp / 72.0));
}

int TamanoDesdeAlto(int alto, int ppp) {
    if (ppp <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(std::abs(alto)) * 72.0 / ppp));
}

std::string_view PrefijoCaracteres(std::string_view texto, std::size_t n) {
    std::size_t i = 0;
    for (; i < texto.size(); ++i) {
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;
        if (n == 0) break;
        --n;
    }
    return texto.substr(0, i);
}

namespace {

// What the page routine now running has placed: the right edge of its
// furthest text, in device pixels of its page. Measured only inside
// ImprimeAjustada.
bool midiendo = false;
int extension = 0;

// Thrown by the closing of a page whose texts pass the page width; the page
// is then drawn again, scaled.
struct DesbordaPagina {
    int ancho;
};

void Mide(int derecha) {
    if (midiendo) extension = std::max(extension, derecha);
}

}  // namespace

void ImprimeAjustada(Lienzo& lienzo, const std::function<void()>& pagina) {
    int ancho = 0;
    midiendo = true;
    extension = 0;
    try {
        pagina();
        midiendo = false;
        return;
    } catch (const DesbordaPagina& d) {
        ancho = d.ancho;
    } catch (...) {
        midiendo = false;
        throw;
    }
    midiendo = false;
    lienzo.PonAnchoPagina(ancho);
    try {
        pagina();
    } catch (...) {
        lienzo.PonAnchoPagina(0);
        throw;
    }
    lienzo.PonAnchoPagina(0);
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

MarcoPagina ImprimeEncabezadoMarco(Lienzo& lienzo, const DisenoMarco& diseno) {
    MarcoPagina marco;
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

void PonFuenteCuerpo(Lienzo& lienzo, const MarcoPagina& marco) {
    lienzo.PonNombreFuente(kNombreFuente);
    lienzo.PonTamanoFuente(marco.TamCuerpo);
    lienzo.PonPasoFuente(PasoFuente::Predeterminado);
}

void EscribeEn(Lienzo& lienzo, const MarcoPagina& marco, int unidades, int renglon,
               const std::string& texto) {
    const int x = unidades * marco.Unidad;
    lienzo.EscribeTexto(x, renglon * marco.AltoRenglon, texto);
    if (midiendo) Mide(x + lienzo.AnchoTexto(texto));
}

void EscribeDato(Lienzo& lienzo, const MarcoPagina& marco, int unidades, int renglon,
                 const std::string& etiqueta, const std::string& dato, std::size_t caracteres) {
    const int x = unidades * marco.Unidad;
    lienzo.EscribeTexto(x, renglon * marco.AltoRenglon, etiqueta + dato);
    if (midiendo) Mide(x + lienzo.AnchoTexto(etiqueta + std::string(PrefijoCaracteres(dato, caracteres))));
}

void EscribeCentrado(Lienzo& lienzo, const MarcoPagina& marco, int renglon, const std::string& texto) {
    lienzo.EscribeTexto(XCentrado(lienzo.AnchoPagina(), lienzo.AnchoTexto(texto)),
                        renglon * marco.AltoRenglon, texto);
}

void EscribeDerecha(Lienzo& lienzo, const MarcoPagina& marco, int renglon, const std::string& texto) {
    lienzo.EscribeTexto(XDerecha(lienzo.AnchoPagina(), lienzo.AnchoTexto(texto)), renglon * marco.AltoRenglon,
                        texto);
}

void CierraPagina(Lienzo& lienzo, const MarcoPagina& marco, int renglonVersion, int renglonRegla) {
    if (midiendo && extension > lienzo.AnchoPagina()) throw DesbordaPagina{extension};
    EscribeDerecha(lienzo, marco, renglonVersion, kTextoVersion);
    const int y = renglonRegla * marco.AltoRenglon;
    lienzo.MueveA(0, y);
    lienzo.LineaA(lienzo.AnchoPagina(), y);
    lienzo.TerminaDocumento();
}
