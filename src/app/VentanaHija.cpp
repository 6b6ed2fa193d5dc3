#include "app/VentanaHija.h"

#include <QCloseEvent>
#include <QMdiArea>

TVentanaHija::TVentanaHija(QWidget* padre) : QMdiSubWindow(padre) {
    setAttribute(Qt::WA_DeleteOnClose);
}

void TVentanaHija::closeEvent(QCloseEvent* evento) {
    if (cerrada_) {
        QMdiSubWindow::closeEvent(evento);
        return;
    }
    ConsultaCierre();
    // The count still includes this window while it closes.
    const QMdiArea* area = mdiArea();
    const bool ultima = area == nullptr || area->subWindowList().size() <= 1;
    QMdiSubWindow::closeEvent(evento);
    if (!evento->isAccepted()) return;
    cerrada_ = true;
    emit Cerrando(this, ultima);
}
