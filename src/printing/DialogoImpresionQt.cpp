#include "printing/DialogoImpresionQt.h"

#include "base/Comandos.h"
#include "base/ImpresionSistema.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

inline constexpr const char* kSinImpresora =
    "No hay ninguna impresora instalada.\n\n¿Desea guardar la página como un archivo PDF?";

// The page as a PDF file chosen by the user, proposed in Documents under the
// job's name; false when the user declines or cancels.
bool EligePdf(QPrinter& impresora, QWidget* padre) {
    const auto respuesta = QMessageBox::question(padre, QString::fromUtf8(kTituloAplicacion),
                                                 QString::fromUtf8(kSinImpresora),
                                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (respuesta != QMessageBox::Yes) return false;
    const QString nombre = QFileInfo(impresora.docName()).completeBaseName();
    const QString propuesto =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath((nombre.isEmpty() ? QStringLiteral("pagina") : nombre) + QStringLiteral(".pdf"));
    const QString ruta = QFileDialog::getSaveFileName(padre, QStringLiteral("Guardar como PDF"), propuesto,
                                                      QStringLiteral("PDF (*.pdf)"));
    if (ruta.isEmpty()) return false;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    return true;
}

}  // namespace

bool DialogoImpresionQt::Ejecuta(QPrinter& impresora, QWidget* padre) {
    if (!DialogoImpresionOfreceArchivo() && QPrinterInfo::availablePrinterNames().isEmpty())
        return EligePdf(impresora, padre);
    // A page saved as PDF earlier goes to the printer this time.
    if (impresora.outputFormat() == QPrinter::PdfFormat && !impresora.outputFileName().isEmpty() &&
        !DialogoImpresionOfreceArchivo()) {
        impresora.setOutputFileName(QString());
        impresora.setOutputFormat(QPrinter::NativeFormat);
    }
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialogo.exec() == QDialog::Accepted;
}
