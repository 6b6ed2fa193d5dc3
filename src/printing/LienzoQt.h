#pragma once
// The canvas over a printer. The page is collected while the job is open and
// handed to the printer whole when the job ends, so that a page that cannot be
// finished never reaches the printer: abandoning the job drops it.
#include "printing/LienzoTrabajo.h"

#include <QFont>
#include <QPoint>
#include <QString>

#include <string>
#include <vector>

class QPainter;
class QPrinter;

// The installed face used for "ARIAL": Arial itself, or a face with Arial's
// metrics (Liberation Sans, Arimo), or the default sans-serif face.
QString FamiliaArial();

// The face drawn for a font name the pages ask for: FamiliaArial() for
// "ARIAL" (in any case), the name itself otherwise.
QString FamiliaDeNombre(const std::string& nombre);

class LienzoQt : public LienzoTrabajo {
public:
    explicit LienzoQt(QPrinter& impresora);

    void AbortaDocumento() override;
    int AltoPagina() const override;
    int AltoFuente() const override;
    int AnchoTexto(const std::string& texto) const override;
    void EscribeTexto(int x, int y, const std::string& texto) override;
    void MueveA(int x, int y) override;
    void LineaA(int x, int y) override;

    // Draws the page of the last job (open or ended) on `pintor`, whose device
    // has the printer's resolution.
    void DibujaPagina(QPainter& pintor) const;

    // The font as it is drawn: the face for the name, at the character
    // height in device pixels.
    QFont FuenteActual() const;

protected:
    int Ppp() const override;
    int AnchoImpreso() const override;
    void AplicaResolucion(int puntosPorPulgada) override;
    // Refuses a printer that is not valid; starts an empty page.
    void PreparaTrabajo() override;
    // Prints the pages.
    void EntregaPagina() override;
    void PasaPagina() override;

private:
    struct Trazo {
        bool texto;
        QFont fuente;
        QPoint a, b;  // text: top-left corner in a; line: from a to b
        QString cadena;
    };

    QString TextoVisible(int x, const std::string& texto) const;
    void DibujaTrazos(QPainter& pintor, const std::vector<Trazo>& trazos) const;

    QPrinter& impresora_;
    QPoint actual_;
    std::vector<Trazo> trazos_;                   // the page being drawn
    std::vector<std::vector<Trazo>> anteriores_;  // the job's pages before it
};
