/*
 * Runs the open and save dialogs and keeps the last name accepted in each, so that the next one
 * starts from it. Cancelling returns nothing and leaves both names as they were.
 */
#include "studyfile/DialogosArchivo.h"

#include <QFileDialog>
#include <QFileInfo>

DialogosArchivoQt::DialogosArchivoQt(QWidget* dueno) : dueno_(dueno) {}

std::optional<QString> DialogosArchivoQt::Abrir() {
    QFileDialog dialogo(dueno_);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilter(QString::fromUtf8(kFiltroEstudio));
    dialogo.setDefaultSuffix(QString::fromUtf8(kExtensionEstudio));
    if (!nombreAbrir_.isEmpty()) {
        const QFileInfo ultimo(nombreAbrir_);
        // If the folder is gone, the dialog keeps its default one and still proposes the name.
        if (ultimo.dir().exists()) dialogo.setDirectory(ultimo.dir());
        dialogo.selectFile(ultimo.fileName());
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    nombreAbrir_ = dialogo.selectedFiles().constFirst();
    return nombreAbrir_;
}

std::optional<QString> DialogosArchivoQt::Guardar() {
    QFileDialog dialogo(dueno_, QString::fromUtf8(kTituloGuardarComo));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setNameFilter(QString::fromUtf8(kFiltroEstudio));
    dialogo.setDefaultSuffix(QString::fromUtf8(kExtensionEstudio));
    // A save dialog asks before replacing unless told otherwise.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, false);
    const QFileInfo propuesto(nombreGuardar_);
    // A bare name such as "Nuevo" has "." as its folder, which exists; without the isAbsolute test
    // the dialog would be sent to the process's working folder.
    if (propuesto.isAbsolute() && propuesto.dir().exists()) dialogo.setDirectory(propuesto.dir());
    dialogo.selectFile(propuesto.fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    nombreGuardar_ = dialogo.selectedFiles().constFirst();
    return nombreGuardar_;
}
