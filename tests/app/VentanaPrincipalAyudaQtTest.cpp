// The main window's help and about commands, F1 in each window, and the splash
// window closed by the main window's first activation.
#include "app/BancoVentanas.h"
#include "app/VentanaAcercaDe.h"
#include "app/VentanaPresentacion.h"
#include "capture/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "comun/EstudioEjemplo.h"
#include "comun/TextosEsperados.h"
#include "results/VentanaResultados.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Triggers the main window's help and about commands against a test bench that records each help
// request, and compares the recorded list with the expected one. Registering SolicitudAyuda as a
// metatype lets the data-driven tests carry it as a column. Every test gets a new bench and main
// window from init, so the list starts empty. Requests come from menu actions, the speed button
// and F1 pressed in different windows or on menu items. The last tests attach a splash window to
// the main window and drive it through real window activations.
Q_DECLARE_METATYPE(SolicitudAyuda)

class PruebaVentanaPrincipalAyuda : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    // Points to the window returned by b_->Crea(). It is cleared in cleanup before the bench is
    // destroyed, so it is not left dangling between tests.
    VentanaPrincipal* principal_ = nullptr;

    using Solicitudes = std::vector<SolicitudAyuda>;

    // Activation is granted asynchronously by the window system, so this waits until the window
    // really is active. Key clicks and splash checks that depend on activation must come after it.
    void Activa(QWidget* w) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_VERIFY(w->isActiveWindow());
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        // Set before the main window is created; dosAcercaDanDosVentanas expects this name in each
        // about window.
        b_->configuracion.autor = QStringLiteral("Autora de prueba");
        principal_ = &b_->Crea();
    }

    void cleanup() {
        principal_ = nullptr;
        b_.reset();
    }

    void ayudaDisponibleDesdeElInicio() {
        VentanaPrincipal& m = *principal_;
        m.show();
        QMenu* menu = m.findChild<QMenu*>("HelpMenu");
        QVERIFY(menu);
        QVERIFY(menu->isEnabled() && menu->menuAction()->isEnabled());
        for (const char* nombre : {"HelpContentsItem", "HelpSearchItem", "HelpAboutItem"})
            QVERIFY2(m.Accion(nombre)->isEnabled(), nombre);
        auto* spdcontenido = m.findChild<QToolButton*>("spdcontenido");
        QVERIFY(spdcontenido);
        QVERIFY(spdcontenido->isEnabled());
        // Still so after a study window opens.
        m.ArchivoNuevo();
        QVERIFY(menu->isEnabled() && spdcontenido->isEnabled());
    }

    // Each row pairs an action's object name with the complete request it must produce. The rows
    // differ in the request's first number; the other two fields stay 0 and empty.
    void cadaComandoDeAyuda_data() {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<SolicitudAyuda>("solicitud");
        QTest::newRow("Contenido") << "HelpContentsItem" << SolicitudAyuda{3, 0, {}};
        QTest::newRow("Buscar ayuda sobre") << "HelpSearchItem" << SolicitudAyuda{261, 0, {}};
        QTest::newRow("Como usar la ayuda") << "HelpHowToUseItem" << SolicitudAyuda{4, 0, {}};
    }

    void cadaComandoDeAyuda() {
        QFETCH(QString, elemento);
        QFETCH(SolicitudAyuda, solicitud);
        principal_->show();
        principal_->Accion(elemento)->trigger();
        // Comparing the whole list also proves that the command made exactly one request.
        QCOMPARE(b_->ayuda.solicitudes, Solicitudes{solicitud});
    }

    void botonContenido() {
        principal_->show();
        auto* spdcontenido = principal_->findChild<QToolButton*>("spdcontenido");
        QTest::mouseClick(spdcontenido, Qt::LeftButton);
        // The button must record the same request as the HelpContentsItem action.
        QCOMPARE(b_->ayuda.solicitudes, (Solicitudes{{3, 0, {}}}));
    }

    // F1 with no window open is Contenido; Ctrl+F1 is Buscar ayuda sobre...
    void teclasEnLaVentanaPrincipal() {
        VentanaPrincipal& m = *principal_;
        m.show();
        Activa(&m);
        QTest::keyClick(&m, Qt::Key_F1);
        QTest::keyClick(&m, Qt::Key_F1, Qt::ControlModifier);
        // The order matters: the plain F1 request comes first and the Ctrl+F1 request second.
        QCOMPARE(b_->ayuda.solicitudes, (Solicitudes{{3, 0, {}}, {261, 0, {}}}));
    }

    void f1EnLaVentanaDelEstudio() {
        VentanaPrincipal& m = *principal_;
        m.show();
        Activa(&m);
        m.ArchivoNuevo();
        VentanaEstudio* estudio = m.VentanaEstudioActual();
        QVERIFY(estudio);
        auto* emetodo = estudio->findChild<QLineEdit*>("emetodo");
        QVERIFY(emetodo);
        // The field needs the focus because F1 has to arrive as an ordinary key press inside the
        // study window, not in the main window.
        emetodo->setFocus();
        QTest::keyClick(emetodo, Qt::Key_F1);
        // The same key that gives {3, 0, {}} with no child window open gives {1, 2, {}} here, so
        // the active window decides the request.
        QCOMPARE(b_->ayuda.solicitudes, (Solicitudes{{1, 2, {}}}));
        // F1 is no character: the study is not marked modified.
        QCOMPARE(emetodo->text(), QString());
        QVERIFY(m.TextoEstado() != QStringLiteral("Modificado"));
        // Ctrl+F1 keeps its menu meaning inside the study window.
        QTest::keyClick(emetodo, Qt::Key_F1, Qt::ControlModifier);
        // Only the last entry is compared, since the list still holds the earlier F1 request.
        QCOMPARE(b_->ayuda.solicitudes.back(), (SolicitudAyuda{261, 0, {}}));
    }

    void f1EnUnaVentanaDeResultados() {
        VentanaPrincipal& m = *principal_;
        m.show();
        Activa(&m);
        auto* resultados = new VentanaResultados(ResultadosEsperados(EstudioEjemplo()));
        // The area takes ownership of the window, so the test does not delete it.
        m.AreaHijas()->addSubWindow(resultados);
        resultados->show();
        m.AreaHijas()->setActiveSubWindow(resultados);
        resultados->tablaMedias->setFocus();
        QTest::keyClick(resultados->tablaMedias, Qt::Key_F1);
        // A results window has its own number, 11, where the study window gave 2.
        QCOMPARE(b_->ayuda.solicitudes, (Solicitudes{{1, 11, {}}}));
    }

    void f1EnLaVentanaAcerca() {
        VentanaPrincipal& m = *principal_;
        m.show();
        m.AcercaDe();
        auto* acerca = m.findChild<VentanaAcercaDe*>();
        QVERIFY(acerca);
        // The about window is a separate top-level window, so it has to be activated itself before
        // the key is sent.
        Activa(acerca);
        QTest::keyClick(acerca->BotonOk, Qt::Key_F1);
        // The number 33 is the same one that F1 on the highlighted HelpAboutItem gives in
        // f1EnElementosDelMenu.
        QCOMPARE(b_->ayuda.solicitudes, (Solicitudes{{1, 33, {}}}));
    }

    // F1 on a highlighted menu item asks for that item's help number.
    void f1EnElementosDelMenu_data() {
        // These numbers belong to the menu items, not to what the commands do: F1 on
        // HelpContentsItem asks for {1, 31, {}}, while triggering that item asks for {3, 0, {}}.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<int>("numero");
        QTest::newRow("Nuevo") << "FileMenu"
                               << "FileNewItem" << 2;
        QTest::newRow("Salir") << "FileMenu"
                               << "FileExitItem" << 8;
        QTest::newRow("Contenido") << "HelpMenu"
                                   << "HelpContentsItem" << 31;
        QTest::newRow("Buscar ayuda sobre") << "HelpMenu"
                                            << "HelpSearchItem" << 32;
        QTest::newRow("Acerca") << "HelpMenu"
                                << "HelpAboutItem" << 33;
    }

    void f1EnElementosDelMenu() {
        QFETCH(QString, menu);
        QFETCH(QString, elemento);
        QFETCH(int, numero);
        VentanaPrincipal& m = *principal_;
        m.show();
        Activa(&m);
        QMenu* abierto = m.findChild<QMenu*>(menu);
        QVERIFY(abierto);
        // popup() returns at once, unlike exec(), so the test can go on to highlight an item and
        // send the key while the menu is open.
        abierto->popup(m.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(abierto));
        // F1 needs a highlighted item to refer to; setActiveAction selects it without triggering
        // it.
        abierto->setActiveAction(m.Accion(elemento));
        QTest::keyClick(abierto, Qt::Key_F1);
        QCOMPARE(b_->ayuda.solicitudes, (Solicitudes{{1, numero, {}}}));
        // F1 must also close the menu, which may take a few turns of the event loop.
        QTRY_VERIFY(!abierto->isVisible());
        // The item itself did not run.
        QVERIFY(m.findChildren<VentanaAcercaDe*>().isEmpty());
        // Had the key triggered the item, FileNewItem would have opened a study window and
        // HelpAboutItem an about window.
        QVERIFY(!m.VentanaEstudioActual());
    }

    void dosAcercaDanDosVentanas() {
        VentanaPrincipal& m = *principal_;
        m.show();
        m.Accion("HelpAboutItem")->trigger();
        m.Accion("HelpAboutItem")->trigger();
        const auto ventanas = m.findChildren<VentanaAcercaDe*>();
        // Each trigger creates another window; an open one is not reused.
        QCOMPARE(ventanas.size(), 2);
        for (VentanaAcercaDe* a : ventanas) {
            QVERIFY(a->isVisible());
            QVERIFY(!a->isModal());
            QVERIFY(a->isWindow());
            QCOMPARE(a->Autor->text(), QStringLiteral("Autora de prueba"));
        }
        // With no modal widget active, neither about window blocks the main window, as the
        // ArchivoNuevo call below relies on.
        QVERIFY(!QApplication::activeModalWidget());
        // Closing the first window must leave the second one open.
        QTest::mouseClick(ventanas[0]->BotonOk, Qt::LeftButton);
        QVERIFY(!ventanas[0]->isVisible());
        QVERIFY(ventanas[1]->isVisible());
        // The main window stays usable meanwhile.
        m.ArchivoNuevo();
        QVERIFY(m.VentanaEstudioActual());
    }

    void laPresentacionEsperaLaPrimeraActivacion() {
        VentanaPrincipal& m = *principal_;
        // The QPointer would turn null if closing deleted the splash; the last checks of this test
        // depend on that.
        QPointer<VentanaPresentacion> fshow = CreaVentanaPresentacion(m, b_->configuracion);
        // Finding it by name from the main window shows that the splash is one of its child
        // objects.
        QCOMPARE(m.findChild<VentanaPresentacion*>("Fshow"), fshow.data());
        QVERIFY(fshow->isVisible());
        QCOMPARE(fshow->Temporizador()->interval(), 3000);
        // Start-up alone does not start the count.
        QTest::qWait(200);
        QVERIFY(!fshow->Temporizador()->isActive());
        QVERIFY(fshow->isVisible());

        m.show();
        Activa(&m);
        QVERIFY(fshow->Temporizador()->isActive());
        QVERIFY(fshow->isVisible());
        // Emitting the signal by hand avoids waiting out the 3000 ms.
        QVERIFY(QMetaObject::invokeMethod(fshow->Temporizador(), "timeout"));
        QVERIFY(!fshow->isVisible());
        QVERIFY(!fshow->Temporizador()->isActive());

        // Switching away and back: the timer runs again but the splash stays hidden.
        QWidget otra;
        // A second top-level window takes the activation away, so that the main window can receive
        // it again.
        otra.show();
        Activa(&otra);
        Activa(&m);
        QVERIFY(fshow->Temporizador()->isActive());
        QVERIFY(QMetaObject::invokeMethod(fshow->Temporizador(), "timeout"));
        // Still non-null, so the splash was hidden rather than deleted.
        QVERIFY(fshow);
        QVERIFY(!fshow->isVisible());
    }

    void unaActivacionNuevaNoReiniciaLaCuenta() {
        VentanaPrincipal& m = *principal_;
        VentanaPresentacion* fshow = CreaVentanaPresentacion(m, b_->configuracion);
        m.show();
        Activa(&m);
        QTest::qWait(400);
        QWidget otra;
        otra.show();
        Activa(&otra);
        Activa(&m);
        const int resta = fshow->Temporizador()->remainingTime();
        // At least 400 ms have passed, so about 2600 ms or less should remain. A count restarted
        // by the second activation would show nearly 3000, and an inactive timer -1.
        QVERIFY2(resta >= 0 && resta <= 2700, qPrintable(QString::number(resta)));
    }

    // Real time, once: the splash goes 3 s after the activation, not before.
    void laPresentacionSeVaTresSegundosDespues() {
        VentanaPrincipal& m = *principal_;
        VentanaPresentacion* fshow = CreaVentanaPresentacion(m, b_->configuracion);
        // This wait comes before the main window is shown and must not count towards the three
        // seconds.
        QTest::qWait(500);
        m.show();
        QElapsedTimer reloj;
        // Started before the wait for activation, so the time spent in Activa is included in the
        // measurement.
        reloj.start();
        Activa(&m);
        QVERIFY(fshow->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!fshow->isVisible(), 6000);
        QVERIFY2(reloj.elapsed() >= 2990, qPrintable(QString::number(reloj.elapsed())));
    }
};

QTEST_MAIN(PruebaVentanaPrincipalAyuda)
#include "VentanaPrincipalAyudaQtTest.moc"
