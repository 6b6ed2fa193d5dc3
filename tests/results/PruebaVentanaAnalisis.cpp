// The window "Análisis ampliado": its command and state, the table and the
// margin, the chart, printing and export, help.
#include "comun/EstudioEjemplo.h"
#include "app/CuadrosFalsos.h"
#include "app/VisorAyudaFalso.h"
#include "printing/DialogoImpresionFalso.h"

#include "app/Configuracion.h"
#include "app/Main.h"
#include "base/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/Fdatos.h"
#include "results/VentanaAnalisis.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <deque>
#include <memory>

Q_DECLARE_METATYPE(SolicitudAyuda)

namespace {

// Answers the export dialog with the given files, then cancels.
class DialogoExportarFalso : public DialogoExportar {
public:
    std::deque<QString> respuestas;
    QStringList titulos;
    std::optional<QString> Guardar(QWidget*, const QString& titulo, const QString&, const QString&) override {
        titulos << titulo;
        if (respuestas.empty()) return std::nullopt;
        const QString r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};

QList<TFanalisis*> Ventanas(QMdiArea* area) {
    QList<TFanalisis*> r;
    for (QMdiSubWindow* v : area->subWindowList())
        if (auto* a = qobject_cast<TFanalisis*>(v)) r << a;
    return r;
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

    std::unique_ptr<CuadrosFalsos> cuadros_;
    std::unique_ptr<DialogoImpresionFalso> impresion_;
    std::unique_ptr<DialogoExportarFalso> exportar_;
    std::unique_ptr<VisorAyudaFalso> visor_;
    std::unique_ptr<Configuracion> configuracion_;
    std::unique_ptr<Servicios> servicios_;
    std::unique_ptr<TMainForm> principal_;
    std::unique_ptr<QTemporaryDir> carpeta_;

    QMdiArea* Area() { return principal_->AreaHijas(); }

    // The study given whole, as after Abrir...
    TFinforma* Abre(TEstudio estudio) {
        TFinforma* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Abrir);
        return f;
    }
    TFanalisis* AbreAnalisis() {
        Abre(EstudioEjemplo());
        principal_->Accion("mnuanalisis")->trigger();
        const auto v = Ventanas(Area());
        return v.isEmpty() ? nullptr : v.back();
    }

private slots:
    void init() {
        cuadros_ = std::make_unique<CuadrosFalsos>();
        impresion_ = std::make_unique<DialogoImpresionFalso>();
        exportar_ = std::make_unique<DialogoExportarFalso>();
        visor_ = std::make_unique<VisorAyudaFalso>();
        configuracion_ = std::make_unique<Configuracion>(ConfiguracionPredeterminada());
        carpeta_ = std::make_unique<QTemporaryDir>();
        servicios_ = std::make_unique<Servicios>();
        servicios_->cuadros = cuadros_.get();
        servicios_->impresion = impresion_.get();
        servicios_->exportar = exportar_.get();
        servicios_->ayuda = visor_.get();
        servicios_->configuracion = configuracion_.get();
        principal_ = std::make_unique<TMainForm>(*servicios_);
        principal_->resize(1400, 1000);
        principal_->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal_.get()));
    }
    void cleanup() {
        principal_.reset();
        servicios_.reset();
        carpeta_.reset();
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
        const EventoComandos eventos[] = {EventoComandos::Nuevo,        EventoComandos::RejillaEntrada,
                                          EventoComandos::UltimaCelda,  EventoComandos::CierraEstudio,
                                          EventoComandos::CierraUltimaHija, EventoComandos::Abrir,
                                          EventoComandos::CerrarEstudio};
        for (EventoComandos e : eventos) {
            principal_->AplicaEvento(e);
            QCOMPARE(analisis->isEnabled(), intervalo->isEnabled());
        }
        principal_->AplicaEvento(EventoComandos::Abrir);
        QVERIFY(analisis->isEnabled());
    }

    void abreLaVentanaConTablaValoresYSupuestos() {
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        QCOMPARE(Area()->activeSubWindow(), v);
        QCOMPARE(v->windowTitle(), QString::fromUtf8("Análisis ampliado"));
        QCOMPARE(v->Lvalores->text(), QString("t de tabla = 2.86    t exacta = 2.86275    (gl = 6)"));
        QCOMPARE(v->emargen->text(), QString("2"));  // the default of the settings
        QCOMPARE(v->stganalisis->rowCount(), 2);
        QCOMPARE(v->stganalisis->columnCount(), 9);
        QCOMPARE(v->stganalisis->horizontalHeaderItem(8)->text(), QString("EQUIVALENCIA"));
        const QStringList fila1 = {"CondTiemp1", "99", "98.0198", "-2", "-4.33743", "0.337426"};
        for (int c = 0; c < fila1.size(); ++c) QCOMPARE(v->stganalisis->item(0, c)->text(), fila1[c]);
        QCOMPARE(v->stganalisis->item(0, 7)->text(), QString("ESTABLE"));
        QCOMPARE(v->stganalisis->item(0, 8)->text(), QString("NO EQUIVALENTE"));
        QCOMPARE(v->stganalisis->item(1, 7)->text(), QString("INESTABLE"));
        QVERIFY(v->mmsupuestos->toPlainText().contains(QString::fromUtf8("Shapiro–Wilk")));
        QVERIFY(v->mmsupuestos->toPlainText().contains(QString::fromUtf8("Brown–Forsythe")));
        QVERIFY(cuadros_->mostrados.empty());
        // A second use opens a second window.
        principal_->mnuanalisisClick();
        QCOMPARE(Ventanas(Area()).size(), 2);
    }

    void elMargenRecalculaLaEquivalencia() {
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        v->emargen->setFocus();
        v->emargen->selectAll();
        QTest::keyClicks(v->emargen, "5");
        QCOMPARE(v->stganalisis->item(0, 8)->text(), QString("EQUIVALENTE"));
        QCOMPARE(v->stganalisis->item(1, 8)->text(), QString("NO EQUIVALENTE"));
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
        configuracion_->margenAceptacion = 4.5;
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        QCOMPARE(v->emargen->text(), QString("4.5"));
        QCOMPARE(v->stganalisis->item(0, 8)->text(), QString("EQUIVALENTE"));
    }

    void laGraficaSeDibujaEnPantalla() {
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QImage imagen = v->grafica->grab().toImage();
        QVERIFY(imagen.width() > 200);
        QVERIFY(PixelesOscuros(imagen) > 200);
    }

    void unEstudioIncompletoOUnErrorNoAbrenVentana() {
        TEstudio incompleto = EstudioEjemplo();
        incompleto.PonDato(2, 3, "");
        Abre(incompleto);
        principal_->mnuanalisisClick();
        QCOMPARE(Ventanas(Area()).size(), 0);
        QCOMPARE(cuadros_->Mensajes().size(), std::size_t(1));

        principal_->Finforma()->close();
        TEstudio letra = EstudioEjemplo();
        letra.PonDato(1, 2, "9x9");
        Abre(letra);
        principal_->mnuanalisisClick();
        QCOMPARE(Ventanas(Area()).size(), 0);
        QCOMPARE(cuadros_->Errores(), std::vector<std::string>{"'9x9' is not a valid floating point value."});
    }

    void imprimeYExportaLaMismaPagina() {
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        const QString pdfImpreso = carpeta_->filePath("impreso.pdf");
        impresion_->archivoPdf = pdfImpreso;
        v->botonimprimir->click();
        QCOMPARE(impresion_->veces, 1);
        QCOMPARE(Inicio(pdfImpreso, 5), QByteArray("%PDF-"));
        impresion_->respuesta = false;
        QVERIFY(!v->botonimprimirClick());

        const QString pdf = carpeta_->filePath("analisis.pdf");
        const QString png = carpeta_->filePath("analisis.png");
        exportar_->respuestas = {pdf, png};
        v->botonpdf->click();
        v->botonpng->click();
        QCOMPARE(Inicio(pdf, 5), QByteArray("%PDF-"));
        QImage imagen(png);
        QCOMPARE(imagen.size(), QSize(kAnchoPng, kAltoPng));
        QVERIFY(PixelesOscuros(imagen) > 2000);
        QCOMPARE(exportar_->titulos, QStringList({"Exportar a PDF", "Exportar a PNG"}));
        // Cancelled: nothing written.
        QVERIFY(!v->botonpdfClick());
        // A file that cannot be written: the error box, no crash.
        exportar_->respuestas = {carpeta_->filePath("no/existe/analisis.png")};
        QVERIFY(!v->botonpngClick());
        QCOMPARE(cuadros_->Errores().size(), std::size_t(1));
        QVERIFY(QString::fromStdString(cuadros_->Errores()[0]).startsWith("No se pudo escribir el archivo"));
    }

    void f1MuestraSuTema() {
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        principal_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal_.get()));
        v->stganalisis->setFocus();
        QTest::keyClick(v->stganalisis, Qt::Key_F1);
        QVERIFY(!visor_->solicitudes.empty());
        QCOMPARE(visor_->solicitudes.back(), (SolicitudAyuda{kAyudaTema, kAyudaVentanaAnalisis, {}}));
        QCOMPARE(PaginaTema(kAyudaVentanaAnalisis), std::string("analisis_ampliado.html"));
    }

    void cerrarLaUltimaHijaDevuelveNuevoYAbrir() {
        TFanalisis* v = AbreAnalisis();
        QVERIFY(v);
        principal_->Finforma()->close();
        QVERIFY(!principal_->Accion("mnuanalisis")->isEnabled());
        QVERIFY(!principal_->Accion("FileNewItem")->isEnabled());
        v->close();
        QVERIFY(principal_->Accion("FileNewItem")->isEnabled());
        QVERIFY(principal_->Accion("FileOpenItem")->isEnabled());
        QCOMPARE(Ventanas(Area()).size(), 0);
    }
};

QTEST_MAIN(PruebaVentanaAnalisis)
#include "PruebaVentanaAnalisis.moc"
