// The window "Análisis ampliado": its command and state, the table and the
// margin, the chart, printing and export, help.
#include "app/BancoVentanas.h"
#include "comun/EstudioEjemplo.h"
#include "comun/TextosEsperados.h"

#include "base/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/VentanaEstudio.h"
#include "results/VentanaAnalisis.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <memory>

Q_DECLARE_METATYPE(SolicitudAyuda)

namespace {

QList<VentanaAnalisis*> Ventanas(QMdiArea* area) {
    QList<VentanaAnalisis*> r;
    for (QMdiSubWindow* v : area->subWindowList())
        if (auto* a = qobject_cast<VentanaAnalisis*>(v)) r << a;
    return r;
}

QStringList Titulos(const QTableWidget* tabla) {
    QStringList titulos;
    for (int c = 0; c < tabla->columnCount(); ++c)
        titulos << tabla->horizontalHeaderItem(c)->text();
    return titulos;
}

QByteArray Inicio(const QString& archivo, int n) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(n);
}

int PixelesOscuros(const QImage& imagen) {
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qGray(imagen.pixel(x, y)) < 128) ++n;
    return n;
}

}  // namespace

class PruebaVentanaAnalisis : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    VentanaPrincipal* principal_ = nullptr;

    QMdiArea* Area() { return principal_->AreaHijas(); }

    // The study given whole, as after Abrir...
    VentanaEstudio* Abre(Estudio estudio) {
        VentanaEstudio* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Abrir);
        return f;
    }
    VentanaAnalisis* AbreAnalisis() {
        Abre(EstudioEjemplo());
        principal_->Accion("mnuanalisis")->trigger();
        const auto v = Ventanas(Area());
        return v.isEmpty() ? nullptr : v.back();
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        QVERIFY(b_->Muestra(QSize(1400, 1000)));
        principal_ = b_->principal.get();
    }
    void cleanup() {
        principal_ = nullptr;
        b_.reset();
    }

    void elElementoDelMenuSigueAIntervaloDeConfianza() {
        QAction* analisis = principal_->Accion("mnuanalisis");
        QAction* intervalo = principal_->Accion("mnudunet");
        QVERIFY(analisis);
        QCOMPARE(analisis->text(), QString::fromUtf8("&Análisis ampliado..."));
        QVERIFY(!analisis->statusTip().isEmpty());
        QCOMPARE(analisis->property("ayuda").toInt(), kAyudaVentanaAnalisis);
        // The item sits right after Intervalo de Confianza in Cálculos.
        const QList<QAction*> calculos = principal_->Accion("mnucalculos")->menu()->actions();
        QCOMPARE(calculos.indexOf(analisis), calculos.indexOf(intervalo) + 1);
        QCOMPARE(analisis->isEnabled(), false);
        const EventoComandos eventos[] = {
            EventoComandos::Nuevo,         EventoComandos::RejillaEntrada,   EventoComandos::UltimaCelda,
            EventoComandos::CierraEstudio, EventoComandos::CierraUltimaHija, EventoComandos::Abrir,
            EventoComandos::CerrarEstudio};
        for (EventoComandos e : eventos) {
            principal_->AplicaEvento(e);
            QCOMPARE(analisis->isEnabled(), intervalo->isEnabled());
        }
        principal_->AplicaEvento(EventoComandos::Abrir);
        QVERIFY(analisis->isEnabled());
    }

    void abreLaVentanaConTablaValoresYSupuestos() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        QCOMPARE(Area()->activeSubWindow(), v);
        QCOMPARE(v->windowTitle(), QString::fromUtf8("Análisis ampliado"));
        QCOMPARE(v->Lvalores->text(), ValoresCriticosEsperados(EstudioEjemplo()));
        QCOMPARE(v->emargen->text(), QString("2"));  // the default of the settings
        // Row 0 of the rules' table is the header; the margin is the default one.
        const QList<QStringList> filas = FilasAnalisisEsperadas(EstudioEjemplo(), 2.0);
        QCOMPARE(v->stganalisis->rowCount(), 2);
        QCOMPARE(v->stganalisis->columnCount(), 9);
        QCOMPARE(Titulos(v->stganalisis), filas.front());
        QCOMPARE(FilasDe(v->stganalisis), filas.mid(1));
        QVERIFY(v->mmsupuestos->toPlainText().contains(QString::fromUtf8("Shapiro–Wilk")));
        QVERIFY(v->mmsupuestos->toPlainText().contains(QString::fromUtf8("Brown–Forsythe")));
        QVERIFY(b_->cuadros.mostrados.empty());
        // A second use opens a second window.
        principal_->MuestraAnalisisAmpliado();
        QCOMPARE(Ventanas(Area()).size(), 2);
    }

    void elMargenRecalculaLaEquivalencia() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        v->emargen->setFocus();
        v->emargen->selectAll();
        QTest::keyClicks(v->emargen, "5");
        QCOMPARE(FilasDe(v->stganalisis), FilasAnalisisEsperadas(EstudioEjemplo(), 5.0).mid(1));
        // (the example is one whose equivalence the margin turns)
        QVERIFY(FilasAnalisisEsperadas(EstudioEjemplo(), 5.0) !=
                FilasAnalisisEsperadas(EstudioEjemplo(), 2.0));
        QVERIFY(v->Lmargenestado->text().isEmpty());
        QTest::keyClicks(v->emargen, ",5");  // 5,5
        QCOMPARE(v->Margen().value_or(0), 5.5);
        v->emargen->selectAll();
        QTest::keyClicks(v->emargen, "x");
        QCOMPARE(v->stganalisis->item(0, 8)->text(), QString());
        QVERIFY(!v->Lmargenestado->text().isEmpty());
        QVERIFY(!v->Margen());
    }

    void elMargenSaleDeLaConfiguracion() {
        b_->configuracion.margenAceptacion = 4.5;
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        QCOMPARE(v->emargen->text(), QString("4.5"));
        QVERIFY(FilasAnalisisEsperadas(EstudioEjemplo(), 4.5) !=
                FilasAnalisisEsperadas(EstudioEjemplo(), 2.0));
        QCOMPARE(FilasDe(v->stganalisis), FilasAnalisisEsperadas(EstudioEjemplo(), 4.5).mid(1));
    }

    void laGraficaSeDibujaEnPantalla() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QImage imagen = v->grafica->grab().toImage();
        QVERIFY(imagen.width() > 200);
        QVERIFY(PixelesOscuros(imagen) > 200);
    }

    void unEstudioIncompletoOUnErrorNoAbrenVentana() {
        Estudio incompleto = EstudioEjemplo();
        incompleto.PonDato(2, 3, "");
        Abre(incompleto);
        principal_->MuestraAnalisisAmpliado();
        QCOMPARE(Ventanas(Area()).size(), 0);
        QCOMPARE(b_->cuadros.Mensajes().size(), std::size_t(1));

        principal_->VentanaEstudioActual()->close();
        Estudio letra = EstudioEjemplo();
        letra.PonDato(1, 2, "9x9");
        Abre(letra);
        principal_->MuestraAnalisisAmpliado();
        QCOMPARE(Ventanas(Area()).size(), 0);
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"'9x9' is not a valid floating point value."});
    }

    void imprimeYExportaLaMismaPagina() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        const QString pdfImpreso = b_->carpeta.filePath("impreso.pdf");
        b_->impresion.archivoPdf = pdfImpreso;
        v->botonimprimir->click();
        QCOMPARE(b_->impresion.veces, 1);
        QCOMPARE(Inicio(pdfImpreso, 5), QByteArray("%PDF-"));
        b_->impresion.respuesta = false;
        QVERIFY(!v->botonimprimirClick());

        const QString pdf = b_->carpeta.filePath("analisis.pdf");
        const QString png = b_->carpeta.filePath("analisis.png");
        b_->exportar.respuestas = {pdf, png};
        v->botonpdf->click();
        v->botonpng->click();
        QCOMPARE(Inicio(pdf, 5), QByteArray("%PDF-"));
        QImage imagen(png);
        QCOMPARE(imagen.size(), QSize(kAnchoPng, kAltoPng));
        QVERIFY(PixelesOscuros(imagen) > 2000);
        QCOMPARE(b_->exportar.titulos, QStringList({"Exportar a PDF", "Exportar a PNG"}));
        // Cancelled: nothing written.
        QVERIFY(!v->botonpdfClick());
        // A file that cannot be written: the error box, no crash.
        b_->exportar.respuestas = {b_->carpeta.filePath("no/existe/analisis.png")};
        QVERIFY(!v->botonpngClick());
        QCOMPARE(b_->cuadros.Errores().size(), std::size_t(1));
        QVERIFY(
            QString::fromStdString(b_->cuadros.Errores()[0]).startsWith("No se pudo escribir el archivo"));
    }

    void f1MuestraSuTema() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        principal_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal_));
        v->stganalisis->setFocus();
        QTest::keyClick(v->stganalisis, Qt::Key_F1);
        QVERIFY(!b_->ayuda.solicitudes.empty());
        QCOMPARE(b_->ayuda.solicitudes.back(), (SolicitudAyuda{kAyudaTema, kAyudaVentanaAnalisis, {}}));
        QCOMPARE(PaginaTema(kAyudaVentanaAnalisis), std::string("analisis_ampliado.html"));
    }

    void cerrarLaUltimaHijaDevuelveNuevoYAbrir() {
        VentanaAnalisis* v = AbreAnalisis();
        QVERIFY(v);
        principal_->VentanaEstudioActual()->close();
        QVERIFY(!principal_->Accion("mnuanalisis")->isEnabled());
        QVERIFY(!principal_->Accion("FileNewItem")->isEnabled());
        v->close();
        QVERIFY(principal_->Accion("FileNewItem")->isEnabled());
        QVERIFY(principal_->Accion("FileOpenItem")->isEnabled());
        QCOMPARE(Ventanas(Area()).size(), 0);
    }
};

QTEST_MAIN(PruebaVentanaAnalisis)
#include "VentanaAnalisisQtTest.moc"
