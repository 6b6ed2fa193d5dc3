#pragma once
// What a canvas that collects its page keeps as a printer does: one job at a
// time, the resolution and the page width set only while no job is open, and
// the font asked for. The canvas built on it gives its device's resolution and
// printable width, readies the job and hands on the page when the job ends.
#include "printing/Lienzo.h"

#include <string>

class LienzoTrabajo : public Lienzo {
public:
    void PonResolucion(int puntosPorPulgada) override;
    void ComienzaDocumento() override;
    void TerminaDocumento() override;
    bool Imprimiendo() const override { return imprimiendo_; }
    int AnchoPagina() const override;
    void PonAnchoPagina(int ancho) override;
    void PonNombreFuente(const std::string& nombre) override { nombreFuente_ = nombre; }
    void PonTamanoFuente(int puntos) override { puntos_ = puntos; }
    void PonPasoFuente(PasoFuente paso) override { paso_ = paso; }
    int TamanoFuente() const override;
    bool NuevaPagina() override;

protected:
    // The device's resolution in dots per inch, and its printable width in
    // device pixels.
    virtual int Ppp() const = 0;
    virtual int AnchoImpreso() const = 0;
    // Sets the resolution on the device; no job is open.
    virtual void AplicaResolucion(int puntosPorPulgada) = 0;
    // Readies the job about to begin (a failure leaves it unbegun).
    virtual void PreparaTrabajo() = 0;
    // Hands on the page of the job that has just ended.
    virtual void EntregaPagina() = 0;
    // Puts the page drawn so far aside and begins an empty one (the job open).
    virtual void PasaPagina() = 0;

    // Throws kImpresoraSinTrabajo when no job is open.
    void ExigeTrabajo() const;
    // Ends the open job without handing on its page.
    void CierraTrabajo() { imprimiendo_ = false; }

    const std::string& NombreFuente() const { return nombreFuente_; }
    int Puntos() const { return puntos_; }
    PasoFuente Paso() const { return paso_; }

private:
    void ExigeSinTrabajo() const;

    bool imprimiendo_ = false;
    int anchoPagina_ = 0;
    std::string nombreFuente_ = "Arial";
    int puntos_ = 10;
    PasoFuente paso_ = PasoFuente::Predeterminado;
};
