// Intervalo de Confianza and Informe run from the main window on the study of
// the study window.
#include "comun/EstudioEjemplo.h"
#include "app/CuadrosFalsos.h"

#include "app/Main.h"
#include "base/Servicios.h"
#include "capture/Fdatos.h"
#include "results/Fresult.h"
#include "results/UinformeVentana.h"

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

QString B(int n) { return QString(n, QLatin1Char(' ')); }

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

// The report of the worked example, part A and part B.
QStringList ParteAEjemplo() {
    return {
        "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES",
        " ",
        "Nombre del método: Valoración por HPLC",
        "Nombre del Analista: Q.F.B. María López",
        "Fecha: 15/12/2026",
        "Número de condiciones de almacenaje tiempo (sin el inicial):",
        "2",
        "Número de valoraciones (Replicaciones):",
        "3",
        "Inicial ",
        "Muestra 1 = 100",
        "Muestra 2 = 101",
        "Muestra 3 = 102",
        "CondTiemp1",
        "Muestra 1 = 98",
        "Muestra 2 = 99",
        "Muestra 3 = 100",
        "CondTiemp2",
        "Muestra 1 = 103",
        "Muestra 2 = 104",
        "Muestra 3 = 105",
    };
}

QStringList ParteBEjemplo() {
    const QString encabezado = "CONDICIÓN DE ALMACENAJE" + B(4) + "MEDIA ARITMÉTICA" + B(9) + "DIFERENCIA ABSOLUTA" +
                               B(15) + "LIC" + B(21) + "LSC" + B(20) + "INTERPRETACIÓN";
    return {
        " ",
        encabezado,
        "TIEMPO CERO" + B(32) + "101",
        " ",
        "CondTiemp1" + B(34) + "99" + B(41) + "2" + B(32) + "-4.335" + B(15) + "0.3352" + B(13) +
            "LA MUESTRA ES ESTABLE",
        "CondTiemp2" + B(34) + "104" + B(41) + "3" + B(32) + "0.6648" + B(15) + "5.335" + B(13) +
            "LA MUESTRA ES INESTABLE",
        " ",
        B(34) + "DESVIACIÓN ESTÁNDAR" + B(6) + "COEFICIENTE DE VARIACIÓN",
        "CondTiemp1" + B(20) + "1" + B(35) + "1.0101",
        "CondTiemp2" + B(20) + "1" + B(35) + "0.961538",
        "",
        "PROMEDIO TOTAL = 101.333",
        "DESVIACIÓN ESTÁNDAR INICIAL = 1",
        "COEFICIENTE DE VARIACIÓN INICIAL = 0.990099",
        " ",
        "DESVIACIÓN ESTÁNDAR TOTAL = 2.34521",
        "COEFICIENTE DE VARIACIÓN TOTAL = 2.31435",
    };
}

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

    std::unique_ptr<CuadrosFalsos> cuadros_;
    std::unique_ptr<Servicios> servicios_;
    std::unique_ptr<TMainForm> principal_;

    QMdiArea* Area() { return principal_->AreaHijas(); }

    // Nuevo, then the worked example typed into the fields and the grid.
    void TecleaEjemplo() {
        principal_->FileNew();
        TFinforma* f = principal_->Finforma();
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
        auto* rejilla = f->findChild<TRejillaDatos*>("stgdatos");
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
        QCOMPARE(f->Estudio().Dato(2, 3), std::string("105"));
        QCOMPARE(f->Estudio().Dato(0, 1), std::string("100"));
    }

    // Nuevo with a study given whole.
    TFinforma* AbreEstudio(TEstudio estudio) {
        TFinforma* f = principal_->CreaVentanaEstudio(std::move(estudio));
        principal_->AplicaEvento(EventoComandos::Nuevo);
        return f;
    }

private slots:
    void init() {
        cuadros_ = std::make_unique<CuadrosFalsos>();
        servicios_ = std::make_unique<Servicios>();
        servicios_->cuadros = cuadros_.get();
        principal_ = std::make_unique<TMainForm>(*servicios_);
        principal_->resize(1400, 900);
        principal_->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal_.get()));
    }
    void cleanup() {
        principal_.reset();
        servicios_.reset();
        cuadros_.reset();
    }

    void intervaloDelEjemploTecleado() {
        TecleaEjemplo();
        principal_->mnudunetClick();
        const QList<TFinfo*> ventanas = Hijas<TFinfo>(Area());
        QCOMPARE(ventanas.size(), 1);
        TFinfo* v = ventanas.first();
        QCOMPARE(Area()->activeSubWindow(), v);
        const QStringList dunet[] = {
            {"CONDICIÓN DE ALMACENAJE", "MEDIA ARITMÉTICA", "DIF ABS", " LIC", " LSC", " INTERPRETACIÓN"},
            {"         TIEMPO CERO", "101", "", "", "", ""},
            {"CondTiemp1", "99", "2", "-4.33518", "0.33518", "LA MUESTRA ES ESTABLE"},
            {"CondTiemp2", "104", "3", "0.66482", "5.33518", "LA MUESTRA ES INESTABLE"},
        };
        QCOMPARE(v->stgdunet->rowCount(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 6; ++c) QCOMPARE(v->stgdunet->item(r, c)->text(), dunet[r][c]);
        const QStringList interv[] = {
            {"CONDICIÓN DE ALMACENAJE", "    DESVIACIÓN ESTÁNDAR", "COEFICIENTE DE VARIACIÓN"},
            {"  INICIAL", "1", "0.990099"},
            {"CondTiemp1", "1", "1.0101"},
            {"CondTiemp2", "1", "0.961538"},
        };
        QCOMPARE(v->stginterv->rowCount(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) QCOMPARE(v->stginterv->item(r, c)->text(), interv[r][c]);
        QCOMPARE(Lineas(v->Memo1), QStringList({
                                       "",
                                       "PROMEDIO TOTAL = 101.333",
                                       "COEFICIENTE DE VARIACIÓN INICIAL = 0.990099",
                                       "DESVIACIÓN ESTÁNDAR INICIAL = 1",
                                       "DESVIACIÓN ESTÁNDAR TOTAL = 2.34521",
                                       "COEFICIENTE DE VARIACIÓN TOTAL = 2.31435",
                                   }));
        QVERIFY(cuadros_->mostrados.empty());
    }

    void informeDelEjemploTecleado() {
        TecleaEjemplo();
        principal_->mnuinformeClick();
        const QList<Tfrminforme*> ventanas = Hijas<Tfrminforme>(Area());
        QCOMPARE(ventanas.size(), 1);
        QCOMPARE(Lineas(ventanas.first()->mminforme), ParteAEjemplo() + ParteBEjemplo());
        QCOMPARE(Area()->activeSubWindow(), ventanas.first());
        QCOMPARE(QApplication::focusWidget(), ventanas.first()->mminforme);
        QVERIFY(cuadros_->mostrados.empty());
    }

    // Each run opens a window of its own; a window keeps what it showed.
    void dosCorridasDosVentanas() {
        TFinforma* f = AbreEstudio(EstudioEjemplo());
        const auto estado = principal_->EstadoActual();
        principal_->mnudunetClick();
        f->Estudio().PonDato(1, 1, "90");
        principal_->mnudunetClick();
        principal_->mnuinformeClick();
        principal_->mnuinformeClick();
        const QList<TFinfo*> resultados = Hijas<TFinfo>(Area());
        QCOMPARE(resultados.size(), 2);
        QCOMPARE(resultados[0]->stgdunet->item(2, 1)->text(), QStringLiteral("99"));
        QCOMPARE(resultados[1]->stgdunet->item(2, 1)->text(), QStringLiteral("96.3333"));
        const QList<Tfrminforme*> informes = Hijas<Tfrminforme>(Area());
        QCOMPARE(informes.size(), 2);
        QCOMPARE(informes[0]->mminforme->toPlainText(), informes[1]->mminforme->toPlainText());
        QVERIFY(principal_->EstadoActual() == estado);  // opening them changes no command
    }

    // A letter in a captured cell: the report keeps part A after the error
    // box; the results command makes no window.
    void letraEnUnaCelda() {
        TEstudio e = EstudioEjemplo();
        e.PonDato(1, 2, "9x9");
        AbreEstudio(e);
        principal_->mnuinformeClick();
        const QList<Tfrminforme*> informes = Hijas<Tfrminforme>(Area());
        QCOMPARE(informes.size(), 1);
        QStringList parteA = ParteAEjemplo();
        parteA[15] = "Muestra 2 = 9x9";
        QCOMPARE(Lineas(informes.first()->mminforme), parteA);
        QCOMPARE(cuadros_->Errores(), std::vector<std::string>{"'9x9' is not a valid floating point value."});
        QVERIFY(informes.first()->isVisible());

        cuadros_->Limpia();
        principal_->mnudunetClick();
        QCOMPARE(Hijas<TFinfo>(Area()).size(), 0);
        QCOMPARE(cuadros_->Errores(), std::vector<std::string>{"'9x9' is not a valid floating point value."});
    }

    // A study refused by the completeness check makes no window.
    void estudioIncompleto() {
        TEstudio e = EstudioEjemplo();
        e.PonDato(2, 3, "");
        AbreEstudio(e);
        principal_->mnudunetClick();
        principal_->mnuinformeClick();
        QCOMPARE(Area()->subWindowList().size(), 1);
        QCOMPARE(cuadros_->Mensajes().size(), std::size_t(2));
        QVERIFY(cuadros_->Errores().empty());
    }

    // Closing the last results or report window once the study window has
    // gone gives back Nuevo and Abrir...; closing one while others stay
    // changes nothing.
    void cierreDeLaUltimaHija() {
        TFinforma* f = AbreEstudio(EstudioEjemplo());
        principal_->mnudunetClick();
        principal_->mnuinformeClick();
        QVERIFY(f->close());
        QVERIFY(!Disponible(principal_->EstadoActual(), Comando::Nuevo));
        const auto estado = principal_->EstadoActual();
        Hijas<TFinfo>(Area()).first()->close();
        QVERIFY(principal_->EstadoActual() == estado);
        Tfrminforme* informe = Hijas<Tfrminforme>(Area()).first();
        QTest::keyClick(informe->mminforme, Qt::Key_Space);
        QVERIFY(Disponible(principal_->EstadoActual(), Comando::Nuevo));
        QVERIFY(Disponible(principal_->EstadoActual(), Comando::Abrir));
        QVERIFY(!Disponible(principal_->EstadoActual(), Comando::Cerrar));
    }
};

QTEST_MAIN(PruebaComandosResultados)
#include "PruebaComandosResultados.moc"
