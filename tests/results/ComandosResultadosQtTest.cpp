// Intervalo de Confianza and Informe run from the main window on the study of
// the study window.
#include "app/BancoVentanas.h"
#include "comun/EstudioEjemplo.h"
#include "comun/TextosEsperados.h"

#include "capture/Servicios.h"
#include "capture/VentanaEstudio.h"
#include "results/VentanaInforme.h"
#include "results/VentanaResultados.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Types a text key by key; characters without a key of their own arrive as
// text, as from a keyboard layout that has them.
void Teclea(QWidget* control, const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() < 0x80)
            QTest::keyClick(control, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QStringList Lineas(const QPlainTextEdit* memo) { return memo->toPlainText().split(QLatin1Char('\n')); }

template <class T>
QList<T*> Hijas(QMdiArea* area) {
    QList<T*> hijas;
    for (QMdiSubWindow* v : area->subWindowList())
        if (auto* h = qobject_cast<T*>(v)) hijas << h;
    return hijas;
}

}  // namespace

class PruebaComandosResultados : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b_;
    VentanaPrincipal* principal_ = nullptr;

    QMdiArea* Area() { return principal_->AreaHijas(); }

    // Nuevo, then the worked example typed into the fields and the grid.
    void TecleaEjemplo() {
        principal_->ArchivoNuevo();
        VentanaEstudio* f = principal_->VentanaEstudioActual();
        QVERIFY(f);
        auto teclea = [&](const char* nombre, const QString& texto) {
            auto* campo = f->findChild<QLineEdit*>(nombre);
            QVERIFY2(campo, nombre);
            campo->setFocus();
            campo->selectAll();
            Teclea(campo, texto);
        };
        teclea("emetodo", "Valoración por HPLC");
        teclea("eanalista", "Q.F.B. María López");
        teclea("efecha", "15/12/2026");
        teclea("econdicion", "2");
        teclea("ereplica", "3");
        f->findChild<QPushButton*>("botonok")->click();
        auto* rejilla = f->findChild<RejillaDatos*>("stgdatos");
        QVERIFY(rejilla);
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c < 3; ++c) {
                rejilla->PonCeldaActual(c + 1, r);
                rejilla->EnfocaCelda();
                QWidget* editor = QApplication::focusWidget();
                QVERIFY(editor);
                Teclea(editor, QString::fromStdString(kValoresEjemplo[c][r - 1]));
            }
        rejilla->setFocus();
        QCOMPARE(f->estudio().Dato(2, 3), std::string("105"));
        QCOMPARE(f->estudio().Dato(0, 1), std::string("100"));
    }

    // Nuevo with a study given whole.
    VentanaEstudio* AbreEstudio(Estudio estudio) {
        VentanaEstudio* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Nuevo);
        return f;
    }

private slots:
    void init() {
        b_ = std::make_unique<BancoVentanas>();
        QVERIFY(b_->Muestra(QSize(1400, 900)));
        principal_ = b_->principal.get();
    }
    void cleanup() {
        principal_ = nullptr;
        b_.reset();
    }

    void intervaloDelEjemploTecleado() {
        TecleaEjemplo();
        principal_->Ejecuta(Comando::IntervaloConfianza);
        const QList<VentanaResultados*> ventanas = Hijas<VentanaResultados>(Area());
        QCOMPARE(ventanas.size(), 1);
        VentanaResultados* v = ventanas.first();
        QCOMPARE(Area()->activeSubWindow(), v);
        const TextosResultados esperado = ResultadosEsperados(EstudioEjemplo());
        QCOMPARE(FilasDe(v->tablaMedias), FilasQt(esperado.Dunet));
        QCOMPARE(FilasDe(v->tablaIntervalos), FilasQt(esperado.Interv));
        QCOMPARE(Lineas(v->resumen), ListaQt(esperado.Memo));
        QVERIFY(b_->cuadros.mostrados.empty());
    }

    void informeDelEjemploTecleado() {
        TecleaEjemplo();
        principal_->Ejecuta(Comando::Informe);
        const QList<VentanaInforme*> ventanas = Hijas<VentanaInforme>(Area());
        QCOMPARE(ventanas.size(), 1);
        QCOMPARE(Lineas(ventanas.first()->textoInforme), InformeEsperado(EstudioEjemplo()));
        QCOMPARE(Area()->activeSubWindow(), ventanas.first());
        QCOMPARE(QApplication::focusWidget(), ventanas.first()->textoInforme);
        QVERIFY(b_->cuadros.mostrados.empty());
    }

    // Each run opens a window of its own; a window keeps what it showed.
    void dosCorridasDosVentanas() {
        Estudio cambiado = EstudioEjemplo();
        cambiado.PonDato(1, 1, "90");
        VentanaEstudio* f = AbreEstudio(EstudioEjemplo());
        const auto estado = principal_->EstadoActual();
        principal_->Ejecuta(Comando::IntervaloConfianza);
        f->estudio().PonDato(1, 1, "90");
        principal_->Ejecuta(Comando::IntervaloConfianza);
        principal_->Ejecuta(Comando::Informe);
        principal_->Ejecuta(Comando::Informe);
        const QList<VentanaResultados*> resultados = Hijas<VentanaResultados>(Area());
        QCOMPARE(resultados.size(), 2);
        QCOMPARE(FilasDe(resultados[0]->tablaMedias), FilasQt(ResultadosEsperados(EstudioEjemplo()).Dunet));
        QCOMPARE(FilasDe(resultados[1]->tablaMedias), FilasQt(ResultadosEsperados(cambiado).Dunet));
        QVERIFY(FilasDe(resultados[0]->tablaMedias) != FilasDe(resultados[1]->tablaMedias));
        const QList<VentanaInforme*> informes = Hijas<VentanaInforme>(Area());
        QCOMPARE(informes.size(), 2);
        QCOMPARE(informes[0]->textoInforme->toPlainText(), informes[1]->textoInforme->toPlainText());
        QVERIFY(principal_->EstadoActual() == estado);  // opening them changes no command
    }

    // A letter in a captured cell: the report keeps part A after the error
    // box; the results command makes no window.
    void letraEnUnaCelda() {
        Estudio e = EstudioEjemplo();
        e.PonDato(1, 2, "9x9");
        AbreEstudio(e);
        principal_->Ejecuta(Comando::Informe);
        const QList<VentanaInforme*> informes = Hijas<VentanaInforme>(Area());
        QCOMPARE(informes.size(), 1);
        QCOMPARE(Lineas(informes.first()->textoInforme), ListaQt(InformeParteA(e)));
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"'9x9' is not a valid floating point value."});
        QVERIFY(informes.first()->isVisible());

        b_->cuadros.Limpia();
        principal_->Ejecuta(Comando::IntervaloConfianza);
        QCOMPARE(Hijas<VentanaResultados>(Area()).size(), 0);
        QCOMPARE(b_->cuadros.Errores(),
                 std::vector<std::string>{"'9x9' is not a valid floating point value."});
    }

    // A study refused by the completeness check makes no window.
    void estudioIncompleto() {
        Estudio e = EstudioEjemplo();
        e.PonDato(2, 3, "");
        AbreEstudio(e);
        principal_->Ejecuta(Comando::IntervaloConfianza);
        principal_->Ejecuta(Comando::Informe);
        QCOMPARE(Area()->subWindowList().size(), 1);
        QCOMPARE(b_->cuadros.Mensajes().size(), std::size_t(2));
        QVERIFY(b_->cuadros.Errores().empty());
    }

    // Closing the last results or report window once the study window has
    // gone gives back Nuevo and Abrir...; closing one while others stay
    // changes nothing.
    void cierreDeLaUltimaHija() {
        VentanaEstudio* f = AbreEstudio(EstudioEjemplo());
        principal_->Ejecuta(Comando::IntervaloConfianza);
        principal_->Ejecuta(Comando::Informe);
        QVERIFY(f->close());
        QVERIFY(!Disponible(principal_->EstadoActual(), Comando::Nuevo));
        const auto estado = principal_->EstadoActual();
        Hijas<VentanaResultados>(Area()).first()->close();
        QVERIFY(principal_->EstadoActual() == estado);
        VentanaInforme* informe = Hijas<VentanaInforme>(Area()).first();
        QTest::keyClick(informe->textoInforme, Qt::Key_Space);
        QVERIFY(Disponible(principal_->EstadoActual(), Comando::Nuevo));
        QVERIFY(Disponible(principal_->EstadoActual(), Comando::Abrir));
        QVERIFY(!Disponible(principal_->EstadoActual(), Comando::Cerrar));
    }
};

QTEST_MAIN(PruebaComandosResultados)
#include "ComandosResultadosQtTest.moc"
