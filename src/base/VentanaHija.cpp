#include "base/VentanaHija.h"

#include <QCloseEvent>

TVentanaHija::TVentanaHija(QWidget* padre) : QMdiSubWindow(padre) { setAttribute(Qt::WA_DeleteOnClose); }

void TVentanaHija::closeEvent(QCloseEvent* evento) {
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
