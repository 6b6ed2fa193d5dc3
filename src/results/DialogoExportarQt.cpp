#include "results/DialogoExportarQt.h"

#include <QFileDialog>

std::optional<QString> DialogoExportarQt::Guardar(QWidget* padre, const QString& titulo,
                                                  const QString& filtro, const QString& extension) {
    QFileDialog dialogo(padre, titulo, QString(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(extension);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    return dialogo.selectedFiles().front();
}
