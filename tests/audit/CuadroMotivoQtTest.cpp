// The box "Motivo del cambio" as the user meets it: the changes it is asked
// for, the count of the reason's characters, the message against a reason
// that cannot be recorded.
#include "audit/CuadroMotivo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

class PruebaCuadroMotivo : public QObject {
    Q_OBJECT

private slots:
    void cuentaLosCaracteresHastaElLimite() {
        CuadroMotivo cuadro;
        cuadro.show();
        QCOMPARE(cuadro.etiquetaCuenta->text(), QStringLiteral("0 de 200 caracteres"));
        QLineEdit* linea = cuadro.listaMotivo->lineEdit();
        QTest::keyClicks(linea, QString(199, QLatin1Char('a')));
        QCOMPARE(cuadro.etiquetaCuenta->text(), QStringLiteral("199 de 200 caracteres"));
        // The 200th goes in, the 201st does not, and the box says so.
        QTest::keyClicks(linea, QStringLiteral("bc"));
        QCOMPARE(linea->text(), QString(199, QLatin1Char('a')) + QLatin1Char('b'));
        QCOMPARE(cuadro.etiquetaCuenta->text(), QString::fromUtf8("200 de 200 caracteres: no caben más"));
        QTest::keyClick(linea, Qt::Key_Backspace);
        QCOMPARE(cuadro.etiquetaCuenta->text(), QStringLiteral("199 de 200 caracteres"));
        // A reason chosen from the list is counted too.
        cuadro.listaMotivo->setCurrentIndex(1);
        QCOMPARE(cuadro.etiquetaCuenta->text(), QString::fromUtf8("21 de 200 caracteres"));
        QCOMPARE(cuadro.listaMotivo->currentText().size(), 21);
    }

    void laFallaSeVaConUnMotivoQueVale() {
        CuadroMotivo cuadro;
        cuadro.show();
        QLineEdit* linea = cuadro.listaMotivo->lineEdit();
        const QString falla = QStringLiteral("Escriba o elija el motivo del cambio.");
        cuadro.botonAceptar->click();
        QCOMPARE(cuadro.etiquetaFalla->text(), falla);
        QTest::keyClicks(linea, QStringLiteral("  "));  // only blanks: still no reason
        QCOMPARE(cuadro.etiquetaFalla->text(), falla);
        QTest::keyClicks(linea, QStringLiteral("P"));
        QCOMPARE(cuadro.etiquetaFalla->text(), QString());
        QVERIFY(cuadro.isVisible());  // typing does not accept the box
        // Emptied and refused again; then a reason chosen from the list.
        linea->clear();
        cuadro.botonAceptar->click();
        QCOMPARE(cuadro.etiquetaFalla->text(), falla);
        cuadro.listaMotivo->setCurrentIndex(0);
        QCOMPARE(cuadro.etiquetaFalla->text(), QString());
        cuadro.botonAceptar->click();
        QCOMPARE(cuadro.result(), int(QDialog::Accepted));
        QCOMPARE(cuadro.Motivo(), std::string("Error de transcripción"));
    }

    void muestraLosCambiosComoLosAnotaraElRegistro() {
        const std::vector<CambioCampo> cambios = {
            {"Metodo", "Valoración por HPLC", "Valoración por UV"},
            {"Dato[1,3] (CondTiemp1, Muestra 3)", "100", "100.5"},
            {"Dato[2,1] (CondTiemp2, Muestra 1)", "103", ""},
        };
        CuadroMotivo cuadro(nullptr, cambios);
        cuadro.show();
        QCOMPARE(cuadro.etiquetaCambios->text(),
                 QString::fromUtf8("Los 3 cambios que se registrarán con este motivo (anterior → nuevo):"));
        QStringList lineas;
        for (int i = 0; i < cuadro.listaCambios->count(); ++i)
            lineas << cuadro.listaCambios->item(i)->text();
        QCOMPARE(lineas,
                 QStringList({QString::fromUtf8("Metodo: 'Valoración por HPLC' → 'Valoración por UV'"),
                              QString::fromUtf8("Dato[1,3] (CondTiemp1, Muestra 3): '100' → '100.5'"),
                              QString::fromUtf8("Dato[2,1] (CondTiemp2, Muestra 1): '103' → ''")}));
        QCOMPARE(cuadro.listaCambios->editTriggers(), QAbstractItemView::NoEditTriggers);
        // The reason is what is asked: it has the keyboard.
        cuadro.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&cuadro));
        QCOMPARE(QApplication::focusWidget(), cuadro.listaMotivo);

        CuadroMotivo sinCambios;
        QCOMPARE(sinCambios.listaCambios->count(), 0);
        QCOMPARE(sinCambios.etiquetaCambios->text(), QStringLiteral("No hay cambios que registrar."));
    }
};

QTEST_MAIN(PruebaCuadroMotivo)
#include "CuadroMotivoQtTest.moc"
