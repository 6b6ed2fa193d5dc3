#include "base/VentanaHija.h"

#include <QCloseEvent>

TVentanaHija::TVentanaHija(QWidget* padre) : QMdiSubWindow(padre) { setAttribute(Qt::WA_DeleteOnClose); }

void TVentanaHija::closeEvent(QCloseEvent* evento) {
    if (!cerrada_) {
        cerrada_ = true;
        ConsultaCierre();
        emit Cerrando(this);
    }
    QMdiSubWindow::closeEvent(evento);
}
