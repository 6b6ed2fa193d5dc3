#include "base/VentanaHija.h"

#include <QCloseEvent>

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
