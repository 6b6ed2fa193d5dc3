#pragma once
// A canvas that draws nothing and records every call, with its coordinates and
// texts. Text widths follow a simple rule (half the font height per character)
// so that centring and right alignment can be checked exactly.
#include "printing/Lienzo.h"

#include <optional>
#include <string>
#include <vector>

struct LlamadaLienzo {
    enum class Tipo {
        Resolucion,
        Comienza,
        Termina,
        Aborta,
        NombreFuente,
        TamanoFuente,
        PasoFuente,
        Texto,
        MueveA,
        LineaA,
        AnchoPagina,
        EstiloLinea,
        GrosorLinea,
        Marca  // valor: the style, the width, the radius
    };
    Tipo tipo;
    int x = 0;
    int y = 0;
    int valor = 0;      // resolution, size, pitch; for Texto the font size in force
    std::string texto;  // text, or font name
};

struct TextoGrabado {
    int x = 0;
    int y = 0;
    int tamano = 0;  // font size in points
    std::string texto;
};

struct LineaGrabada {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class LienzoGrabador : public Lienzo {
public:
    // A printer with a printable area of `anchoPulgadas` by `altoPulgadas`
    // inches (a letter sheet less a quarter-inch border unless given) at
    // whatever resolution it is given (300 dpi until then).
    explicit LienzoGrabador(double anchoPulgadas = 8.0, double altoPulgadas = 10.5)
        : anchoPulgadas_(anchoPulgadas), altoPulgadas_(altoPulgadas) {}

    // A printer that stays at this resolution whatever it is asked for.
    std::optional<int> resolucionFija;
    // A printable width in pixels that does not follow the resolution.
    std::optional<int> anchoFijo;
    // Makes the n-th text output (counting from 1 over the canvas's life)
    // throw, as a printer that fails in the middle of a page.
    int fallaEnTexto = 0;
    // Makes ComienzaDocumento throw.
    bool fallaAlComenzar = false;

    void PonResolucion(int puntosPorPulgada) override;
    void ComienzaDocumento() override;
    void TerminaDocumento() override;
    void AbortaDocumento() override;
    bool Imprimiendo() const override { return imprimiendo_; }
    int AnchoPagina() const override;
    void PonAnchoPagina(int ancho) override;
    // The printable width, whatever PonAnchoPagina set.
    int AnchoImpreso() const;
    // The printable height of the page drawn: scaled as the width is.
    int AltoPagina() const override;
    void PonNombreFuente(const std::string& nombre) override;
    void PonTamanoFuente(int puntos) override;
    void PonPasoFuente(PasoFuente paso) override;
    int AltoFuente() const override;
    int TamanoFuente() const override;
    int AnchoTexto(const std::string& texto) const override;
    void EscribeTexto(int x, int y, const std::string& texto) override;
    void MueveA(int x, int y) override;
    void LineaA(int x, int y) override;
    void PonEstiloLinea(EstiloLinea estilo) override;
    void PonGrosorLinea(int pixeles) override;
    void Marca(int x, int y, int radio) override;

    int Resolucion() const { return ppp_; }
    const std::vector<LlamadaLienzo>& Llamadas() const { return llamadas_; }
    // The texts and lines of the last job begun.
    std::vector<TextoGrabado> Textos() const;
    std::vector<LineaGrabada> Lineas() const;
    int TrabajosTerminados() const { return terminados_; }
    int TrabajosAbortados() const { return abortados_; }
    void Olvida() { llamadas_.clear(); }

private:
    void ExigeTrabajo() const;

    double anchoPulgadas_;
    double altoPulgadas_;
    int ppp_ = 300;
    int puntos_ = 10;
    std::string fuente_ = "System";
    bool imprimiendo_ = false;
    int textos_ = 0;
    int terminados_ = 0;
    int abortados_ = 0;
    int x_ = 0, y_ = 0;
    int anchoPagina_ = 0;
    std::vector<LlamadaLienzo> llamadas_;
};

// Number of characters (code points) of a UTF-8 text.
int CuentaCaracteres(const std::string& texto);
