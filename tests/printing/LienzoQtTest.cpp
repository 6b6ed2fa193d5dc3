// The canvas over a printer: fonts, heights, widths, text placed by its
// top-left corner, resolution and jobs that are ended or dropped.
#include "capture/ErrorEstabilidad.h"
#include "printing/LienzoQt.h"
#include "printing/MarcoPagina.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

class PruebaLienzoQt : public QObject {
    Q_OBJECT

    QTemporaryDir carpeta_;

    void Pdf(QPrinter& p, const QString& nombre) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(carpeta_.filePath(nombre));
    }

private slots:
    void arialEsUnaFuenteInstaladaDeSusMedidas() {
        const QString f = FamiliaArial();
        QVERIFY(QFontDatabase::families().contains(f));
        // fonts-liberation is part of the build's packages.
        QVERIFY2(f.compare("Arial", Qt::CaseInsensitive) == 0 || f == "Liberation Sans", qPrintable(f));
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "a.pdf");
        LienzoQt l(p);
        l.PonNombreFuente("ARIAL");
        QCOMPARE(QFontInfo(l.FuenteActual()).family(), f);
    }

    void altoYTamanoSegunLaResolucion_data() {
        QTest::addColumn<int>("ppp");
        QTest::addColumn<int>("puntos");
        QTest::addColumn<int>("alto");
        QTest::newRow("12 a 300") << 300 << 12 << 50;
        QTest::newRow("12 a 600") << 600 << 12 << 100;
        QTest::newRow("14 a 300") << 300 << 14 << 58;
        QTest::newRow("11 a 300") << 300 << 11 << 46;
        QTest::newRow("10 a 600") << 600 << 10 << 83;
    }
    void altoYTamanoSegunLaResolucion() {
        QFETCH(int, ppp);
        QFETCH(int, puntos);
        QFETCH(int, alto);
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "b.pdf");
        LienzoQt l(p);
        l.PonResolucion(ppp);
        QCOMPARE(p.resolution(), ppp);
        l.PonNombreFuente("ARIAL");
        l.PonTamanoFuente(puntos);
        QCOMPARE(std::abs(l.AltoFuente()), alto);
        QCOMPARE(l.TamanoFuente(), puntos);
        QCOMPARE(l.FuenteActual().pixelSize(), alto);
        QCOMPARE(l.AnchoPagina(), p.width());
        // Widths in device pixels grow with the size.
        const int ancho = l.AnchoTexto("Control de Calidad");
        QVERIFY(ancho > 0);
        l.PonTamanoFuente(puntos * 2);
        QVERIFY(l.AnchoTexto("Control de Calidad") > ancho * 3 / 2);
    }

    void elTextoSeColocaPorSuEsquinaSuperiorIzquierda() {
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "c.pdf");
        LienzoQt l(p);
        l.PonResolucion(300);
        l.PonNombreFuente("ARIAL");
        l.PonTamanoFuente(24);  // 100 px
        l.ComienzaDocumento();
        l.EscribeTexto(100, 200, "H");
        QImage imagen(600, 600, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        {
            QPainter pintor(&imagen);
            l.DibujaPagina(pintor);
        }
        int arriba = -1, izquierda = 1000, abajo = -1;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (qGray(imagen.pixel(x, y)) < 128) {
                    if (arriba < 0) arriba = y;
                    abajo = y;
                    izquierda = std::min(izquierda, x);
                }
        const QFontMetrics m(l.FuenteActual(), &imagen);
        // The cell starts at y = 200: the letter's top lies below it by the
        // ascent less the capital height, its foot on the baseline.
        QVERIFY2(arriba >= 200 && arriba <= 200 + m.ascent() - m.capHeight() + 2,
                 qPrintable(QString::number(arriba)));
        QVERIFY2(std::abs(abajo - (200 + m.ascent())) <= 2, qPrintable(QString::number(abajo)));
        QVERIFY2(izquierda >= 100 && izquierda < 115, qPrintable(QString::number(izquierda)));
        l.AbortaDocumento();
    }

    // A page drawn wider than the printable area is scaled down whole; its
    // rules stay solid black and one device pixel wide.
    void laPaginaAnchaSeEscalaYLasReglasSonDeUnPixel_data() {
        QTest::addColumn<int>("factor");
        QTest::newRow("a su tamaño") << 1;
        QTest::newRow("al doble de ancho") << 2;
    }
    void laPaginaAnchaSeEscalaYLasReglasSonDeUnPixel() {
        QFETCH(int, factor);
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "e.pdf");
        LienzoQt l(p);
        l.PonResolucion(300);
        const int ancho = p.width();
        if (factor > 1) l.PonAnchoPagina(ancho * factor);
        QCOMPARE(l.AnchoPagina(), ancho * factor);
        // The height of the page drawn scales with its width.
        QCOMPARE(l.AltoPagina(), p.height() * factor);
        l.ComienzaDocumento();
        l.PonNombreFuente("ARIAL");
        l.PonTamanoFuente(24);
        l.EscribeTexto(200, 200 * factor, "H");
        l.MueveA(0, 100 * factor);
        l.LineaA(l.AnchoPagina(), 100 * factor);
        QImage imagen(ancho, 400, QImage::Format_RGB32);
        imagen.fill(Qt::white);
        {
            QPainter pintor(&imagen);
            l.DibujaPagina(pintor);
        }
        for (const int x : {0, ancho / 2, ancho - 1}) {
            QList<int> oscuros;
            for (int y = 0; y < 150; ++y)
                if (qGray(imagen.pixel(x, y)) < 250) oscuros.append(y);
            QCOMPARE(oscuros, QList<int>{100});
            QCOMPARE(imagen.pixel(x, 100), qRgb(0, 0, 0));
        }
        int izquierda = ancho;
        for (int y = 150; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                if (qGray(imagen.pixel(x, y)) < 128) izquierda = std::min(izquierda, x);
        QVERIFY2(izquierda >= 200 / factor && izquierda < 200 / factor + 15 / factor + 2,
                 qPrintable(QString::number(izquierda)));
        l.AbortaDocumento();
        l.PonAnchoPagina(0);
        QCOMPARE(l.AnchoPagina(), ancho);
    }

    void unTrabajoTerminadoEsUnPdfDeUnaPagina() {
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "d.pdf");
        LienzoQt l(p);
        l.PonResolucion(600);
        l.ComienzaDocumento();
        QVERIFY(l.Imprimiendo());
        l.PonNombreFuente("ARIAL");
        l.PonTamanoFuente(12);
        l.EscribeTexto(0, 0, "Tolvenex");
        l.MueveA(0, 820);
        l.LineaA(l.AnchoPagina(), 820);
        l.TerminaDocumento();
        QVERIFY(!l.Imprimiendo());
        QFile f(carpeta_.filePath("d.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF-"));
    }

    void unTrabajoAbandonadoNoLlegaALaImpresoraYElSiguienteSi() {
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "e.pdf");
        LienzoQt l(p);
        l.ComienzaDocumento();
        l.EscribeTexto(10, 10, "a medias");
        QVERIFY_THROWS_EXCEPTION(ErrorEstabilidad, l.ComienzaDocumento());  // one job at a time
        QVERIFY_THROWS_EXCEPTION(ErrorEstabilidad, l.PonResolucion(300));
        l.AbortaDocumento();
        QVERIFY(!l.Imprimiendo());
        QVERIFY(!QFile::exists(carpeta_.filePath("e.pdf")));
        QVERIFY_THROWS_EXCEPTION(ErrorEstabilidad, l.EscribeTexto(0, 0, "sin trabajo"));
        l.ComienzaDocumento();
        l.EscribeTexto(10, 10, "completa");
        l.TerminaDocumento();
        QVERIFY(QFile::exists(carpeta_.filePath("e.pdf")));
    }

    void unArchivoQueNoSePuedeEscribirEsUnErrorYNoDejaTrabajoAbierto() {
        QPrinter p(QPrinter::HighResolution);
        Pdf(p, "no/existe/f.pdf");
        LienzoQt l(p);
        l.ComienzaDocumento();
        l.EscribeTexto(0, 0, "x");
        QVERIFY_THROWS_EXCEPTION(ErrorEstabilidad, l.TerminaDocumento());
        QVERIFY(!l.Imprimiendo());
    }
};

QTEST_MAIN(PruebaLienzoQt)
#include "LienzoQtTest.moc"
