#include "base/VentanaHija.h"

#include "base/AjusteVentana.h"

#include <QCloseEvent>
#include <QScrollArea>

VentanaHija::VentanaHija(QWidget* padre) : QMdiSubWindow(padre) { setAttribute(Qt::WA_DeleteOnClose); }

void VentanaHija::closeEvent(QCloseEvent* evento) {
    if (!cerrada_) {
        if (!ConsultaCierre()) {
            evento->ignore();
            return;
        }
        cerrada_ = true;
        emit Cerrando(this);
    }
    QMdiSubWindow::closeEvent(evento);
}

void VentanaHija::PonContenido(QWidget* contenido, bool ajustable) {
    auto* desplazable = new QScrollArea;
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(ajustable);
    desplazable->setWidget(contenido);
    setWidget(desplazable);
}

void VentanaHija::showEvent(QShowEvent* evento) {
    QMdiSubWindow::showEvent(evento);
    auto* desplazable = qobject_cast<QScrollArea*>(widget());
    if (colocada_ || parentWidget() == nullptr || desplazable == nullptr) return;
    colocada_ = true;
    // The frame around the contents, now that the title bar has its size.
    const QSize marco = size() - desplazable->size();
    const QSize minimo = desplazable->widget()->minimumSizeHint().expandedTo(desplazable->widget()->minimumSize());
    const QRect zona = parentWidget()->rect();
    const int anchoMinimo = std::min(minimo.width() + marco.width(), zona.width());
    const int altoMinimo = std::min(minimo.height() + marco.height(), zona.height());
    const Caja z{zona.x(), zona.y(), zona.width(), zona.height()};
    const Caja c = centrada_ ? CentraEnZona(width(), height(), anchoMinimo, altoMinimo, z)
                             : AjustaEnZona({x(), y(), width(), height()}, anchoMinimo, altoMinimo, z);
    setGeometry(c.x, c.y, c.ancho, c.alto);
}
