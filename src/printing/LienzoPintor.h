#pragma once
// The canvas over any paint device: a widget on the screen, an image, a
// printer or a PDF file. The job opens a painter on the device and closes it;
// on a printer that begins and ends the printed page.
#include "printing/Lienzo.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QString>

class QPaintDevice;

class LienzoPintor : public Lienzo {
public:
    // `ancho` is the width the drawing may use, in device pixels.
    LienzoPintor(QPaintDevice& dispositivo, int ancho);
    // Draws through a painter that is already active (a widget's paint event):
    // ComienzaDocumento and TerminaDocumento then only mark the job.
    LienzoPintor(QPainter& pintor, int ancho);

    void PonResolucion(int) override {}
    void ComienzaDocumento() override;
    void TerminaDocumento() override;
    void AbortaDocumento() override;
    bool Imprimiendo() const override { return imprimiendo_; }
    int AnchoPagina() const override { return ancho_; }
    // The width the drawing may use from now on.
    void PonAnchoPagina(int ancho) override { ancho_ = ancho; }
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

private:
    int Ppp() const;
    QFont Fuente() const;
    void ExigeTrabajo() const;
    void AplicaPluma();

    QPaintDevice* dispositivo_;
    QPainter propio_;
    QPainter* pintor_;
    bool prestado_;
    int ancho_;
    QString familia_;
    int puntos_ = 10;
    bool imprimiendo_ = false;
    QPoint actual_;
    EstiloLinea estilo_ = EstiloLinea::Continua;
    int grosor_ = 1;
};
