#include "printing/DialogoImpresion.h"

#include <QPrintDialog>

bool DialogoImpresionQt::Ejecuta(QPrinter& impresora, QWidget* padre) {
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialogo.exec() == QDialog::Accepted;
}
