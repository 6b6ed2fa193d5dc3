#pragma once
// A canvas that measures a page before it is drawn: the fonts and their
// metrics go through to the canvas it measures for, which draws nothing and
// opens no job; the room the page asks for (Ocupa) is recorded.
#include "printing/Lienzo.h"

class LienzoMedidor : public Lienzo {
public:
    explicit LienzoMedidor(Lienzo& destino) : destino_(destino) {}

    // The right edge of the furthest text that asked for room, in device
    // pixels of the page (0 when none did).
    int Extension() const { return extension_; }

    void PonResolucion(int puntosPorPulgada) override { destino_.PonResolucion(puntosPorPulgada); }
    void ComienzaDocumento() override { imprimiendo_ = true; }
    void TerminaDocumento() override { imprimiendo_ = false; }
    void AbortaDocumento() override { imprimiendo_ = false; }
    bool Imprimiendo() const override { return imprimiendo_; }
    int AnchoPagina() const override { return destino_.AnchoPagina(); }
    int AltoPagina() const override { return destino_.AltoPagina(); }
    void PonAnchoPagina(int) override {}

    void PonNombreFuente(const std::string& nombre) override { destino_.PonNombreFuente(nombre); }
    void PonTamanoFuente(int puntos) override { destino_.PonTamanoFuente(puntos); }
    void PonPasoFuente(PasoFuente paso) override { destino_.PonPasoFuente(paso); }
    int AltoFuente() const override { return destino_.AltoFuente(); }
    int TamanoFuente() const override { return destino_.TamanoFuente(); }
    int AnchoTexto(const std::string& texto) const override { return destino_.AnchoTexto(texto); }

    void EscribeTexto(int, int, const std::string&) override {}
    void MueveA(int, int) override {}
    void LineaA(int, int) override {}
    void Marca(int, int, int) override {}
    void Ocupa(int derecha) override;

private:
    Lienzo& destino_;
    bool imprimiendo_ = false;
    int extension_ = 0;
};
