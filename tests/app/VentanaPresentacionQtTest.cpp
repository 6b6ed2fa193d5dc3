// The splash window: layout, and Temporizador closing it after the first activation.
#include "Capturas.h"
#include "app/LecturaConfiguracion.h"
#include "app/DibujoPrograma.h"
#include "app/Presentacion.h"
#include "app/VentanaPresentacion.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>

// Builds the splash window from the default configuration with two texts replaced, then checks its
// geometry, labels, painted picture and closing. The window is visible as soon as it is
// constructed, but its timer stays idle until IniciaCuenta is called. Most closing tests emit the
// timeout signal by hand instead of waiting out the 3000 ms interval; the last one measures it in
// real time. After the first timeout the window is hidden but still exists, and later counts must
// not show it again.
class PruebaVentanaPresentacion : public QObject {
    Q_OBJECT

    static Configuracion Conf() {
        // Both replaced texts contain accented letters, so the label comparisons also cover
        // non-ASCII text.
        Configuracion c = ConfiguracionPredeterminada();
        c.creditos = QStringLiteral("Hecho por el área de sistemas");
        c.organizacion = QStringLiteral("Laboratorios Ñandú");
        return c;
    }

    // Emits the signal by name without touching the timer's state. A timer found inactive
    // afterwards was therefore stopped by the window's own handling of the timeout.
    static void DisparaTimer1(VentanaPresentacion& f) {
        QVERIFY(QMetaObject::invokeMethod(f.Temporizador(), "timeout"));
    }

private slots:
    void ventanaSinBordeEncimaYCentrada() {
        VentanaPresentacion f(Conf());
        QVERIFY(f.isVisible());
        QCOMPARE(f.size(), QSize(500, 426));
        QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        // One pixel of tolerance covers the rounding of QRect::center() when a width or height is
        // even.
        QVERIFY(qAbs(f.frameGeometry().center().x() - pantalla.center().x()) <= 1);
        QVERIFY(qAbs(f.frameGeometry().center().y() - pantalla.center().y()) <= 1);
    }

    void textosYDibujo() {
        VentanaPresentacion f(Conf());
        QCOMPARE(f.Ltitulo->text(), QStringLiteral("CORVEL v. w 3.1"));
        // Fixed texts sit in their 302- and 153-pixel boxes, centred when the font draws them narrower.
        QCOMPARE(f.Ltitulo->y(), 24);
        // The box starts at 96 and its centre is 96 + 151 = 247, so a centred label of any width
        // starts between 96 and 247. Two pixels of slack are allowed on the left.
        QVERIFY(f.Ltitulo->x() >= 96 - 2 && f.Ltitulo->x() <= 96 + 302 / 2);
        // The label is either centred on 247 or, when the font draws it too wide for the box, held
        // at the left edge, 96.
        QVERIFY(qAbs(f.Ltitulo->geometry().center().x() - (96 + 302 / 2)) <= 2 || f.Ltitulo->x() == 96);
        QCOMPARE(f.Lcreditos->text(), QStringLiteral("Hecho por el área de sistemas"));
        QCOMPARE(f.Lcreditos->pos(), QPoint(105, 360));
        QCOMPARE(f.Lorganizacion->text(), QStringLiteral("Laboratorios Ñandú"));
        QCOMPARE(f.Lorganizacion->pos(), QPoint(209, 376));
        QCOMPARE(f.Ldepartamento->text(), QStringLiteral("Control de Calidad"));
        QCOMPARE(f.Ldepartamento->y(), 400);
        // Integer division makes the centre 160 + 76 = 236; the other accepted case is a text held
        // at the box's left edge.
        QVERIFY(qAbs(f.Ldepartamento->geometry().center().x() - (160 + 153 / 2)) <= 2 ||
                f.Ldepartamento->x() == 160);
        QVERIFY(f.Lorganizacion->font().italic() && f.Lorganizacion->font().bold());
        QCOMPARE(f.Lorganizacion->font().pixelSize(), 19);
        QCOMPARE(f.Ltitulo->font().pixelSize(), 27);

        // The picture fills its sunken frame at 56, 64.
        {
            // Drawn in the design's colours: bench, flask's stopper, chart, red interval.
            const QImage dibujo = f.Dibujo->grab().toImage();
            // Coordinates are pixels of the grabbed image, so they match the 373 by 285 widget
            // only at a device pixel ratio of 1.
            QCOMPARE(dibujo.pixelColor(5, 260), QColor(0xc8, 0xb5, 0x9a));
            QCOMPARE(dibujo.pixelColor(80, 55), QColor(0x1b, 0x2f, 0x5e));
            QCOMPARE(dibujo.pixelColor(340, 200), QColor(0xff, 0xff, 0xff));
            QCOMPARE(dibujo.pixelColor(316, 60), QColor(0xb5, 0x2a, 0x25));
        }
        QCOMPARE(f.Dibujo->size(), QSize(373, 285));
        // The frame is 2 pixels thick on each side: 56 + 2 = 58, 64 + 2 = 66, and 377 - 4 = 373 by
        // 289 - 4 = 285.
        QCOMPARE(f.Dibujo->mapTo(&f, QPoint(0, 0)), QPoint(58, 66));
        auto* marco = qobject_cast<QFrame*>(f.Dibujo->parentWidget());
        QVERIFY(marco);
        QCOMPARE(marco->geometry(), QRect(56, 64, 377, 289));
        QCOMPARE(marco->frameShadow(), QFrame::Sunken);
        // Runs the event loop so that pending paints are done before the capture is taken.
        QTest::qWait(100);
        GuardaCaptura(&f, "fshow");
    }

    void textoLargoQuedaDentro() {
        Configuracion c = Conf();
        c.organizacion =
            QStringLiteral("Una organización con un nombre larguísimo que no cabe en la ventana");
        VentanaPresentacion f(c);
        // QRect::right() is x + width - 1, so a value below 500 keeps the last column inside the
        // 500-pixel window.
        QVERIFY(f.Lorganizacion->geometry().right() < 500);
        QVERIFY(f.Lorganizacion->x() >= 0);
        // The tooltip must hold the whole text, whatever the label has room to show.
        QCOMPARE(f.Lorganizacion->toolTip(), c.organizacion);
    }

    void timer1DetenidoAlCrearse() {
        VentanaPresentacion f(Conf());
        QCOMPARE(f.Temporizador()->interval(), 3000);
        QVERIFY(!f.Temporizador()->isActive());
    }

    // The splash closes on Temporizador, which only the main window's activation starts.
    void seCierraAlDispararTimer1() {
        VentanaPresentacion f(Conf());
        f.IniciaCuenta();
        QVERIFY(f.Temporizador()->isActive());
        QVERIFY(f.isVisible());
        DisparaTimer1(f);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.Temporizador()->isActive());
    }

    void iniciarDeNuevoNoReiniciaLaCuenta() {
        VentanaPresentacion f(Conf());
        f.IniciaCuenta();
        QTest::qWait(400);
        f.IniciaCuenta();
        const int resta = f.Temporizador()->remainingTime();
        // After 400 ms about 2600 ms remain, while a restarted count would show nearly 3000; 2700
        // separates the two. remainingTime() is -1 for an inactive timer, so the lower bound
        // proves it is running.
        QVERIFY2(resta >= 0 && resta <= 2700, qPrintable(QString::number(resta)));
    }

    void unaActivacionPosteriorNoLaMuestra() {
        // Created on the heap and watched by a QPointer, which would become null if closing
        // deleted the window.
        QPointer<VentanaPresentacion> f = new VentanaPresentacion(Conf());
        f->IniciaCuenta();
        DisparaTimer1(*f);
        QVERIFY(!f->isVisible());
        // Switching back to the program starts the timer again; it closes the hidden window.
        f->IniciaCuenta();
        QVERIFY(f->Temporizador()->isActive());
        QVERIFY(!f->isVisible());
        DisparaTimer1(*f);
        QVERIFY(f);  // hidden, not destroyed
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Temporizador()->isActive());
        delete f;
    }

    // Real time: nothing happens before the activation; the window hides 3 s after it.
    void seOcultaTresSegundosDespuesDeLaActivacion() {
        VentanaPresentacion f(Conf());
        QTest::qWait(1200);
        QVERIFY(f.isVisible());
        QElapsedTimer reloj;
        reloj.start();
        f.IniciaCuenta();
        QTRY_VERIFY_WITH_TIMEOUT(!f.isVisible(), 6000);
        // The clock starts before the count, so it cannot read less than the timer ran; the 10 ms
        // below 3000 allow for timer rounding.
        QVERIFY2(reloj.elapsed() >= 2990, qPrintable(QString::number(reloj.elapsed())));
    }
};

QTEST_MAIN(PruebaVentanaPresentacion)
#include "VentanaPresentacionQtTest.moc"
