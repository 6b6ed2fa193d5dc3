// The about window: its fixed layout, the settings' texts and OK.
#include "Capturas.h"
#include "app/AyudaContextual.h"
#include "app/LecturaConfiguracion.h"
#include "app/DibujoPrograma.h"
#include "app/Presentacion.h"
#include "app/VentanaAcercaDe.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

// Each test builds its own window from a configuration, so none depends on what another left open.
// The function ending in _data supplies the rows for the test of the same name.
class PruebaVentanaAcercaDe : public QObject {
    Q_OBJECT

    static Configuracion Conf() {
        // Starts from the defaults and replaces five texts with recognisable values, so a label
        // showing the wrong setting is noticed. Whatever is not set here keeps its default, an
        // active audit trail included.
        Configuracion c = ConfiguracionPredeterminada();
        c.creditos = QStringLiteral("Créditos del desarrollo");
        c.organizacion = QStringLiteral("Laboratorio Ejemplo");
        c.registro = QStringLiteral("REG-0042");
        c.autor = QStringLiteral("Ana Pérez");
        c.programador = QStringLiteral("José Núñez");
        return c;
    }

private slots:
    void marcoDeDialogo() {
        VentanaAcercaDe a(Conf());
        a.show();
        // Leaves time for the window to be placed and painted before its picture is saved and its
        // position measured.
        QTest::qWait(100);
        GuardaCaptura(&a, "acerca");
        QCOMPARE(a.windowTitle(), QStringLiteral("Acerca de"));
        QCOMPARE(a.size(), QSize(368, 253));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(a.minimumSize(), a.maximumSize());
        QVERIFY(!a.isModal());
        QVERIFY(!(a.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(a.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Topic 33 is the number that F1 asks for in this window; it has to match the one the help
        // pages use.
        QCOMPARE(NumeroAyuda(&a), 33);
        // The centre is taken from the area left free by task bars, and from the window with its
        // frame. One pixel of difference is allowed because an odd size cannot be centred exactly
        // in an even one.
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(a.frameGeometry().center().x() - pantalla.center().x()) <= 1);
        QVERIFY(qAbs(a.frameGeometry().center().y() - pantalla.center().y()) <= 1);
    }

    // One row for each label: its key in the test's map, its text and its position inside the
    // panel. The first five texts that vary come from Conf(); the captions are fixed.
    void textosYPosiciones_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QPoint>("posicion");
        QTest::newRow("titulo") << "ProductName"
                                << "CORVEL v. w 3.1" << QPoint(104, 16);
        QTest::newRow("etiqueta registro") << "Lregistro"
                                           << "No. de Registro" << QPoint(128, 40);
        QTest::newRow("registro") << "Version"
                                  << "REG-0042" << QPoint(104, 64);
        QTest::newRow("creditos") << "Copyright"
                                  << "Créditos del desarrollo" << QPoint(8, 88);
        QTest::newRow("organizacion") << "Comments"
                                      << "Laboratorio Ejemplo" << QPoint(8, 112);
        QTest::newRow("departamento") << "Ldepartamento"
                                      << "Control de Calidad" << QPoint(8, 136);
        QTest::newRow("autor") << "Lautor"
                               << "AUTOR:" << QPoint(8, 168);
        QTest::newRow("nombre del autor") << "Autor"
                                          << "Ana Pérez" << QPoint(72, 168);
        QTest::newRow("programador") << "Lprogramo"
                                     << "PROGRAMÓ:" << QPoint(8, 184);
        QTest::newRow("nombre del programador") << "Programador"
                                                << "José Núñez" << QPoint(88, 184);
    }

    void textosYPosiciones() {
        QFETCH(QString, control);
        QFETCH(QString, texto);
        QFETCH(QPoint, posicion);
        VentanaAcercaDe a(Conf());
        // Translates the keys of the rows into the window's members. Some differ: "Version" is the
        // label with the registration number, and "Comments" the one with the organisation.
        const QMap<QString, QLabel*> etiquetas = {{"ProductName", a.NombreProducto},
                                                  {"Lregistro", a.Lregistro},
                                                  {"Version", a.NumeroRegistro},
                                                  {"Copyright", a.Creditos},
                                                  {"Comments", a.Organizacion},
                                                  {"Ldepartamento", a.Ldepartamento},
                                                  {"Lautor", a.Lautor},
                                                  {"Autor", a.Autor},
                                                  {"Lprogramo", a.Lprogramo},
                                                  {"Programador", a.Programador}};
        // An unknown key gives a null pointer, so the check below must come before the label is
        // used.
        QLabel* l = etiquetas.value(control);
        QVERIFY(l);
        // The position that follows is measured in the window: the title at 104, 16 in the panel
        // is expected at 112, 24.
        QCOMPARE(l->text(), texto);
        // Positions count from the panel at 8, 8.
        QCOMPARE(l->mapTo(&a, QPoint(0, 0)), posicion + QPoint(8, 8));
        // Keeps the right edge below 361, so a label cannot run past the panel's width of 353.
        QVERIFY(l->geometry().right() < 8 + 353);
    }

    void creditosEnvueltosEnSuAncho() {
        // Measures the height of a one-letter credit, so the limits below count in lines of text
        // and do not depend on the font's size in pixels.
        const int renglon = [] {
            Configuracion c = ConfiguracionPredeterminada();
            c.creditos = QStringLiteral("X");
            VentanaAcercaDe a(c);
            return a.Creditos->height();
        }();
        {
            // The default fits on one line.
            VentanaAcercaDe a(ConfiguracionPredeterminada());
            QVERIFY(a.Creditos->height() <= renglon + 1);
        }
        {
            Configuracion c = Conf();
            c.creditos = QStringLiteral("Desarrollado por el departamento de sistemas del laboratorio");
            VentanaAcercaDe a(c);
            QVERIFY(a.Creditos->wordWrap());
            // The width stays at 236 while the text wraps: a longer credit makes the label taller,
            // from one line up to two, but never wider.
            QCOMPARE(a.Creditos->width(), 236);
            QCOMPARE(a.Creditos->text(), c.creditos);
            QVERIFY(a.Creditos->height() > renglon && a.Creditos->height() <= 2 * renglon);
        }
        {
            // Longer than two lines: cut, whole in the tooltip, clear of the organisation line.
            Configuracion c = Conf();
            // Four times 45 characters makes 180, far too much for two lines. The final space
            // counts too, as the tooltip must equal the whole setting.
            c.creditos = QString("Desarrollado por el departamento de sistemas ").repeated(4);
            VentanaAcercaDe a(c);
            QVERIFY(a.Creditos->text().endsWith(QStringLiteral("…")));
            QCOMPARE(a.Creditos->toolTip(), c.creditos);
            QVERIFY(a.Creditos->height() <= 2 * renglon);
            // Guards against cutting too much: a lone ellipsis would pass the other checks.
            QVERIFY(a.Creditos->text().size() > 20);
        }
    }

    void avisaSoloConLaAuditoriaDesactivada() {
        {
            VentanaAcercaDe a(Conf());
            // With the audit trail active the label is not created at all, rather than hidden, so
            // code using this member must allow for null. The search by name confirms that no
            // stray label is left in the window.
            QVERIFY(a.Lauditoria == nullptr);
            QVERIFY(a.findChild<QLabel*>(QStringLiteral("Lauditoria")) == nullptr);
        }
        Configuracion c = Conf();
        c.auditoriaActiva = false;
        VentanaAcercaDe a(c);
        QVERIFY(a.Lauditoria != nullptr);
        QCOMPARE(a.Lauditoria->text(), QString::fromUtf8("Registro de auditoría desactivado"));
        // Between the department line and the author line, inside the panel.
        QVERIFY(a.Lauditoria->geometry().top() >= a.Ldepartamento->geometry().bottom());
        // bottom() is the last row of pixels inside the rectangle, so the strict comparison means
        // that the notice and the author line share no row.
        QVERIFY(a.Lauditoria->geometry().bottom() < a.Lautor->geometry().top());
        QVERIFY(a.Lauditoria->geometry().right() < 353);
    }

    void dibujoYBoton() {
        VentanaAcercaDe a(Conf());
        // The picture is drawn: the flask's stopper, the bench at the bottom.
        const QImage dibujo = a.Dibujo->grab().toImage();
        QCOMPARE(dibujo.pixelColor(17, 14), QColor(0x1b, 0x2f, 0x5e));
        QCOMPARE(dibujo.pixelColor(2, 70), QColor(0xc8, 0xb5, 0x9a));
        QCOMPARE(a.Dibujo->size(), QSize(81, 73));
        // Measured from the window: 16, 16 here is 8, 8 inside the panel.
        QCOMPARE(a.Dibujo->mapTo(&a, QPoint(0, 0)), QPoint(16, 16));
        QCOMPARE(a.BotonOk->text(), QStringLiteral("OK"));
        // The button reaches the lower edge of the window exactly: 226 + 27 = 253, the window's
        // height. Changing either one means changing the other.
        QCOMPARE(a.BotonOk->geometry(), QRect(104, 226, 129, 27));
        QVERIFY(!a.BotonOk->icon().isNull());
        QVERIFY(a.BotonOk->font().bold());
    }

    void okLaCierraSinDestruirla() {
        // A QPointer turns null when its object is destroyed, so the check after the click would
        // notice a window deleted by it. OK only hides the window, and whoever created it still
        // has to delete it.
        QPointer<VentanaAcercaDe> a = new VentanaAcercaDe(Conf());
        a->show();
        QVERIFY(a->isVisible());
        QTest::mouseClick(a->BotonOk, Qt::LeftButton);
        QVERIFY(a);
        QVERIFY(!a->isVisible());
        delete a;
    }

    void dosVentanasIndependientes() {
        // Two windows open together must share no state: closing the first may not hide the
        // second.
        VentanaAcercaDe primera(Conf()), segunda(Conf());
        primera.show();
        segunda.show();
        QTest::mouseClick(primera.BotonOk, Qt::LeftButton);
        QVERIFY(!primera.isVisible());
        QVERIFY(segunda.isVisible());
    }
};

// Supplies main(), with the application object that widgets need. The .moc file has to be included
// after it because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(PruebaVentanaAcercaDe)
#include "VentanaAcercaDeQtTest.moc"
