// The help window, and F1 asking for the topic of the window or menu item.
#include "Capturas.h"
#include "VisorAyudaFalso.h"
#include "app/AyudaContextual.h"
#include "app/TeclaAyuda.h"
#include "app/LecturaConfiguracion.h"
#include "app/VentanaAcercaDe.h"
#include "app/VentanaAyuda.h"
#include "app/VisorAyudaVentana.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

// Lets a request travel as a column of the test table: addColumn and QFETCH need the type
// registered. It must stand outside any namespace and before its first use.
Q_DECLARE_METATYPE(SolicitudAyuda)

class PruebaVentanaAyuda : public QObject {
    Q_OBJECT

    QString carpeta_ = ConfiguracionPredeterminada().carpetaAyuda;

private slots:
    // A request holds a command, a topic number and a search key. The number decides the page only
    // for kAyudaTema; the last row shows that a topic without a page, 99, falls back to the
    // contents instead of failing.
    void cadaSolicitudAbreSuPagina_data() {
        QTest::addColumn<SolicitudAyuda>("solicitud");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("contenido") << SolicitudAyuda{kAyudaContenido, 0, {}} << "contenido.html";
        QTest::newRow("buscar") << SolicitudAyuda{kAyudaBuscaClave, 0, {}} << "indice.html";
        QTest::newRow("como usar") << SolicitudAyuda{kAyudaComoUsar, 0, {}} << "como_usar.html";
        QTest::newRow("ventana de estudio") << SolicitudAyuda{kAyudaTema, 2, {}} << "ventana_estudio.html";
        QTest::newRow("resultados") << SolicitudAyuda{kAyudaTema, 11, {}} << "resultados.html";
        QTest::newRow("acerca") << SolicitudAyuda{kAyudaTema, 33, {}} << "acerca.html";
        QTest::newRow("guardar") << SolicitudAyuda{kAyudaTema, 5, {}} << "guardar.html";
        QTest::newRow("sin tema") << SolicitudAyuda{kAyudaTema, 99, {}} << "contenido.html";
    }

    void cadaSolicitudAbreSuPagina() {
        QFETCH(SolicitudAyuda, solicitud);
        QFETCH(QString, pagina);
        VentanaAyuda v(carpeta_);
        v.Muestra(solicitud);
        // Muestra opens the window by itself; the test never calls show().
        QVERIFY(v.isVisible());
        QCOMPARE(v.PaginaActual(), pagina);
        // A page that failed to load could still have the right name, so the viewer must also hold
        // some visible text.
        QVERIFY(!v.visor->toPlainText().trimmed().isEmpty());
        QVERIFY2(v.windowTitle().startsWith("AYUDA6 - "), qPrintable(v.windowTitle()));
        QTest::qWait(50);
        // The row's name goes into the picture's name, so each request leaves a picture of its
        // own.
        GuardaCaptura(&v, QStringLiteral("ayuda-") + QTest::currentDataTag());
    }

    void indiceDePalabrasClave() {
        VentanaAyuda v(carpeta_);
        // The list of keys is already filled by the constructor, before any request arrives.
        QVERIFY(v.listaClaves->count() > 20);
        v.Muestra({kAyudaBuscaClave, 0, {}});
        QCOMPARE(v.campoClave->text(), QString());
        // A field can have the focus only in an active window, and some desktops do not activate a
        // test's window; in that case the check is let through.
        QVERIFY(v.campoClave->hasFocus() || !v.isActiveWindow());

        // Typing a partial key selects the first key that begins with it, accents aside.
        QTest::keyClicks(v.campoClave, "dunn");
        QVERIFY(v.listaClaves->currentItem());
        QVERIFY(v.listaClaves->currentItem()->text().startsWith("Dunnett"));
        // Return opens the page of the selected key, not a page named after the typed text: "dunn"
        // alone leads to the reading of results.
        QTest::keyClick(v.campoClave, Qt::Key_Return);
        QCOMPARE(v.PaginaActual(), QStringLiteral("lectura_resultados.html"));

        v.campoClave->clear();
        // Typed without its accent, and still found as "Cálculos".
        QTest::keyClicks(v.campoClave, "calculos");
        QVERIFY(v.listaClaves->currentItem());
        QVERIFY(v.listaClaves->currentItem()->text().startsWith(QStringLiteral("Cálculos")));

        v.campoClave->clear();
        QTest::keyClicks(v.campoClave, "zzz");
        // Text that matches no key must clear the selection, or Return would open the page of the
        // previous search.
        QVERIFY(!v.listaClaves->currentItem() || v.listaClaves->currentRow() < 0);
    }

    // A key sent with the request has the same effect as typing it: it fills the field and selects
    // the first key that begins with it.
    void buscarConClaveLaSelecciona() {
        VentanaAyuda v(carpeta_);
        v.Muestra({kAyudaBuscaClave, 0, "LIC"});
        QCOMPARE(v.campoClave->text(), QStringLiteral("LIC"));
        QVERIFY(v.listaClaves->currentItem());
        QVERIFY(v.listaClaves->currentItem()->text().startsWith("LIC"));
    }

    void atrasYAdelante() {
        VentanaAyuda v(carpeta_);
        v.Muestra({kAyudaContenido, 0, {}});
        // The first page shown has nothing before it, so going back is possible only after the
        // second request.
        QVERIFY(!v.botonAtras->isEnabled());
        v.Muestra({kAyudaTema, 11, {}});
        QVERIFY(v.botonAtras->isEnabled());
        QTest::mouseClick(v.botonAtras, Qt::LeftButton);
        // Going back does not drop the page just left: it becomes the next one forward, and the
        // button returns to it.
        QCOMPARE(v.PaginaActual(), QStringLiteral("contenido.html"));
        QVERIFY(v.botonAdelante->isEnabled());
        QTest::mouseClick(v.botonAdelante, Qt::LeftButton);
        QCOMPARE(v.PaginaActual(), QStringLiteral("resultados.html"));
    }

    void carpetaSinAyudaExplicaQueFalta() {
        // An existing but empty folder, deleted when the object goes out of scope.
        QTemporaryDir vacia;
        VentanaAyuda v(vacia.path());
        v.Muestra({kAyudaContenido, 0, {}});
        QVERIFY(v.isVisible());
        // With no page found the current page is empty, and the viewer explains which file was
        // looked for and where. The folder is shown with the separators of the platform, so the
        // test converts it in the same way.
        QCOMPARE(v.PaginaActual(), QString());
        QVERIFY(v.visor->toPlainText().contains("contenido.html"));
        QVERIFY(v.visor->toPlainText().contains(QDir::toNativeSeparators(vacia.path())));
        QCOMPARE(v.listaClaves->count(), 0);
    }

    void elVisorUsaUnaSolaVentana() {
        VisorAyudaVentana visor(carpeta_);
        // The window is created by the first request and not together with the viewer, so callers
        // must expect null until then.
        QVERIFY(!visor.Ventana());
        visor.Contenido();
        VentanaAyuda* primera = visor.Ventana();
        QVERIFY(primera && primera->isVisible());
        // Closing only hides the window. The next request must bring back the same object, which
        // is why the pointer stays usable.
        primera->close();
        visor.Tema(33);
        QCOMPARE(visor.Ventana(), primera);
        QVERIFY(primera->isVisible());
        QCOMPARE(primera->PaginaActual(), QStringLiteral("acerca.html"));
    }

    // F1 asks for the window's topic, goes no further, and leaves Ctrl+F1 to its shortcut.
    void f1EnUnaVentana() {
        // The fake viewer records the requests instead of opening a window, so the test can
        // compare exactly what was asked.
        VisorAyudaFalso visor;
        TeclaAyuda tecla(&visor);
        // Installed on the application, the filter sees each key before the widget it is meant
        // for.
        qApp->installEventFilter(&tecla);

        QWidget ventana;
        // The number is set on the window but the key goes to the field inside it, so the search
        // for a topic has to climb from the focused widget to its parents.
        PonNumeroAyuda(&ventana, 2);
        auto* campo = new QLineEdit(&ventana);
        // A rival shortcut on plain F1. It must stay silent, as the filter uses the key up before
        // the shortcut can fire.
        QAction f1Directa(QStringLiteral("contenido"), &ventana);
        f1Directa.setShortcut(Qt::Key_F1);
        QAction ctrlF1(QStringLiteral("buscar"), &ventana);
        ctrlF1.setShortcut(Qt::CTRL | Qt::Key_F1);
        ventana.addAction(&f1Directa);
        ventana.addAction(&ctrlF1);
        QSignalSpy f1Disparada(&f1Directa, &QAction::triggered);
        QSignalSpy ctrlF1Disparada(&ctrlF1, &QAction::triggered);
        ventana.show();
        // Focus and shortcuts work only in an active window; without this wait the keys could be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        campo->setFocus();

        QTest::keyClick(campo, Qt::Key_F1);
        QCOMPARE(visor.solicitudes, (std::vector<SolicitudAyuda>{{kAyudaTema, 2, {}}}));
        QCOMPARE(f1Disparada.count(), 0);
        QCOMPARE(campo->text(), QString());

        QTest::keyClick(campo, Qt::Key_F1, Qt::ControlModifier);
        QCOMPARE(ctrlF1Disparada.count(), 1);
        // Still the one request from before: Ctrl+F1 reached its own action and the filter added
        // nothing.
        QCOMPARE(visor.solicitudes.size(), size_t(1));

        // Without a help number: the contents.
        PonNumeroAyuda(&ventana, 0);
        // The number 0 stands for "none", so the request changes from a topic to the contents.
        QTest::keyClick(campo, Qt::Key_F1);
        QCOMPARE(visor.solicitudes.back(), (SolicitudAyuda{kAyudaContenido, 0, {}}));
        // Removed while the filter and its viewer still exist, so keys in later tests do not end
        // up here.
        qApp->removeEventFilter(&tecla);
    }

    void f1EnLaVentanaAcerca() {
        VisorAyudaFalso visor;
        TeclaAyuda tecla(&visor);
        qApp->installEventFilter(&tecla);
        VentanaAcercaDe a(ConfiguracionPredeterminada());
        a.show();
        QVERIFY(QTest::qWaitForWindowActive(&a));
        // The key goes to the button, and 33 comes from the window around it. F1 must not press
        // the button either: the window stays open.
        QTest::keyClick(a.BotonOk, Qt::Key_F1);
        QCOMPARE(visor.solicitudes, (std::vector<SolicitudAyuda>{{kAyudaTema, 33, {}}}));
        QVERIFY(a.isVisible());
        qApp->removeEventFilter(&tecla);
    }

    void f1ConUnaVentanaHijaActiva() {
        VisorAyudaFalso visor;
        TeclaAyuda tecla(&visor);
        qApp->installEventFilter(&tecla);
        QMainWindow principal;
        auto* area = new QMdiArea;
        principal.setCentralWidget(area);
        // No parent is given because the area takes ownership of the widget when it is added.
        auto* hija = new QWidget;
        PonNumeroAyuda(hija, 11);
        area->addSubWindow(hija)->show();
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));
        // Activated explicitly, so the result does not depend on which child the platform
        // activates when the window is shown.
        area->setActiveSubWindow(area->subWindowList().first());
        // The focus on the frame itself: the active child window decides.
        principal.setFocus();
        // The main window has no number of its own and holds no clue in its parents; 11 can come
        // only from the active child.
        QTest::keyClick(&principal, Qt::Key_F1);
        QCOMPARE(visor.solicitudes, (std::vector<SolicitudAyuda>{{kAyudaTema, 11, {}}}));
        qApp->removeEventFilter(&tecla);
    }

    void f1EnUnMenu() {
        VisorAyudaFalso visor;
        TeclaAyuda tecla(&visor);
        qApp->installEventFilter(&tecla);
        QMainWindow principal;
        QMenu* archivo = principal.menuBar()->addMenu(QStringLiteral("&Archivo"));
        // A menu carries its number on the action that opens it. Here Archivo has 1, Guardar 5 and
        // Imprimir 7, while Lasser has none, so each answer shows where the number was taken from.
        PonNumeroAyuda(archivo->menuAction(), 1);
        QAction* guardar = archivo->addAction(QStringLiteral("&Guardar"));
        PonNumeroAyuda(guardar, 5);
        QMenu* imprimir = archivo->addMenu(QStringLiteral("&Imprimir..."));
        PonNumeroAyuda(imprimir->menuAction(), 7);
        QAction* lasser = imprimir->addAction(QStringLiteral("Lasser"));
        principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&principal));

        // popup() returns at once, so the test can go on and send keys to the open menu.
        archivo->popup(principal.mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(archivo));
        // The highlighted item decides the topic: 5 from Guardar, not 1 from the menu around it.
        archivo->setActiveAction(guardar);
        QTest::keyClick(archivo, Qt::Key_F1);
        QCOMPARE(visor.solicitudes, (std::vector<SolicitudAyuda>{{kAyudaTema, 5, {}}}));
        // Asking for help also closes the menu. This may happen a little later, so the check is
        // repeated until it holds or time runs out.
        QTRY_VERIFY(!archivo->isVisible());

        // An item without a number takes its menu's.
        imprimir->popup(principal.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(imprimir));
        imprimir->setActiveAction(lasser);
        QTest::keyClick(imprimir, Qt::Key_F1);
        // Lasser has no number, so the request carries 7, from the action that opens its menu.
        QCOMPARE(visor.solicitudes.back(), (SolicitudAyuda{kAyudaTema, 7, {}}));
        qApp->removeEventFilter(&tecla);
    }
};

// Supplies main() and the application object on which the tests install their key filters.
QTEST_MAIN(PruebaVentanaAyuda)
#include "VentanaAyudaQtTest.moc"
