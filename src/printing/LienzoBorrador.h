#pragma once
// The canvas a page is drafted on before it is drawn. It measures as
// LienzoMedidor does (fonts and metrics go through to the canvas it drafts
// for, nothing is drawn there and no job opens) and keeps, in order, every
// call that would draw the page, each text with its width and height in the
// font of the moment; the page is then adjusted and drawn from the draft.
#include "printing/LienzoMedidor.h"

#include <string>
#include <utility>
#include <vector>

struct OperacionLienzo {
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
        EstiloLinea,
        GrosorLinea,
        Marca
    };
    Tipo tipo = Tipo::Texto;
    int x = 0;
    int y = 0;
    // Resolution, font size, pitch, line style, line width or marker radius;
    // for a text its width in device pixels.
    int valor = 0;
    int alto = 0;       // for a text: the character height of its font
    std::string texto;  // text, or font name
};

class LienzoBorrador : public LienzoMedidor {
public:
    explicit LienzoBorrador(Lienzo& destino) : LienzoMedidor(destino) {}

    const std::vector<OperacionLienzo>& Operaciones() const { return operaciones_; }
    // The draft, handed over (the canvas keeps none).
    std::vector<OperacionLienzo> TomaOperaciones() { return std::move(operaciones_); }

    void PonResolucion(int puntosPorPulgada) override;
    void ComienzaDocumento() override;
    void TerminaDocumento() override;
    void AbortaDocumento() override;
    void PonNombreFuente(const std::string& nombre) override;
    void PonTamanoFuente(int puntos) override;
    void PonPasoFuente(PasoFuente paso) override;
    void EscribeTexto(int x, int y, const std::string& texto) override;
    void MueveA(int x, int y) override;
    void LineaA(int x, int y) override;
    void PonEstiloLinea(EstiloLinea estilo) override;
    void PonGrosorLinea(int pixeles) override;
    void Marca(int x, int y, int radio) override;

private:
    void Anota(OperacionLienzo::Tipo tipo, int x, int y, int valor, std::string texto = {});

    std::vector<OperacionLienzo> operaciones_;
};

// Draws the operations of a draft on `lienzo`, in order. When a call fails
// while the job is open, the job is dropped (never left open) and the error
// goes on to the caller.
void DibujaOperaciones(Lienzo& lienzo, const std::vector<OperacionLienzo>& operaciones);
