#pragma once
// The printer operations that the page layouts draw with. A job holds one page:
// ComienzaDocumento opens it, TerminaDocumento prints it, AbortaDocumento drops
// it. Positions and sizes are device pixels of the printable area.
#include <cstddef>
#include <string>
#include <string_view>

enum class PasoFuente { Predeterminado, Fijo, Variable };
enum class EstiloLinea { Continua, Discontinua };

// Texts of the errors a canvas raises (as ErrorEstabilidad).
inline constexpr const char* kImpresoraNoValida = "Printer selected is not valid";
inline constexpr const char* kImpresionEnCurso = "Printing in progress";
inline constexpr const char* kImpresoraSinTrabajo = "Printer is not currently printing";

class Lienzo {
public:
    virtual ~Lienzo() = default;

    // The resolution, in dots per inch, the page was drawn for. Set before the
    // job begins; a printer that cannot take it keeps its nearest resolution.
    virtual void PonResolucion(int puntosPorPulgada) = 0;

    virtual void ComienzaDocumento() = 0;
    virtual void TerminaDocumento() = 0;
    // Drops an open job without printing it; does nothing when none is open.
    virtual void AbortaDocumento() = 0;
    virtual bool Imprimiendo() const = 0;

    // The page width the layout draws on: the printable width, or the width
    // set by PonAnchoPagina.
    virtual int AnchoPagina() const = 0;
    // Draws the jobs that follow as on a page `ancho` pixels wide, scaled down
    // uniformly (positions, texts and all) to the printable width; 0 draws at
    // the printable width again. Set while no job is open.
    virtual void PonAnchoPagina(int ancho) = 0;
    // The printable height in the pixels of the page drawn (scaled as the
    // width is); 0 for a canvas with no bottom (a chart on the screen).
    virtual int AltoPagina() const { return 0; }

    virtual void PonNombreFuente(const std::string& nombre) = 0;
    virtual void PonTamanoFuente(int puntos) = 0;
    virtual void PonPasoFuente(PasoFuente paso) = 0;
    // Character height of the current font in device pixels (may be negative,
    // as a requested character height is; callers take its absolute value).
    virtual int AltoFuente() const = 0;
    // The size in points read back from the font.
    virtual int TamanoFuente() const = 0;

    virtual int AnchoTexto(const std::string& texto) const = 0;
    // Draws the text with the top-left corner of its cell at (x, y).
    virtual void EscribeTexto(int x, int y, const std::string& texto) = 0;
    virtual void MueveA(int x, int y) = 0;
    virtual void LineaA(int x, int y) = 0;

    // What a chart needs besides texts and lines. The page layouts never use
    // them; a canvas that does not override them draws every line solid and one
    // pixel wide, and a marker as a small cross.
    virtual void PonEstiloLinea(EstiloLinea /*estilo*/) {}
    virtual void PonGrosorLinea(int /*pixeles*/) {}
    // A filled round marker of radius `radio` centred on (x, y).
    virtual void Marca(int x, int y, int radio) {
        MueveA(x - radio, y);
        LineaA(x + radio, y);
        MueveA(x, y - radio);
        LineaA(x, y + radio);
    }

    // The page needs room up to x = `derecha` (device pixels of the page) for
    // a text it placed: a measuring canvas records it, a drawing one ignores it.
    virtual void Ocupa(int /*derecha*/) {}

    // Ends the page of the open job and begins the next one, where the canvas
    // has pages (a printer, a PDF file): true. A canvas of one page (a screen,
    // an image) has no next one: false, and the drawing goes on where it is.
    virtual bool NuevaPagina() { return false; }
};

// Height in device pixels of a font of `puntos` points at `ppp` dots per inch,
// and the size in points read back from such a height (both rounded).
int AltoFuenteEnPixeles(int puntos, int ppp);
int TamanoDesdeAlto(int alto, int ppp);

// The first `n` characters (code points) of a UTF-8 text, or all of it.
std::string_view PrefijoCaracteres(std::string_view texto, std::size_t n);
