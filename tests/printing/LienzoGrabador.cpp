/*
 * Stands in for a printer by appending each accepted call to one list, while keeping just enough
 * state to answer questions about resolution, page size and fonts. A job is opened by
 * ComienzaDocumento and closed by TerminaDocumento or AbortaDocumento; text, pen moves, lines and
 * marks throw outside one, while fonts and line styles can be set at any time. Textos and Lineas
 * read the list back from the start of the last job.
 */
#include "printing/LienzoGrabador.h"

#include "capture/ErrorEstabilidad.h"

#include <cmath>

using T = LlamadaLienzo::Tipo;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "Página" is 7 bytes long, but
// the second byte of "á" is skipped, which gives 6.
int CuentaCaracteres(const std::string& texto) {
    int n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void LienzoGrabador::ExigeTrabajo() const {
    if (!imprimiendo_) throw ErrorEstabilidad(kImpresoraSinTrabajo);
}

void LienzoGrabador::PonResolucion(int p) {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    // Records the resolution asked for, even when resolucionFija overrules it: asked for 600 with
    // 300 fixed, the list says 600 and ppp_ is 300.
    llamadas_.push_back({T::Resolucion, 0, 0, p, {}});
    ppp_ = resolucionFija ? *resolucionFija : p;
}

void LienzoGrabador::ComienzaDocumento() {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    // Both throws come before anything is recorded, so a failed start leaves the list as it was
    // and no job open.
    if (fallaAlComenzar) throw ErrorEstabilidad(kImpresoraNoValida);
    llamadas_.push_back({T::Comienza, 0, 0, 0, {}});
    imprimiendo_ = true;
}

void LienzoGrabador::TerminaDocumento() {
    ExigeTrabajo();
    llamadas_.push_back({T::Termina, 0, 0, 0, {}});
    imprimiendo_ = false;
    ++terminados_;
}

void LienzoGrabador::AbortaDocumento() {
    // Does nothing without a job, unlike TerminaDocumento, which throws.
    if (!imprimiendo_) return;
    llamadas_.push_back({T::Aborta, 0, 0, 0, {}});
    imprimiendo_ = false;
    ++abortados_;
}

int LienzoGrabador::AnchoImpreso() const {
    if (anchoFijo) return *anchoFijo;
    return static_cast<int>(std::lround(anchoPulgadas_ * ppp_));
}

int LienzoGrabador::AltoPagina() const {
    // The height grows in the same proportion as the page width that was set. At 300 dpi the
    // default area is 2400 by 3150 pixels; with a page width of 4800 the height becomes 3150 *
    // 4800 / 2400 = 6300.
    return static_cast<int>(
        std::lround(altoPulgadas_ * ppp_ * AnchoPagina() / static_cast<double>(AnchoImpreso())));
}

int LienzoGrabador::AnchoPagina() const { return anchoPagina_ > 0 ? anchoPagina_ : AnchoImpreso(); }

void LienzoGrabador::PonAnchoPagina(int ancho) {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    llamadas_.push_back({T::AnchoPagina, 0, 0, ancho, {}});
    // Zero or less is stored as 0, which AnchoPagina takes as "not set" and answers with the
    // printable width.
    anchoPagina_ = std::max(ancho, 0);
}

void LienzoGrabador::PonNombreFuente(const std::string& nombre) {
    llamadas_.push_back({T::NombreFuente, 0, 0, 0, nombre});
    fuente_ = nombre;
}

void LienzoGrabador::PonTamanoFuente(int puntos) {
    llamadas_.push_back({T::TamanoFuente, 0, 0, puntos, {}});
    puntos_ = puntos;
}

void LienzoGrabador::PonPasoFuente(PasoFuente paso) {
    llamadas_.push_back({T::PasoFuente, 0, 0, static_cast<int>(paso), {}});
}

// As a requested character height is: negative.
int LienzoGrabador::AltoFuente() const { return -AltoFuenteEnPixeles(puntos_, ppp_); }

int LienzoGrabador::TamanoFuente() const { return TamanoDesdeAlto(AltoFuente(), ppp_); }

int LienzoGrabador::AnchoTexto(const std::string& texto) const {
    // Multiplies before halving, so a half pixel is lost at most once for the whole text: 3
    // characters at 25 pixels give 75 / 2 = 37, not 36.
    return CuentaCaracteres(texto) * AltoFuenteEnPixeles(puntos_, ppp_) / 2;
}

void LienzoGrabador::EscribeTexto(int x, int y, const std::string& texto) {
    ExigeTrabajo();
    // Counts texts only while fallaEnTexto is set. With 3, two texts are recorded, the third
    // throws unrecorded with the job still open, and a fourth would go through.
    if (fallaEnTexto > 0 && ++textos_ == fallaEnTexto) throw ErrorEstabilidad("I/O error 28");
    llamadas_.push_back({T::Texto, x, y, puntos_, texto});
}

void LienzoGrabador::MueveA(int x, int y) {
    ExigeTrabajo();
    llamadas_.push_back({T::MueveA, x, y, 0, {}});
    x_ = x;
    y_ = y;
}

void LienzoGrabador::LineaA(int x, int y) {
    ExigeTrabajo();
    llamadas_.push_back({T::LineaA, x, y, 0, {}});
    x_ = x;
    y_ = y;
}

namespace {
// Searches backwards for the last job begun. With no job in the list it returns 0, so the readers
// go through the whole list.
std::size_t InicioUltimoTrabajo(const std::vector<LlamadaLienzo>& ll) {
    for (std::size_t i = ll.size(); i > 0; --i)
        if (ll[i - 1].tipo == T::Comienza) return i - 1;
    return 0;
}
}  // namespace

std::vector<TextoGrabado> LienzoGrabador::Textos() const {
    std::vector<TextoGrabado> r;
    for (std::size_t i = InicioUltimoTrabajo(llamadas_); i < llamadas_.size(); ++i) {
        const auto& c = llamadas_[i];
        if (c.tipo == T::Texto) r.push_back({c.x, c.y, c.valor, c.texto});
    }
    return r;
}

// Follows the pen through the job: each line starts where the last move or line ended. A move to
// (10, 10) and lines to (50, 10) and (50, 40) give two segments, the second from (50, 10).
std::vector<LineaGrabada> LienzoGrabador::Lineas() const {
    std::vector<LineaGrabada> r;
    int x = 0, y = 0;
    for (std::size_t i = InicioUltimoTrabajo(llamadas_); i < llamadas_.size(); ++i) {
        const auto& c = llamadas_[i];
        if (c.tipo == T::MueveA) {
            x = c.x;
            y = c.y;
        } else if (c.tipo == T::LineaA) {
            r.push_back({x, y, c.x, c.y});
            x = c.x;
            y = c.y;
        }
    }
    return r;
}

void LienzoGrabador::PonEstiloLinea(EstiloLinea estilo) {
    llamadas_.push_back({LlamadaLienzo::Tipo::EstiloLinea, 0, 0, static_cast<int>(estilo), {}});
}

void LienzoGrabador::PonGrosorLinea(int pixeles) {
    llamadas_.push_back({LlamadaLienzo::Tipo::GrosorLinea, 0, 0, pixeles, {}});
}

// Needs an open job but leaves the pen where it was, so it does not alter the segments that Lineas
// rebuilds.
void LienzoGrabador::Marca(int x, int y, int radio) {
    ExigeTrabajo();
    llamadas_.push_back({LlamadaLienzo::Tipo::Marca, x, y, radio, {}});
}
