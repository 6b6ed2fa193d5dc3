#include "printing/MarcoPagina.h"

#include "printing/LienzoBorrador.h"
#include "printing/PaginaLegible.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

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

// What a page routine drafts on `lienzo` at its current page width.
struct Borrador {
    std::vector<OperacionLienzo> operaciones;
    int extension = 0;
};

Borrador Dibuja(Lienzo& lienzo, const std::function<void(Lienzo&)>& pagina) {
    LienzoBorrador borrador(lienzo);
    pagina(borrador);
    const int extension = borrador.Extension();
    return {borrador.TomaOperaciones(), extension};
}

// The readable size in points of a page `ancho` pixels wide drawn on
// `impreso` pixels.
int TamanoMinimo(int ancho, int impreso) {
    if (impreso <= 0 || ancho <= impreso) return kTamanoMinimoLegible;
    return static_cast<int>(std::ceil(static_cast<double>(kTamanoMinimoLegible) * ancho / impreso));
}

// The page width at which a page `ancho` pixels wide, now `alto` pixels
// high, fits the height of the sheet; `ancho` when it fits or cannot be made
// to. The body keeps its size in the page's pixels as the page is scaled; the
// notes, drawn at the readable size, keep theirs on the sheet.
int AnchoParaElAlto(const PaginaLegible& p, int ancho, int impreso, int alto) {
    if (alto <= 0 || p.abajo <= alto) return ancho;
    const double escala = static_cast<double>(ancho) / impreso;  // page pixels per pixel of the sheet
    const double libre = alto / escala - (p.abajo - p.arribaNotas) / escala;
    if (libre <= 0) return ancho;
    return std::max(ancho + 1, static_cast<int>(std::ceil(impreso * p.arribaNotas / libre)));
}

// How often a page too tall for the sheet is drawn wider (so that it is
// scaled down further) before it is drawn as it stands.
constexpr int kIntentosAlto = 8;

PaginaLegible Legible(Lienzo& lienzo, const std::function<void(Lienzo&)>& pagina, int impreso) {
    const Borrador b = Dibuja(lienzo, pagina);
    return HazLegible(b.operaciones, lienzo, TamanoMinimo(lienzo.AnchoPagina(), impreso));
}

}  // namespace

void ImprimeAjustada(Lienzo& lienzo, const std::function<void(Lienzo&)>& pagina) {
    const Borrador medido = Dibuja(lienzo, pagina);
    // Read after the draft: the page sets the resolution the width is in.
    const int impreso = lienzo.AnchoPagina();
    int ancho = std::max(impreso, medido.extension);
    if (ancho > impreso) lienzo.PonAnchoPagina(ancho);
    try {
        PaginaLegible legible = ancho > impreso
                                    ? Legible(lienzo, pagina, impreso)
                                    : HazLegible(medido.operaciones, lienzo, kTamanoMinimoLegible);
        // A page that runs past the bottom of the sheet (its notes, or a
        // short sheet) is drawn wider, and so scaled down, until it fits.
        for (int intento = 0; intento < kIntentosAlto; ++intento) {
            const int nuevo = AnchoParaElAlto(legible, ancho, impreso, lienzo.AltoPagina());
            if (nuevo <= ancho) break;
            ancho = nuevo;
            lienzo.PonAnchoPagina(ancho);
            legible = Legible(lienzo, pagina, impreso);
        }
        DibujaOperaciones(lienzo, legible.operaciones);
    } catch (...) {
        if (ancho > impreso) lienzo.PonAnchoPagina(0);
        throw;
    }
    if (ancho > impreso) lienzo.PonAnchoPagina(0);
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

void ImprimeConEncabezado(Lienzo& lienzo, const DisenoMarco& diseno,
                          const std::function<void(Lienzo&, const MarcoPagina&)>& cuerpo) {
    ImprimeAjustada(lienzo, [&](Lienzo& l) {
        const MarcoPagina m = ImprimeEncabezadoMarco(l, diseno);
        TerminaPagina(l, [&] { cuerpo(l, m); });
    });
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
    lienzo.Ocupa(x + lienzo.AnchoTexto(texto));
}

void EscribeDato(Lienzo& lienzo, const MarcoPagina& marco, int unidades, int renglon,
                 const std::string& etiqueta, const std::string& dato, std::size_t caracteres) {
    const int x = unidades * marco.Unidad;
    lienzo.EscribeTexto(x, renglon * marco.AltoRenglon, etiqueta + dato);
    lienzo.Ocupa(x + lienzo.AnchoTexto(etiqueta + std::string(PrefijoCaracteres(dato, caracteres))));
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
    EscribeDerecha(lienzo, marco, renglonVersion, kTextoVersion);
    const int y = renglonRegla * marco.AltoRenglon;
    lienzo.MueveA(0, y);
    lienzo.LineaA(lienzo.AnchoPagina(), y);
    lienzo.TerminaDocumento();
}
