// The print-option dialogs ("FOPRT", and "Fopprt" and "Fopprt1", the DeskJet
// and laser content dialogs) on the real widgets.
#include "printing/AyudaImpresion.h"
#include "printing/DialogoImpresionFalso.h"

#include "analysis/CalculoEstabilidad.h"
#include "base/Cuadros.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "capture/Estudio.h"
#include "printing/DialogoAjustesImpresion.h"
#include "printing/DialogoContenidoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/LienzoGrabador.h"
#include "printing/MarcoPagina.h"
#include "printing/PapelPredeterminado.h"
#include "printing/TablasResultados.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Clicks item i of a radio group on its button.
static void Elige(GrupoOpciones* g, int i) {
    QRadioButton* b = g->Boton(i);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// The main window as the print dialogs see it: its open study, its print
// dialog and error box, and its decimal separator.
class PrincipalImpresion final : public Principal, public Cuadros {
public:
    std::optional<Estudio> estudio;
    QStringList errores;
    char separador = '.';
    Servicios serv;

    PrincipalImpresion() { serv.cuadros = this; }

    Servicios& servicios() override { return serv; }
    const Estudio* EstudioAbierto() const override { return estudio ? &*estudio : nullptr; }
    char SeparadorDecimal() const override { return separador; }
    void Error(const std::string& texto) override { errores << QString::fromStdString(texto); }
    // Nothing else is asked for by the print dialogs.
    VentanaEstudio* VentanaEstudioActual() const override { return nullptr; }
    VentanaEstudio* CreaVentanaEstudio(Estudio) override { return nullptr; }
    void AgregaHija(VentanaHija*) override {}
    bool ValidaCaptura() override { return false; }
    void AplicaEvento(EventoComandos) override {}
    QString TextoEstado() const override { return {}; }
    void PonEstado(const QString&) override {}
    QString TextoFirmas() const override { return {}; }
    void PonFirmas(const QString&) override {}
    double MargenAceptacion() const override { return 2.0; }
    std::string encabezado = kEncabezadoPredeterminado;
    std::string EncabezadoImpresion() const override { return encabezado; }
    QWidget* Ventana() override { return nullptr; }
    void Mensaje(const std::string&) override {}
    Respuesta PreguntaGuardar() override { return Respuesta::No; }
    Respuesta Pregunta(const std::string&, bool) override { return Respuesta::No; }
};

class PruebaDialogoContenidoImpresion : public QObject {
    Q_OBJECT

    // What the dialogs see of the program.
    PrincipalImpresion principal_;
    std::optional<Estudio>& estudio_ = principal_.estudio;
    QStringList& errores_ = principal_.errores;
    DialogoAjustesImpresion* foprt_ = nullptr;
    DialogoImpresionFalso dialogo_;
    std::vector<std::shared_ptr<LienzoGrabador>> lienzos_;
    QTemporaryDir carpeta_;

    Principal* Entorno() { return &principal_; }
    // The settings as the settings dialog of the test holds them.
    LectorAjustes Ajustes() {
        return [this] { return foprt_->Ajustes(); };
    }
    std::unique_ptr<DialogoContenidoImpresion> Dialogo(DisenoImpresion diseno) {
        return std::make_unique<DialogoContenidoImpresion>(diseno, Entorno(), Ajustes());
    }

    // Every job goes to a fresh recording canvas. It draws nothing on the
    // printer, so the printer gets no file to fill (a PDF file left empty is
    // a failed print).
    void Graba(DialogoContenidoImpresion& d) {
        dialogo_.archivoPdf.clear();
        d.PonFabricaLienzo([this](QPrinter&) {
            lienzos_.push_back(std::make_shared<LienzoGrabador>());
            return lienzos_.back();
        });
    }

    Estudio EstudioCompleto() {
        Estudio e = EstudioDePrueba(3, 3);
        // Values that compute: spread in every column.
        for (int c = 0; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r)
                e.PonDato(c, r, std::to_string(100 + c + r));
        return e;
    }

private slots:
    void init() {
        estudio_ = EstudioCompleto();
        foprt_ = new DialogoAjustesImpresion;
        dialogo_ = DialogoImpresionFalso{};
        principal_.servicios().impresion = &dialogo_;
        principal_.separador = '.';
        principal_.encabezado = kEncabezadoPredeterminado;
        dialogo_.archivoPdf = carpeta_.filePath("pagina.pdf");
        errores_.clear();
        lienzos_.clear();
    }
    void cleanup() {
        delete foprt_;
        foprt_ = nullptr;
    }

    void opcionesDeImpresion() {
        DialogoAjustesImpresion& f = *foprt_;
        QCOMPARE(f.windowTitle(), QString::fromUtf8("Opciones de impresión"));
        QCOMPARE(f.size(), QSize(316, 272));
        QVERIFY(f.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(f.grupoImpresora->title(), QString("Tipo de Impresora:"));
        QCOMPARE(f.grupoImpresora->Cuenta(), 2);
        QCOMPARE(f.grupoImpresora->Boton(0)->text(), QString("Impresora DeskJet "));
        QCOMPARE(f.grupoImpresora->Boton(1)->text(), QString("Impresora Laser Jet"));
        QCOMPARE(f.grupoMargen->title(), QString("Selecciona margen:"));
        QCOMPARE(f.grupoMargen->Cuenta(), 3);
        QCOMPARE(f.grupoMargen->Boton(0)->text(), QString("1 cm"));
        QCOMPARE(f.grupoMargen->Boton(1)->text(), QString("1.5 cm"));
        QCOMPARE(f.grupoMargen->Boton(2)->text(), QString("2.0 cm"));
        QCOMPARE(f.grupoImpresora->ItemIndex(), 0);
        QCOMPARE(f.grupoMargen->ItemIndex(), 1);
        QVERIFY(f.Ajustes() == AjustesImpresion{});
        QVERIFY(f.botonAceptar->isDefault());
    }

    void losAjustesCambianAlElegirSinEsperarOK() {
        DialogoAjustesImpresion& f = *foprt_;
        f.show();
        Elige(f.grupoImpresora, 1);
        QCOMPARE(f.Ajustes().tipo, TipoImpresora::LaserJet);
        Elige(f.grupoMargen, 0);
        QCOMPARE(f.Ajustes().margen, MargenImpresion::UnCm);
        Elige(f.grupoMargen, 2);
        QCOMPARE(f.Ajustes().margen, MargenImpresion::DosCm);
        // Closing with the close box keeps them.
        f.close();
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(f.Ajustes().tipo, TipoImpresora::LaserJet);
        QCOMPARE(f.Ajustes().margen, MargenImpresion::DosCm);
    }

    void okCierraConResultadoOK() {
        DialogoAjustesImpresion& f = *foprt_;
        f.show();
        QTest::mouseClick(f.botonAceptar, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void dialogosDeContenido() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        DialogoContenidoImpresion l(DisenoImpresion::Laser, Entorno(), Ajustes());
        for (DialogoContenidoImpresion* x :
             {static_cast<DialogoContenidoImpresion*>(&d), static_cast<DialogoContenidoImpresion*>(&l)}) {
            QCOMPARE(x->windowTitle(), QString("opciones"));
            QCOMPARE(x->size(), QSize(350, 229));
            QVERIFY(!x->isModal());
            QCOMPARE(x->grupoPagina->Cuenta(), 2);
            QCOMPARE(x->grupoPagina->Boton(0)->text(), QString::fromUtf8("Imprime Información General"));
            QCOMPARE(x->grupoPagina->Boton(1)->text(), QString("Imprime Resultados"));
            QCOMPARE(x->grupoPagina->ItemIndex(), 0);
            QCOMPARE(x->botonAceptar->text(), QString("Aceptar"));
            QCOMPARE(x->botonCancelar->text(), QString("Cancelar"));
            QVERIFY(x->botonAceptar->isDefault());
        }
        QCOMPARE(d.grupoPagina->title(), QString("Imprimir:"));
        QCOMPARE(l.grupoPagina->title(), QString("Imprimir en Lasser:"));
        QCOMPARE(d.objectName(), QString("Fopprt"));
        QCOMPARE(l.objectName(), QString("Fopprt1"));
    }

    void cancelarYEscapeOcultanYLaEleccionQueda() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        d.show();
        Elige(d.grupoPagina, 1);
        QTest::mouseClick(d.botonCancelar, Qt::LeftButton);
        QVERIFY(!d.isVisible());
        d.show();
        QCOMPARE(d.Pagina(), PaginaImpresion::Resultados);
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.Pagina(), PaginaImpresion::Resultados);
    }

    void cancelarElDialogoDeImpresionNoHaceNada() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        Graba(d);
        d.grupoPagina->PonItemIndex(1);
        estudio_->PonDato(1, 1, "x");  // a computation would fail
        dialogo_.respuesta = false;
        d.show();
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QCOMPARE(dialogo_.veces, 1);
        QVERIFY(lienzos_.empty());
        QVERIFY(errores_.isEmpty());  // nothing was computed
        QVERIFY(d.isVisible());
    }

    void aceptarImprimeLaPaginaElegidaEnSuDiseno_data() {
        QTest::addColumn<bool>("laser");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("DeskJet información") << false << 0 << QString::fromUtf8("INFORMACIÓN GENERAL");
        QTest::newRow("DeskJet resultados")
            << false << 1 << QString::fromUtf8("LISTA DE MEDIAS ARITMÉTICAS E INTERVALO DE CONFIANZA");
        QTest::newRow("láser información") << true << 0 << QString::fromUtf8("Información General");
        QTest::newRow("láser resultados")
            << true << 1 << QString::fromUtf8("Lista de Medias aritméticas e Intervalo de Confianza");
    }
    void aceptarImprimeLaPaginaElegidaEnSuDiseno() {
        QFETCH(bool, laser);
        QFETCH(int, pagina);
        QFETCH(QString, titulo);
        std::unique_ptr<DialogoContenidoImpresion> d;
        if (laser)
            d = Dialogo(DisenoImpresion::Laser);
        else
            d = Dialogo(DisenoImpresion::DeskJet);
        Graba(*d);
        d->grupoPagina->PonItemIndex(pagina);
        d->show();
        QTest::mouseClick(d->botonAceptar, Qt::LeftButton);
        QCOMPARE(dialogo_.veces, 1);
        QCOMPARE(int(lienzos_.size()), 1);
        const LienzoGrabador& l = *lienzos_[0];
        QCOMPARE(l.TrabajosTerminados(), 1);
        QCOMPARE(l.Llamadas().front().valor, laser ? 600 : 300);
        QVERIFY(Busca(l, titulo.toStdString()).y > 0);
        QVERIFY(errores_.isEmpty());
        QVERIFY(d->isVisible());  // stays open for the next print
    }

    void lasAjustesSeLeenAlImprimir() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        DialogoContenidoImpresion l(DisenoImpresion::Laser, Entorno(), Ajustes());
        Graba(d);
        Graba(l);
        foprt_->grupoImpresora->PonItemIndex(1);
        foprt_->grupoMargen->PonItemIndex(2);
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QTest::mouseClick(l.botonAceptar, Qt::LeftButton);
        QCOMPARE(int(lienzos_.size()), 2);
        // DeskJet layout: 14-point header, 13-point body, edge at 5 units of 14 px.
        QCOMPARE(Busca(*lienzos_[0], "Tolvenex").tamano, 14);
        QCOMPARE(Busca(*lienzos_[0], "Fecha: 15/12/2026").tamano, 13);
        QCOMPARE(Busca(*lienzos_[0], "Fecha: 15/12/2026").x, 5 * 14);
        // Laser layout: fixed fonts and edge.
        QCOMPARE(Busca(*lienzos_[1], "Tolvenex").tamano, 12);
        QCOMPARE(Busca(*lienzos_[1], "Fecha: 15/12/2026").x, 45 * 12);
    }

    // The header's first line is the lab's name from the settings, on both
    // pages of both layouts; the rest of the header stays.
    void elEncabezadoEsElDeLaConfiguracion() {
        principal_.encabezado = "Laboratorio Central de Control";
        for (const auto diseno : {DisenoImpresion::DeskJet, DisenoImpresion::Laser}) {
            auto d = Dialogo(diseno);
            Graba(*d);
            for (int pagina : {0, 1}) {
                d->grupoPagina->PonItemIndex(pagina);
                QTest::mouseClick(d->botonAceptar, Qt::LeftButton);
                const LienzoGrabador& l = *lienzos_.back();
                QCOMPARE(l.TrabajosTerminados(), 1);
                const int renglon = diseno == DisenoImpresion::Laser ? 100 : 50;  // 12 points at 600 or 300 dpi
                QCOMPARE(Busca(l, "Laboratorio Central de Control").y, 5 * renglon);
                QCOMPARE(Busca(l, "Tolvenex").y, -1);
                QCOMPARE(Busca(l, "Control de Calidad").y, 6 * renglon);
            }
        }
        QVERIFY(errores_.isEmpty());
    }

    // The print dialog starts from the machine's default sheet.
    void laHojaEsLaPredeterminada() {
        auto d = Dialogo(DisenoImpresion::Laser);
        QCOMPARE(d->Impresora().pageLayout().pageSize().id(), PapelPredeterminado().id());
    }

    void cadaAceptarCalculaDeNuevoYEsUnTrabajo() {
        DialogoContenidoImpresion d(DisenoImpresion::Laser, Entorno(), Ajustes());
        Graba(d);
        d.grupoPagina->PonItemIndex(1);
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        const std::string media1 = TextoEn(*lienzos_[0], 135 * 12, 15 * 100);
        const std::string esperada1 = NumeroImpreso(CalculaEstabilidad(*estudio_, '.').Media[1], '.');
        estudio_->PonDato(1, 1, "200");  // the study changes between prints
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QCOMPARE(int(lienzos_.size()), 2);
        QCOMPARE(lienzos_[1]->TrabajosTerminados(), 1);
        const std::string media2 = TextoEn(*lienzos_[1], 135 * 12, 15 * 100);
        const std::string esperada2 = NumeroImpreso(CalculaEstabilidad(*estudio_, '.').Media[1], '.');
        QVERIFY(esperada1 != esperada2);
        QCOMPARE(QString::fromStdString(media1), QString::fromStdString(esperada1));
        QCOMPARE(QString::fromStdString(media2), QString::fromStdString(esperada2));
    }

    // The cells are read and the figures written with the main window's separator.
    void elSeparadorEsElDeLaVentanaPrincipal() {
        principal_.separador = ',';
        DialogoContenidoImpresion d(DisenoImpresion::Laser, Entorno(), Ajustes());
        Graba(d);
        d.grupoPagina->PonItemIndex(1);
        estudio_->PonDato(1, 1, "199,5");
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QVERIFY2(errores_.isEmpty(), qPrintable(errores_.join(" ")));
        QCOMPARE(int(lienzos_.size()), 1);
        QCOMPARE(QString::fromStdString(TextoEn(*lienzos_[0], 135 * 12, 15 * 100)), QString("135,5"));
    }

    void unErrorDeCalculoDetieneAntesDeComenzar() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        Graba(d);
        d.grupoPagina->PonItemIndex(1);
        estudio_->PonDato(2, 3, "1,5x");
        d.show();
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QCOMPARE(errores_, QStringList{"'1,5x' is not a valid floating point value."});
        QVERIFY(lienzos_.empty());  // no job was begun
        QVERIFY(d.isVisible());
    }

    void unaPaginaQueFallaSeAbandonaYSeMuestraElError() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        d.PonFabricaLienzo([this](QPrinter&) {
            lienzos_.push_back(std::make_shared<LienzoGrabador>());
            lienzos_.back()->fallaEnTexto = lienzos_.size() == 1 ? 12 : 0;
            return lienzos_.back();
        });
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QCOMPARE(errores_, QStringList{"I/O error 28."});
        QCOMPARE(lienzos_[0]->TrabajosAbortados(), 1);
        QVERIFY(!lienzos_[0]->Imprimiendo());
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QCOMPARE(lienzos_[1]->TrabajosTerminados(), 1);
    }

    void sinEstudioNoSeLeeNadaYElDialogoSeOculta() {
        DialogoContenidoImpresion d(DisenoImpresion::Laser, Entorno(), Ajustes());
        Graba(d);
        d.show();
        estudio_.reset();  // the study window closed
        QTest::mouseClick(d.botonAceptar, Qt::LeftButton);
        QCOMPARE(dialogo_.veces, 0);
        QVERIFY(lienzos_.empty());
        QVERIFY(!d.isVisible());
    }

    void alCerrarElEstudioLosDialogosSeOcultan() {
        DialogoContenidoImpresion d(DisenoImpresion::DeskJet, Entorno(), Ajustes());
        DialogoContenidoImpresion l(DisenoImpresion::Laser, Entorno(), Ajustes());
        d.show();
        l.show();
        d.grupoPagina->PonItemIndex(1);
        d.EstudioCerrado();
        l.EstudioCerrado();
        QVERIFY(!d.isVisible());
        QVERIFY(!l.isVisible());
        QCOMPARE(d.Pagina(), PaginaImpresion::Resultados);
    }

    // The real canvas, printing to the PDF that the print dialog chose.
    void imprimeUnPdfDeUnaPagina_data() {
        QTest::addColumn<bool>("laser");
        QTest::addColumn<int>("resolucion");
        QTest::newRow("DeskJet") << false << 300;
        QTest::newRow("láser") << true << 600;
    }
    void imprimeUnPdfDeUnaPagina() {
        QFETCH(bool, laser);
        QFETCH(int, resolucion);
        std::unique_ptr<DialogoContenidoImpresion> d;
        if (laser)
            d = Dialogo(DisenoImpresion::Laser);
        else
            d = Dialogo(DisenoImpresion::DeskJet);
        d->grupoPagina->PonItemIndex(1);
        QFile::remove(dialogo_.archivoPdf);
        QTest::mouseClick(d->botonAceptar, Qt::LeftButton);
        QVERIFY2(errores_.isEmpty(), qPrintable(errores_.join(" ")));
        QCOMPARE(d->Impresora().resolution(), resolucion);
        QFile pdf(dialogo_.archivoPdf);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        const QRegularExpression pagina("/Type\\s*/Page(?!s)");
        QCOMPARE(int(QString::fromLatin1(bytes).count(pagina)), 1);
        // The job carries the study's name, as the command line names it.
        QCOMPARE(d->Impresora().docName(), QString::fromStdString(estudio_->NombreArchivo));
        QVERIFY(!d->Impresora().docName().isEmpty());
    }
};

QTEST_MAIN(PruebaDialogoContenidoImpresion)
#include "DialogoContenidoImpresionQtTest.moc"
