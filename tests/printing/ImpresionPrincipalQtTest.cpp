// The print commands of the main window: ImprimeDeskJet, ImprimeLaser,
// OpcionesDeImpresion and the print dialogs made at start-up.
#include "app/BancoVentanas.h"
#include "printing/AyudaImpresion.h"

#include "base/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "printing/DialogoAjustesImpresion.h"
#include "printing/DialogoPaginaDeskJet.h"
#include "printing/DialogoPaginaLaser.h"
#include "printing/GrupoOpciones.h"
#include "printing/ImpresionPrincipal.h"
#include "printing/LienzoGrabador.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class PruebaImpresionPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    VentanaPrincipal* principal_ = nullptr;
    std::vector<std::pair<char, std::shared_ptr<LienzoGrabador>>> lienzos_;  // 'd' or 'l'

    static Estudio EstudioCompleto() {
        Estudio e = EstudioDePrueba(2, 3);
        for (int c = 0; c <= 2; ++c)
            for (int r = 1; r <= 3; ++r)
                e.PonDato(c, r, std::to_string(99 + c * 2 + r));
        return e;
    }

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
        CreaDialogosImpresion(*principal_);
        Graba(Fopprt, 'd');
        Graba(Fopprt1, 'l');
        lienzos_.clear();
        principal_->show();
    }
    void cleanup() {
        principal_ = nullptr;
        b_.reset();
        QVERIFY(!FOPRT && !Fopprt && !Fopprt1);  // they went with the main window
    }

    void seCreanEnOrdenYViven() {
        QVERIFY(FOPRT && Fopprt && Fopprt1);
        const auto hijos = principal_->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
        QStringList nombres;
        for (QDialog* d : hijos)
            if (d == FOPRT || d == Fopprt || d == Fopprt1) nombres << d->objectName();
        QCOMPARE(nombres, (QStringList{"FOPRT", "Fopprt1", "Fopprt"}));
        QVERIFY(!FOPRT->isVisible() && !Fopprt->isVisible() && !Fopprt1->isVisible());
    }

    void sinCapturaCompletaNoSeAbreNada() {
        principal_->CreaVentanaEstudio(Estudio());  // empty cells
        principal_->ImprimeDeskJet();
        principal_->ImprimeLaser();
        QCOMPARE(int(b_->cuadros.Mensajes().size()), 2);
        QVERIFY(!Fopprt->isVisible());
        QVERIFY(!Fopprt1->isVisible());
    }

    void unDialogoAbiertoQuedaSiLaRevisionFalla() {
        VentanaEstudio* v = principal_->CreaVentanaEstudio(EstudioCompleto());
        principal_->ImprimeDeskJet();
        QVERIFY(Fopprt->isVisible());
        v->estudio().PonDato(1, 2, "");
        principal_->ImprimeDeskJet();
        QCOMPARE(int(b_->cuadros.Mensajes().size()), 1);
        QVERIFY(Fopprt->isVisible());
    }

    void cadaComandoAbreSuDialogoSinBloquear() {
        principal_->CreaVentanaEstudio(EstudioCompleto());
        principal_->ImprimeDeskJet();
        QVERIFY(Fopprt->isVisible());
        QVERIFY(!Fopprt1->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        principal_->ImprimeLaser();
        QVERIFY(Fopprt1->isVisible());
        QVERIFY(b_->cuadros.mostrados.empty());
        // Both open: each prints its own layout.
        QTest::mouseClick(Fopprt->botonAceptar, Qt::LeftButton);
        QTest::mouseClick(Fopprt1->botonAceptar, Qt::LeftButton);
        QCOMPARE(int(lienzos_.size()), 2);
        QCOMPARE(lienzos_[0].first, 'd');
        QVERIFY(Busca(*lienzos_[0].second, "INFORMACIÓN GENERAL").y > 0);
        QCOMPARE(lienzos_[1].first, 'l');
        QVERIFY(Busca(*lienzos_[1].second, "Información General").y > 0);
    }

    void opcionesDeImpresionAbreElDialogoDelTipo_data() {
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
        QTimer::singleShot(0, this, [&] {
            modal = QApplication::activeModalWidget() == FOPRT;
            FOPRT->grupoImpresora->PonItemIndex(tipo);
            QTest::mouseClick(FOPRT->botonAceptar, Qt::LeftButton);
        });
        principal_->OpcionesDeImpresion();
        QVERIFY(modal);
        QVERIFY(!FOPRT->isVisible());
        QCOMPARE(Fopprt->isVisible(), deskjet);
        QCOMPARE(Fopprt1->isVisible(), !deskjet);
    }

    void cerrarOpcionesConservaAjustesYNoAbreNada() {
        principal_->CreaVentanaEstudio(EstudioCompleto());
        QTimer::singleShot(0, this, [&] {
            FOPRT->grupoImpresora->PonItemIndex(1);
            FOPRT->grupoMargen->PonItemIndex(0);
            FOPRT->close();
        });
        principal_->OpcionesDeImpresion();
        QVERIFY(!Fopprt->isVisible());
        QVERIFY(!Fopprt1->isVisible());
        QCOMPARE(FOPRT->Ajustes().tipo, TipoImpresora::LaserJet);
        // ImprimeDeskJet still opens the DeskJet dialog, whose pages use the
        // 14-point header and 13-point body, the edge at 1 unit.
        principal_->ImprimeDeskJet();
        QVERIFY(Fopprt->isVisible());
        QTest::mouseClick(Fopprt->botonAceptar, Qt::LeftButton);
        QCOMPARE(int(lienzos_.size()), 1);
        QCOMPARE(Busca(*lienzos_[0].second, "Tolvenex").tamano, 14);
        QCOMPARE(Busca(*lienzos_[0].second, "Fecha: 15/12/2026").tamano, 13);
        QCOMPARE(Busca(*lienzos_[0].second, "Fecha: 15/12/2026").x, 1 * 14);
    }

    void unErrorDeCalculoVaAlCuadroDeErrorSinTrabajo() {
        VentanaEstudio* v = principal_->CreaVentanaEstudio(EstudioCompleto());
        v->estudio().PonDato(2, 1, "abc");  // complete, but not a number
        principal_->ImprimeLaser();
        Fopprt1->grupoPagina->PonItemIndex(1);
        QTest::mouseClick(Fopprt1->botonAceptar, Qt::LeftButton);
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"'abc' is not a valid floating point value."});
        QVERIFY(lienzos_.empty());
        QVERIFY(Fopprt1->isVisible());
        // The general-information page prints the cell as it stands.
        Fopprt1->grupoPagina->PonItemIndex(0);
        QTest::mouseClick(Fopprt1->botonAceptar, Qt::LeftButton);
        QCOMPARE(int(lienzos_.size()), 1);
        QCOMPARE(lienzos_[0].second->TrabajosTerminados(), 1);
    }

    void alCerrarElEstudioLosDialogosSeOcultanYNoLeenNada() {
        VentanaEstudio* v = principal_->CreaVentanaEstudio(EstudioCompleto());
        principal_->ImprimeDeskJet();
        principal_->ImprimeLaser();
        Fopprt->grupoPagina->PonItemIndex(1);
        v->close();
        QVERIFY(!principal_->VentanaEstudioActual());
        QVERIFY(!Fopprt->isVisible());
        QVERIFY(!Fopprt1->isVisible());
        QCOMPARE(Fopprt->Pagina(), PaginaImpresion::Resultados);  // the choice stays
        Fopprt->Acepta();
        Fopprt1->Acepta();
        QCOMPARE(b_->impresion.veces, 0);
        QVERIFY(lienzos_.empty());
        QVERIFY(b_->cuadros.Errores().empty());
    }
};

QTEST_MAIN(PruebaImpresionPrincipal)
#include "ImpresionPrincipalQtTest.moc"
