// The platform's open and save dialogs with their settings, answered while
// they are shown.
#include "capture/DialogosArchivo.h"
#include "studyfile/DialogosArchivoQt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs `accion` on the file dialog once it is shown modally and its own event
// loop runs. Showing the dialog may already deliver timer events before that
// loop starts; closing it then would leave exec() waiting on a hidden dialog.
void AlMostrarse(std::function<void(QFileDialog*)> accion) {
    auto* reloj = new QTimer;
    QObject::connect(reloj, &QTimer::timeout, [reloj, accion] {
        auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogo || !dialogo->isVisible() || QThread::currentThread()->loopLevel() < 1) return;
        reloj->stop();
        reloj->deleteLater();
        accion(dialogo);
    });
    reloj->start(10);
}

// Selects `nombre` and accepts the dialog once the selection lies in
// `carpeta`. The dialog reads folders in the background, and a name selected
// in a folder not read yet can be dropped, so the name is selected again until
// it holds. Rejects the dialog if it never does, so that a test fails instead
// of waiting for ever.
void SeleccionaYAcepta(QFileDialog* d, const QString& carpeta, const QString& nombre) {
    d->setDirectory(carpeta);
    d->selectFile(nombre);
    auto* reloj = new QTimer(d);
    auto* plazo = new QElapsedTimer;
    plazo->start();
    QObject::connect(reloj, &QTimer::timeout, d, [d, reloj, plazo, carpeta, nombre] {
        const QString elegido = d->selectedFiles().value(0);
        const bool listo = QFileInfo(elegido).absolutePath() == QDir(carpeta).absolutePath();
        if (!listo && plazo->elapsed() < 10000) {
            d->selectFile(nombre);
            return;
        }
        reloj->stop();
        delete plazo;
        if (listo)
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, with its checks
        else
            d->reject();
    });
    reloj->start(10);
}

}  // namespace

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
            propuesto = d->findChild<QLineEdit*>("fileNameEdit")->text();
            // A name without extension gets the default one.
            SeleccionaYAcepta(d, dir.path(), "estudio");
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
            propuesto = d->selectedFiles().value(0);
            d->reject();
        });
        QVERIFY(!dialogos.Guardar().has_value());
        QCOMPARE(propuesto, *elegido);
        QCOMPARE(dialogos.NombreGuardar(), *elegido);
    }

    // Neither dialog starts in the working folder (the program's own folder
    // when Windows' Explorer starts it): first in Documents, then where the
    // user last chose a file.
    void carpetaInicial() {
        QTemporaryDir hogar, trabajo, elegida;
        // (without a user-dirs.dirs in the private settings folder, Documents
        // is the home folder's "Documents")
        QVERIFY(QDir(hogar.path()).mkpath("Documents"));
        const QString documentos = QDir(hogar.path()).filePath("Documents");
        const QByteArray hogarAntes = qgetenv("HOME");
        qputenv("HOME", hogar.path().toUtf8());
        const QString antes = QDir::currentPath();
        QDir::setCurrent(trabajo.path());
        QWidget dueno;
        DialogosArchivoQt dialogos(&dueno);
        QString alAbrir, alGuardar;
        AlMostrarse([&](QFileDialog* d) {
            alAbrir = QDir(d->directory()).absolutePath();
            d->reject();
        });
        QVERIFY(!dialogos.Abrir().has_value());
        AlMostrarse([&](QFileDialog* d) {
            alGuardar = QDir(d->directory()).absolutePath();
            SeleccionaYAcepta(d, elegida.path(), "estudio");
        });
        QVERIFY(dialogos.Guardar().has_value());
        QString despues;
        AlMostrarse([&](QFileDialog* d) {
            despues = QDir(d->directory()).absolutePath();
            d->reject();
        });
        QVERIFY(!dialogos.Abrir().has_value());
        QDir::setCurrent(antes);
        qputenv("HOME", hogarAntes);
        QCOMPARE(alAbrir, QDir(documentos).absolutePath());
        QCOMPARE(alGuardar, QDir(documentos).absolutePath());
        QCOMPARE(despues, QDir(elegida.path()).absolutePath());
    }

    void abrir() {
        QWidget dueno;
        DialogosArchivoQt dialogos(&dueno);

        QStringList filtros;
        QString sufijo;
        QFileDialog::FileMode modoArchivo = QFileDialog::AnyFile;
        QFileDialog::AcceptMode modo = QFileDialog::AcceptSave;
        QWidget* padre = nullptr;
        AlMostrarse([&](QFileDialog* d) {
            filtros = d->nameFilters();
            sufijo = d->defaultSuffix();
            modoArchivo = d->fileMode();
            modo = d->acceptMode();
            padre = d->parentWidget();
            d->reject();
        });
        // A cancelled dialog gives no file.
        QVERIFY(!dialogos.Abrir().has_value());
        QCOMPARE(filtros, QStringList{"Corvel v.w. 3.0 (*.w06)"});
        QCOMPARE(sufijo, QStringLiteral("w06"));
        QCOMPARE(modoArchivo, QFileDialog::ExistingFile);  // the file must exist
        QCOMPARE(modo, QFileDialog::AcceptOpen);
        QCOMPARE(padre, &dueno);
    }
};

QTEST_MAIN(PruebaDialogosArchivo)
#include "DialogosArchivoQtTest.moc"
