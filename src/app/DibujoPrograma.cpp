#include "app/DibujoPrograma.h"

#include "app/Presentacion.h"

#include <QPainter>
#include <QRectF>

DibujoPrograma::DibujoPrograma(QWidget* parent) : QWidget(parent) {}

void DibujoPrograma::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DibujaPresentacion(p, QRectF(rect()));
}
