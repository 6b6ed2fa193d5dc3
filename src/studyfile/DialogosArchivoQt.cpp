/*
 * Runs the open and save dialogs, each starting from the last name it accepted or, failing that,
 * from a folder both share. Accepting in either one updates its own name and the shared folder;
 * cancelling returns nothing and changes no state.
 */
#include "studyfile/DialogosArchivoQt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

DialogosArchivoQt::DialogosArchivoQt(QWidget* dueno) : dueno_(dueno) {}

QString DialogosArchivoQt::CarpetaInicial() const {
    // Tried in order: the folder last chosen, Documents, the home folder. Existence is tested on
    // each call because a folder may have been removed or a drive unplugged since.
    if (!ultimaCarpeta_.isEmpty() && QDir(ultimaCarpeta_).exists()) return ultimaCarpeta_;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QDir(documentos).exists()) return documentos;
    return QDir::homePath();
}

std::optional<QString> DialogosArchivoQt::Abrir() {
    QFileDialog dialogo(dueno_);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setNameFilter(QString::fromUtf8(kFiltroEstudio));
    dialogo.setDefaultSuffix(QString::fromUtf8(kExtensionEstudio));
    // Set first as the fallback; the folder of the last opened file replaces it below when it
    // still exists.
    dialogo.setDirectory(CarpetaInicial());
    if (!nombreAbrir_.isEmpty()) {
        const QFileInfo ultimo(nombreAbrir_);
        if (ultimo.isAbsolute() && ultimo.dir().exists()) dialogo.setDirectory(ultimo.dir());
        dialogo.selectFile(ultimo.fileName());
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    nombreAbrir_ = dialogo.selectedFiles().constFirst();
    ultimaCarpeta_ = QFileInfo(nombreAbrir_).absolutePath();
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
    // A bare proposed name such as "Nuevo" is not absolute, so the dialog starts in
    // CarpetaInicial() and not in the process's working folder.
    dialogo.setDirectory(propuesto.isAbsolute() && propuesto.dir().exists() ? propuesto.absolutePath()
                                                                            : CarpetaInicial());
    dialogo.selectFile(propuesto.fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    nombreGuardar_ = dialogo.selectedFiles().constFirst();
    ultimaCarpeta_ = QFileInfo(nombreGuardar_).absolutePath();
    return nombreGuardar_;
}
