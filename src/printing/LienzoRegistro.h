#pragma once
// A canvas that prints nothing and keeps what a page draws: its texts with
// their positions and font size, its lines, and how many jobs were begun and
// ended. The qualification draws the pages on it to check that every text is
// in its place. Text widths follow a fixed rule (half the font height per
// character), so a page drawn on it always lays out the same way.
#include "printing/LienzoTrabajo.h"

#include <string>
#include <vector>

struct TextoRegistrado {
    int x = 0;
    int y = 0;
    int tamano = 0;  // font size in points
    std::string texto;
    int pagina = 1;  // of the job, from 1
};

struct LineaRegistrada {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class LienzoRegistro : public LienzoTrabajo {
public:
    // A printable area of `anchoPulgadas` by `altoPulgadas` inches (a letter
    // sheet less a quarter-inch border) at the resolution the page asks for.
    explicit LienzoRegistro(double anchoPulgadas = 8.0, double altoPulgadas = 10.5)
        : anchoPulgadas_(anchoPulgadas), altoPulgadas_(altoPulgadas) {}

    void AbortaDocumento() override;
    int AltoPagina() const override;
    int AltoFuente() const override;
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
    // The pages of the last job begun.
    int Paginas() const { return pagina_; }

protected:
    int Ppp() const override { return ppp_; }
    int AnchoImpreso() const override;
    void AplicaResolucion(int puntosPorPulgada) override { ppp_ = puntosPorPulgada; }
    // Counts the job and forgets the last one's texts and lines.
    void PreparaTrabajo() override;
    void EntregaPagina() override { ++terminados_; }
    void PasaPagina() override { ++pagina_; }

private:
    double anchoPulgadas_;
    double altoPulgadas_;
    int ppp_ = 300;
    int comenzados_ = 0;
    int terminados_ = 0;
    int abortados_ = 0;
    int pagina_ = 1;
    int x_ = 0, y_ = 0;
    std::vector<TextoRegistrado> textos_;
    std::vector<LineaRegistrada> lineas_;
};
