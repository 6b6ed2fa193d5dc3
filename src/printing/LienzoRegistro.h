#pragma once
// A canvas that prints nothing and keeps what a page draws: its texts with
// their positions and font size, its lines, and how many jobs were begun and
// ended. The qualification draws the pages on it to check that every text is
// in its place. Text widths follow a fixed rule (half the font height per
// character), so a page drawn on it always lays out the same way.
#include "printing/Lienzo.h"

#include <string>
#include <vector>

struct TextoRegistrado {
    int x = 0;
    int y = 0;
    int tamano = 0;  // font size in points
    std::string texto;
};

struct LineaRegistrada {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class LienzoRegistro : public Lienzo {
public:
    // A printable area of `anchoPulgadas` by `altoPulgadas` inches (a letter
    // sheet less a quarter-inch border) at the resolution the page asks for.
    explicit LienzoRegistro(double anchoPulgadas = 8.0, double altoPulgadas = 10.5)
        : anchoPulgadas_(anchoPulgadas), altoPulgadas_(altoPulgadas) {}

    void PonResolucion(int puntosPorPulgada) override;
    void ComienzaDocumento() override;
    void TerminaDocumento() override;
    void AbortaDocumento() override;
    bool Imprimiendo() const override { return imprimiendo_; }
    int AnchoPagina() const override;
    void PonAnchoPagina(int ancho) override;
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

    int Resolucion() const { return ppp_; }
    // The texts and lines of the last job begun.
    const std::vector<TextoRegistrado>& Textos() const { return textos_; }
    const std::vector<LineaRegistrada>& Lineas() const { return lineas_; }
    int TrabajosComenzados() const { return comenzados_; }
    int TrabajosTerminados() const { return terminados_; }
    int TrabajosAbortados() const { return abortados_; }

private:
    void ExigeTrabajo() const;

    double anchoPulgadas_;
    double altoPulgadas_;
    int ppp_ = 300;
    int puntos_ = 10;
    bool imprimiendo_ = false;
    int comenzados_ = 0;
    int terminados_ = 0;
    int abortados_ = 0;
    int x_ = 0, y_ = 0;
    int anchoPagina_ = 0;
    std::vector<TextoRegistrado> textos_;
    std::vector<LineaRegistrada> lineas_;
};
