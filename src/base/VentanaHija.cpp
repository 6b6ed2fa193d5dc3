#include "base/VentanaHija.h"

#include <QCloseEvent>

VentanaHija::VentanaHija(QWidget* padre) : QMdiSubWindow(padre) { setAttribute(Qt::WA_DeleteOnClose); }

void VentanaHija::closeEvent(QCloseEvent* evento) {
    if (!cerrada_) {
        cerrada_ = true;
        ConsultaCierre();
        emit Cerrando(this);
    }
    QMdiSubWindow::closeEvent(evento);
}
