#include "printing/LienzoBorrador.h"

#include <algorithm>
#include <cstdlib>

using Tipo = OperacionLienzo::Tipo;

void LienzoBorrador::Anota(Tipo tipo, int x, int y, int valor, std::string texto) {
    operaciones_.push_back({tipo, x, y, valor, 0, std::move(texto)});
}

void LienzoBorrador::PonResolucion(int p) {
    LienzoMedidor::PonResolucion(p);
    Anota(Tipo::Resolucion, 0, 0, p);
}

void LienzoBorrador::ComienzaDocumento() {
    LienzoMedidor::ComienzaDocumento();
    Anota(Tipo::Comienza, 0, 0, 0);
}

void LienzoBorrador::TerminaDocumento() {
    LienzoMedidor::TerminaDocumento();
    Anota(Tipo::Termina, 0, 0, 0);
}

void LienzoBorrador::AbortaDocumento() {
    LienzoMedidor::AbortaDocumento();
    Anota(Tipo::Aborta, 0, 0, 0);
}

void LienzoBorrador::PonNombreFuente(const std::string& nombre) {
    LienzoMedidor::PonNombreFuente(nombre);
    Anota(Tipo::NombreFuente, 0, 0, 0, nombre);
}

void LienzoBorrador::PonTamanoFuente(int puntos) {
    LienzoMedidor::PonTamanoFuente(puntos);
    Anota(Tipo::TamanoFuente, 0, 0, puntos);
}

void LienzoBorrador::PonPasoFuente(PasoFuente paso) {
    LienzoMedidor::PonPasoFuente(paso);
    Anota(Tipo::PasoFuente, 0, 0, static_cast<int>(paso));
}

// Only what can reach the sheet is kept and measured: every character but a
// few control characters is at least a pixel wide, so a line holds fewer than
// the page's width in characters. A longer text is kept for eight lines (more
// than a cut text's note shows) and counts as wider than the page.
void LienzoBorrador::EscribeTexto(int x, int y, const std::string& texto) {
    const std::size_t renglon = static_cast<std::size_t>(std::max(AnchoPagina(), 0)) + 16;
    const std::string_view visible = PrefijoCaracteres(texto, renglon);
    int ancho = AnchoTexto(std::string(visible));
    if (visible.size() < texto.size()) ancho = std::max(ancho, AnchoPagina() + 1);
    operaciones_.push_back(
        {Tipo::Texto, x, y, ancho, std::abs(AltoFuente()), std::string(PrefijoCaracteres(texto, 8 * renglon))});
}

void LienzoBorrador::MueveA(int x, int y) { Anota(Tipo::MueveA, x, y, 0); }

void LienzoBorrador::LineaA(int x, int y) { Anota(Tipo::LineaA, x, y, 0); }

void LienzoBorrador::PonEstiloLinea(EstiloLinea estilo) { Anota(Tipo::EstiloLinea, 0, 0, static_cast<int>(estilo)); }

void LienzoBorrador::PonGrosorLinea(int pixeles) { Anota(Tipo::GrosorLinea, 0, 0, pixeles); }

void LienzoBorrador::Marca(int x, int y, int radio) { Anota(Tipo::Marca, x, y, radio); }

namespace {

void Dibuja(Lienzo& l, const OperacionLienzo& o) {
    switch (o.tipo) {
    case Tipo::Resolucion:
        l.PonResolucion(o.valor);
        break;
    case Tipo::Comienza:
        l.ComienzaDocumento();
        break;
    case Tipo::Termina:
        l.TerminaDocumento();
        break;
    case Tipo::Aborta:
        l.AbortaDocumento();
        break;
    case Tipo::NombreFuente:
        l.PonNombreFuente(o.texto);
        break;
    case Tipo::TamanoFuente:
        l.PonTamanoFuente(o.valor);
        break;
    case Tipo::PasoFuente:
        l.PonPasoFuente(static_cast<PasoFuente>(o.valor));
        break;
    case Tipo::Texto:
        l.EscribeTexto(o.x, o.y, o.texto);
        break;
    case Tipo::MueveA:
        l.MueveA(o.x, o.y);
        break;
    case Tipo::LineaA:
        l.LineaA(o.x, o.y);
        break;
    case Tipo::EstiloLinea:
        l.PonEstiloLinea(static_cast<EstiloLinea>(o.valor));
        break;
    case Tipo::GrosorLinea:
        l.PonGrosorLinea(o.valor);
        break;
    case Tipo::Marca:
        l.Marca(o.x, o.y, o.valor);
        break;
    }
}

}  // namespace

void DibujaOperaciones(Lienzo& lienzo, const std::vector<OperacionLienzo>& operaciones) {
    try {
        for (const OperacionLienzo& o : operaciones)
            Dibuja(lienzo, o);
    } catch (...) {
        lienzo.AbortaDocumento();
        throw;
    }
}
