#include "results/VistaGraficaAnalisis.h"

#include "printing/GraficaAnalisis.h"
#include "printing/LienzoPintor.h"
#include "results/VentanaAnalisis.h"

#include <QPainter>

VistaGraficaAnalisis::VistaGraficaAnalisis(const VentanaAnalisis& ventana, QWidget* padre)
    : QWidget(padre), ventana_(ventana) {
    setMinimumHeight(kAltoMinimoGrafica);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void VistaGraficaAnalisis::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    LienzoPintor lienzo(pintor, width());
    lienzo.ComienzaDocumento();
    lienzo.PonNombreFuente("ARIAL");
    lienzo.PonTamanoFuente(9);
    DibujaGrafica(lienzo, IntervalosGrafica(ventana_.Analisis()), ventana_.Margen(),
                  {8, 8, width() - 16, height() - 16}, ventana_.Separador());
    lienzo.TerminaDocumento();
}
