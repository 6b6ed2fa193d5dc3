// Ayuda > Calificación de la instalación...: the window runs the
// qualification with its progress bar and shows, prints and exports the same
// report as the command line.
#include "app/BancoVentanas.h"
#include "audit/CadenaAuditoria.h"
#include "audit/RegistroAuditoria.h"
#include "app/TablaComandos.h"
#include "base/Comandos.h"
#include "base/Sha256.h"
#include "base/TemasAyuda.h"
#include "qualification/VentanaCalificacion.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "audit/DialogoMotivoFalso.h"

class PruebaVentanaCalificacion : public QObject {
    Q_OBJECT

    BancoVentanas banco_;

    VentanaCalificacion* Abre() {
        banco_.principal->Accion("mnucalificacion")->trigger();
        const auto hijas = banco_.principal->findChildren<VentanaCalificacion*>();
        return hijas.isEmpty() ? nullptr : hijas.back();
    }

private slots:
    void initTestCase() { QVERIFY(banco_.Inicia()); }

    void ElMenuLaAbreConSuTituloYElInformeCompleto() {
        QAction* accion = banco_.principal->Accion("mnucalificacion");
        QVERIFY(accion);
        QCOMPARE(accion->text(), QString::fromUtf8("Ca&lificación de la instalación..."));
        QVERIFY(accion->isEnabled());
        VentanaCalificacion* v = Abre();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QString::fromUtf8("Calificación de la instalación"));
        QCOMPARE(v->property("ayuda").toInt(), kAyudaVentanaCalificacion);
        QVERIFY(v->Resultado().has_value());
        QCOMPARE(v->barraAvance->value(), v->barraAvance->maximum());
        QCOMPARE(v->barraAvance->maximum(), PasosOperacionales() + 1);
        QStringList lineas;
        for (const std::string& l : LineasInformeCalificacion(*v->Resultado()))
            lineas << QString::fromStdString(l);
        QCOMPARE(v->textoInforme->toPlainText(), lineas.join(QLatin1Char('\n')));
        // The known answers pass; the test program's folder has no manifest,
        // so the installation check fails and says why.
        QVERIFY(v->Resultado()->operacion.Pasa());
        QVERIFY(!v->Resultado()->instalacion.Pasa());
        QVERIFY(v->textoInforme->toPlainText().contains(QString::fromUtf8("Error: no se encuentra el manifiesto")));
        QCOMPARE(v->etiquetaDictamen->text(), QStringLiteral("DICTAMEN: FALLA"));
        QVERIFY(v->botonImprimir->isEnabled() && v->botonPdf->isEnabled());
        v->close();
    }

    void ImprimeYExportaLaMismaPaginaEnPdf() {
        VentanaCalificacion* v = Abre();
        QVERIFY(v);
        const QString pdf = banco_.carpeta.filePath(QStringLiteral("calificacion.pdf"));
        banco_.exportar.respuestas = {pdf};
        QVERIFY(v->ExportaPdf());
        QFile archivo(pdf);
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QVERIFY(archivo.readAll().startsWith("%PDF-"));
        QVERIFY(!v->ExportaPdf());  // cancelled: nothing written, no message
        QVERIFY(banco_.cuadros.mostrados.empty());
        QVERIFY(v->Imprime());
        QVERIFY(QFile::exists(banco_.impresion.archivoPdf));
        banco_.impresion.respuesta = false;
        QVERIFY(!v->Imprime());
        banco_.impresion.respuesta = true;
        v->close();
    }

    void UnPdfQueNoSePuedeEscribirSeDice() {
        VentanaCalificacion* v = Abre();
        QVERIFY(v);
        banco_.exportar.respuestas = {banco_.carpeta.filePath(QStringLiteral("no-existe/c.pdf"))};
        QVERIFY(!v->ExportaPdf());
        const std::vector<std::string> errores = banco_.cuadros.Errores();
        QCOMPARE(errores.size(), std::size_t(1));
        QVERIFY(errores.front().rfind("No se pudo escribir el archivo", 0) == 0);
        banco_.cuadros.mostrados.clear();
        v->close();
    }

    // With the trail on, each run is on the program's own trail; off, nothing is written.
    void CadaEjecucionQuedaEnElRegistroDelPrograma() {
        QStandardPaths::setTestModeEnabled(true);
        const QString ruta = QString::fromStdString(RutaRegistroDelPrograma());
        QFile::remove(ruta);
        DialogoMotivoFalso motivo;
        RegistroAuditoria registro(true, banco_.cuadros, motivo, [] { return nullptr; });
        banco_.servicios.auditoria = &registro;
        VentanaCalificacion* v = Abre();
        QVERIFY(v);
        v->close();
        QFile archivo(ruta);
        QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(ruta));
        const QByteArray bytes = archivo.readAll();
        archivo.close();
        const LecturaRegistro r = LeeRegistro(std::string_view(bytes.constData(), bytes.size()), Sha256Hex);
        QVERIFY(r.integro);
        QCOMPARE(r.eventos.size(), std::size_t{1});
        QCOMPARE(r.eventos[0].accion, std::string("calificación"));
        QCOMPARE(r.eventos[0].detalles, DetallesCalificacion(*v->Resultado(), ""));
        QVERIFY(banco_.cuadros.Errores().empty());

        RegistroAuditoria apagado(false, banco_.cuadros, motivo, [] { return nullptr; });
        banco_.servicios.auditoria = &apagado;
        Abre()->close();
        banco_.servicios.auditoria = nullptr;
        QVERIFY(archivo.open(QIODevice::ReadOnly));
        QCOMPARE(archivo.readAll(), bytes);
        QFile::remove(ruta);
    }

    void SiempreDisponibleYConSuTemaDeAyuda() {
        // A row of the command table that no event turns off.
        for (std::size_t e = 0; e < kNumeroEventos; ++e)
            QVERIFY(EfectoDe(Comando::Calificacion, static_cast<EventoComandos>(e)) != Efecto::Desactiva);
        QCOMPARE(ComandoDeElemento("mnucalificacion"), std::optional<Comando>(Comando::Calificacion));
        QCOMPARE(QString::fromStdString(PaginaTema(kAyudaVentanaCalificacion)), QStringLiteral("calificacion.html"));
    }
};

QTEST_MAIN(PruebaVentanaCalificacion)
#include "VentanaCalificacionQtTest.moc"
