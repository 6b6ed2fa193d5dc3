// The print commands of the main window: ImprimeDeskJet, ImprimeLaser,
// OpcionesDeImpresion and the print dialogs made at start-up.
#include "app/BancoVentanas.h"
#include "printing/AyudaImpresion.h"

#include "capture/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "printing/DialogoAjustesImpresion.h"
#include "printing/DialogoContenidoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/ImpresionPrincipal.h"
#include "printing/LienzoGrabador.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// Each test runs against a new main window with its real print dialogs, while a LienzoGrabador
// takes the place of the printer behind each content dialog. Qt Test calls init before and cleanup
// after each test and each data row, but this object lives through them all, so whatever it holds
// has to be reset there.
class PruebaImpresionPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    // Points at the window that b_ handed out, so it is cleared before b_ is reset.
    VentanaPrincipal* principal_ = nullptr;
    // One entry for each canvas a dialog asked for, in the order of asking. An empty list
    // therefore proves that no print got as far as its canvas.
    std::vector<std::pair<char, std::shared_ptr<LienzoGrabador>>> lienzos_;  // 'd' or 'l'
    // The main window's print dialogs, found by their object names.
    QPointer<DialogoAjustesImpresion> ajustes_;
    // A QPointer turns null when its object is destroyed, which is what the check in cleanup
    // relies on.
    QPointer<DialogoContenidoImpresion> deskjet_, laser_;

    // A click on a dialog's button, and a choice in one of its groups, by their names.
    static void Pulsa(QDialog* dialogo, const char* boton) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(boton), Qt::LeftButton);
    }
    static void Elige(QDialog* dialogo, const char* grupo, int indice) {
        dialogo->findChild<GrupoOpciones*>(grupo)->PonItemIndex(indice);
    }

    // Fills every cell, columns 0 to 2 and rows 1 to 3, so that the commands' completeness check
    // passes. Column 0 holds 100, 101, 102 and column 2 ends at 99 + 4 + 3 = 106, so each column
    // has some spread.
    static Estudio EstudioCompleto() {
        Estudio e = EstudioDePrueba(2, 3);
        for (int c = 0; c <= 2; ++c)
            for (int r = 1; r <= 3; ++r)
                e.PonDato(c, r, std::to_string(99 + c * 2 + r));
        return e;
    }

    // Swaps the dialog's canvas factory for one that ignores the QPrinter and adds a new recorder
    // on each call. The mark is captured by value, and tells later which dialog asked for the
    // canvas.
    void Graba(DialogoContenidoImpresion* d, char marca) {
        d->PonFabricaLienzo([this, marca](QPrinter&) {
            lienzos_.emplace_back(marca, std::make_shared<LienzoGrabador>());
            return lienzos_.back().second;
        });
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        principal_ = &b_->Crea();
        // The dialogs have to exist before they can be looked up by name and given their
        // recorders.
        principal_->CreaDialogosImpresion();
        ajustes_ = principal_->findChild<DialogoAjustesImpresion*>("FOPRT");
        deskjet_ = principal_->findChild<DialogoContenidoImpresion*>("Fopprt");
        laser_ = principal_->findChild<DialogoContenidoImpresion*>("Fopprt1");
        Graba(deskjet_, 'd');
        Graba(laser_, 'l');
        // Drops the recorders of the previous test, which would otherwise upset the counts of this
        // one.
        lienzos_.clear();
        principal_->show();
    }
    void cleanup() {
        principal_ = nullptr;
        // Destroying the window takes its child dialogs with it, and so empties the three
        // QPointers.
        b_.reset();
        QVERIFY(!ajustes_ && !deskjet_ && !laser_);  // they went with the main window
    }

    void seCreanEnOrdenYViven() {
        QVERIFY(ajustes_ && deskjet_ && laser_);
        const auto hijos = principal_->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList nombres;
        // Other dialogs that are children of the window are passed over, so adding one does not
        // upset this test.
        for (QDialog* d : hijos)
            if (d == ajustes_ || d == deskjet_ || d == laser_) nombres << d->objectName();
        // Children are listed in the order they were added to their parent, so this is the order
        // of creation: the laser dialog comes before the DeskJet one.
        QCOMPARE(nombres, (QStringList{"FOPRT", "Fopprt1", "Fopprt"}));
        QVERIFY(!ajustes_->isVisible() && !deskjet_->isVisible() && !laser_->isVisible());
    }

    void sinCapturaCompletaNoSeAbreNada() {
        principal_->CreaVentanaEstudio(Estudio());  // empty cells
        principal_->ImprimeDeskJet();
        principal_->ImprimeLaser();
        // One message for each of the two commands.
        QCOMPARE(int(b_->cuadros.Mensajes().size()), 2);
        QVERIFY(!deskjet_->isVisible());
        QVERIFY(!laser_->isVisible());
    }

    void unDialogoAbiertoQuedaSiLaRevisionFalla() {
        VentanaEstudio* v = principal_->CreaVentanaEstudio(EstudioCompleto());
        principal_->ImprimeDeskJet();
        QVERIFY(deskjet_->isVisible());
        // Empties one cell of the study the window is showing, so the second command fails the
        // check that the first one passed.
        v->estudio().PonDato(1, 2, "");
        principal_->ImprimeDeskJet();
        QCOMPARE(int(b_->cuadros.Mensajes().size()), 1);
        QVERIFY(deskjet_->isVisible());
    }

    void cadaComandoAbreSuDialogoSinBloquear() {
        principal_->CreaVentanaEstudio(EstudioCompleto());
        principal_->ImprimeDeskJet();
        QVERIFY(deskjet_->isVisible());
        QVERIFY(!laser_->isVisible());
        // The dialog is up while no modal widget is active, so the main window can still take the
        // next command.
        QVERIFY(!QApplication::activeModalWidget());
        principal_->ImprimeLaser();
        QVERIFY(laser_->isVisible());
        QVERIFY(b_->cuadros.mostrados.empty());
        // Both open: each prints its own layout.
        Pulsa(deskjet_, "BitBtn1");
        Pulsa(laser_, "BitBtn1");
        QCOMPARE(int(lienzos_.size()), 2);
        // The canvases come in the order of the clicks, and the capitals in the heading tell the
        // DeskJet layout from the laser one.
        QCOMPARE(lienzos_[0].first, 'd');
        QVERIFY(Busca(*lienzos_[0].second, "INFORMACIÓN GENERAL").y > 0);
        QCOMPARE(lienzos_[1].first, 'l');
        QVERIFY(Busca(*lienzos_[1].second, "Información General").y > 0);
    }

    void opcionesDeImpresionAbreElDialogoDelTipo_data() {
        // The index to choose in the SELECPRT group; the second column says which of the two
        // content dialogs must open.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("deskjet");
        QTest::newRow("DeskJet") << 0 << true;
        QTest::newRow("Laser Jet") << 1 << false;
    }
    void opcionesDeImpresionAbreElDialogoDelTipo() {
        QFETCH(int, tipo);
        QFETCH(bool, deskjet);
        principal_->CreaVentanaEstudio(EstudioCompleto());
        bool modal = false;
        // Queued before the call below, because OpcionesDeImpresion does not return until its
        // dialog closes. The lambda runs inside the dialog's own event loop and is what lets the
        // test go on.
        QTimer::singleShot(0, this, [&] {
            // Only noted here and checked after the call: a failing QVERIFY would return from the
            // lambda alone and leave the dialog open.
            modal = QApplication::activeModalWidget() == ajustes_.data();
            Elige(ajustes_, "SELECPRT", tipo);
            Pulsa(ajustes_, "BitBtn1");
        });
        principal_->OpcionesDeImpresion();
        QVERIFY(modal);
        QVERIFY(!ajustes_->isVisible());
        QCOMPARE(deskjet_->isVisible(), deskjet);
        QCOMPARE(laser_->isVisible(), !deskjet);
    }

    void cerrarOpcionesConservaAjustesYNoAbreNada() {
        principal_->CreaVentanaEstudio(EstudioCompleto());
        QTimer::singleShot(0, this, [&] {
            Elige(ajustes_, "SELECPRT", 1);
            Elige(ajustes_, "SELECMAR", 0);
            ajustes_->close();
        });
        principal_->OpcionesDeImpresion();
        QVERIFY(!deskjet_->isVisible());
        QVERIFY(!laser_->isVisible());
        // The type chosen is kept even though the dialog was closed without pressing its button.
        QCOMPARE(ajustes_->Ajustes().tipo, TipoImpresora::LaserJet);
        // ImprimeDeskJet still opens the DeskJet dialog, whose pages use the
        // 14-point header and 13-point body, the edge at 1 unit.
        principal_->ImprimeDeskJet();
        QVERIFY(deskjet_->isVisible());
        Pulsa(deskjet_, "BitBtn1");
        QCOMPARE(int(lienzos_.size()), 1);
        QCOMPARE(Busca(*lienzos_[0].second, "Tolvenex").tamano, 14);
        QCOMPARE(Busca(*lienzos_[0].second, "Fecha: 15/12/2026").tamano, 13);
        QCOMPARE(Busca(*lienzos_[0].second, "Fecha: 15/12/2026").x, 1 * 14);
    }

    void unErrorDeCalculoVaAlCuadroDeErrorSinTrabajo() {
        VentanaEstudio* v = principal_->CreaVentanaEstudio(EstudioCompleto());
        // The cell is not empty, so the command opens the dialog; the failure comes only when the
        // results page is computed.
        v->estudio().PonDato(2, 1, "abc");  // complete, but not a number
        principal_->ImprimeLaser();
        Elige(laser_, "opcion", 1);
        Pulsa(laser_, "BitBtn1");
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"'abc' is not a valid floating point value."});
        // The computation fails before a canvas is asked for, so no print job is begun, and the
        // dialog stays open for another choice.
        QVERIFY(lienzos_.empty());
        QVERIFY(laser_->isVisible());
        // The general-information page prints the cell as it stands.
        Elige(laser_, "opcion", 0);
        // The same cell does no harm here, because this page needs no computed figures.
        Pulsa(laser_, "BitBtn1");
        QCOMPARE(int(lienzos_.size()), 1);
        QCOMPARE(lienzos_[0].second->TrabajosTerminados(), 1);
    }

    void alCerrarElEstudioLosDialogosSeOcultanYNoLeenNada() {
        VentanaEstudio* v = principal_->CreaVentanaEstudio(EstudioCompleto());
        principal_->ImprimeDeskJet();
        principal_->ImprimeLaser();
        // Index 1 is the results page, as the check on Pagina below shows.
        Elige(deskjet_, "opcion", 1);
        v->close();
        QVERIFY(!principal_->VentanaEstudioActual());
        QVERIFY(!deskjet_->isVisible());
        QVERIFY(!laser_->isVisible());
        QCOMPARE(deskjet_->Pagina(), PaginaImpresion::Resultados);  // the choice stays
        // Called directly, since a hidden dialog cannot be clicked. With the study gone, accepting
        // must neither print nor report an error.
        deskjet_->Acepta();
        laser_->Acepta();
        QCOMPARE(b_->impresion.veces, 0);
        QVERIFY(lienzos_.empty());
        QVERIFY(b_->cuadros.Errores().empty());
    }
};

QTEST_MAIN(PruebaImpresionPrincipal)
#include "ImpresionPrincipalQtTest.moc"
