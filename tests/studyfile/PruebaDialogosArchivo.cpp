// The platform's open and save dialogs with their settings, answered while
// they are shown.
#include "studyfile/DialogosArchivo.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs `accion` on the file dialog once it is shown modally.
void AlMostrarse(std::function<void(QFileDialog*)> accion) {
    // The timer is armed before Guardar or Abrir is called, because those block in the dialog's
    // own event loop, and that loop is what makes the timer fire. It lives on the heap and holds
    // its own copy of `accion`, since this function has returned by then.
    auto* reloj = new QTimer;
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until a visible file dialog is the active modal window the tick does nothing, and the
        // next one tries again 10 ms later.
        if (!dialogo || !dialogo->isVisible()) return;
        // Stopped first, so that `accion` runs once even if it keeps the event loop going.
        // deleteLater, not delete, because this code runs inside the timer's own signal.
        reloj->stop();
        reloj->deleteLater();
        accion(dialogo);
    });
    reloj->start(10);
}

void Toca(const QString& ruta) {
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

// Each test arms AlMostrarse, makes the blocking call, and only then checks what the callback
// copied out of the dialog.
class PruebaDialogosArchivo : public QObject {
    Q_OBJECT

private slots:
    void guardarComo() {
        QTemporaryDir dir;
        QWidget dueno;
        DialogosArchivoQt dialogos(&dueno);
        QCOMPARE(dialogos.NombreGuardar(), QStringLiteral("Nuevo"));

        QString titulo, propuesto, sufijo;
        QStringList filtros;
        // These start at the opposite of what is expected, so a callback that never ran fails the
        // checks below.
        bool confirma = false;
        QFileDialog::AcceptMode modo = QFileDialog::AcceptOpen;
        QWidget* padre = nullptr;
        AlMostrarse([&](QFileDialog* d) {
            titulo = d->windowTitle();
            filtros = d->nameFilters();
            sufijo = d->defaultSuffix();
            confirma = !d->testOption(QFileDialog::DontConfirmOverwrite);
            modo = d->acceptMode();
            padre = d->parentWidget();
            // The proposed name is read from the line edit of Qt's own widget dialog, found by its
            // object name; the test relies on that child being there.
            propuesto = d->findChild<QLineEdit*>("fileNameEdit")->text();
            // A name without extension gets the default one.
            d->setDirectory(dir.path());
            d->selectFile("estudio");
            // QFileDialog declares accept() protected; called through QDialog, where it is public,
            // the virtual call still runs QFileDialog's version.
            static_cast<QDialog*>(d)->accept();
        });
        const std::optional<QString> elegido = dialogos.Guardar();
        QCOMPARE(titulo, QStringLiteral("Guardar como"));
        QCOMPARE(filtros, QStringList{"Corvel v.w. 3.0 (*.w06)"});
        QCOMPARE(sufijo, QStringLiteral("w06"));
        QVERIFY(confirma);
        QCOMPARE(modo, QFileDialog::AcceptSave);
        QCOMPARE(padre, &dueno);
        QCOMPARE(propuesto, QStringLiteral("Nuevo"));
        QVERIFY(elegido.has_value());
        QCOMPARE(*elegido, QDir(dir.path()).filePath("estudio.w06"));
        QCOMPARE(dialogos.NombreGuardar(), *elegido);

        // The next time it proposes the last name; a cancel keeps it.
        AlMostrarse([&](QFileDialog* d) {
            // Read before reject(); value(0) gives an empty string if nothing is selected, which
            // then fails the comparison instead of stopping the run.
            propuesto = d->selectedFiles().value(0);
            d->reject();
        });
        QVERIFY(!dialogos.Guardar().has_value());
        QCOMPARE(propuesto, *elegido);
        QCOMPARE(dialogos.NombreGuardar(), *elegido);
    }

    void abrir() {
        QTemporaryDir dir;
        Toca(dir.filePath("a.w06"));
        Toca(dir.filePath("b.txt"));
        QWidget dueno;
        DialogosArchivoQt dialogos(&dueno);

        QStringList filtros;
        QString sufijo;
        // Both modes start at values other than the expected ones, as in guardarComo.
        QFileDialog::FileMode modoArchivo = QFileDialog::AnyFile;
        QFileDialog::AcceptMode modo = QFileDialog::AcceptSave;
        AlMostrarse([&](QFileDialog* d) {
            filtros = d->nameFilters();
            sufijo = d->defaultSuffix();
            modoArchivo = d->fileMode();
            modo = d->acceptMode();
            d->setDirectory(dir.path());
            d->selectFile(dir.filePath("a.w06"));
            static_cast<QDialog*>(d)->accept();
        });
        const std::optional<QString> elegido = dialogos.Abrir();
        QCOMPARE(filtros, QStringList{"Corvel v.w. 3.0 (*.w06)"});
        QCOMPARE(sufijo, QStringLiteral("w06"));
        QCOMPARE(modoArchivo, QFileDialog::ExistingFile);  // the file must exist
        QCOMPARE(modo, QFileDialog::AcceptOpen);
        QVERIFY(elegido.has_value());
        QCOMPARE(*elegido, dir.filePath("a.w06"));

        // A second Abrir proposes the file chosen before, and its cancel comes back as an empty
        // optional.
        QString propuesto;
        AlMostrarse([&](QFileDialog* d) {
            propuesto = d->selectedFiles().value(0);
            d->reject();
        });
        QVERIFY(!dialogos.Abrir().has_value());
        QCOMPARE(propuesto, dir.filePath("a.w06"));
    }
};

QTEST_MAIN(PruebaDialogosArchivo)
#include "PruebaDialogosArchivo.moc"
