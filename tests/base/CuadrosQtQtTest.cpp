// The real question boxes, driven offscreen: what Enter answers, and what the
// box shows.
#include "base/CuadrosQt.h"
#include "base/HuellaArchivo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Presses Enter on the box once it is up; what it showed in `visto`.
struct Visto {
    QString porOmision;
    QString texto;
    QString detalles;
};

void EnterEnLaCaja(Visto& visto) {
    QTimer::singleShot(0, [&visto] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY2(caja != nullptr, "no se abrió la caja");
        visto = {caja->defaultButton() ? caja->defaultButton()->text() : QString(), caja->text(),
                 caja->informativeText()};
        QTest::keyClick(caja, Qt::Key_Return);
    });
}

}  // namespace

class PruebaCuadrosQt : public QObject {
    Q_OBJECT

private slots:
    // The question before writing over a changed file: Enter writes nothing,
    // and the box lists what replacing would change.
    void enterNoReemplazaYLaCajaDiceLasDiferencias() {
        CuadrosQt cuadros;
        Visto visto;
        const std::vector<std::string> diferencias = {
            "Dato[0,1] — condición «Inicial», réplica 1: 100.9 → 100.2"};
        EnterEnLaCaja(visto);
        const Respuesta r = cuadros.PreguntaCuidadosa(
            PreguntaCambioEnDisco("/lab/e.w06"), DetallesCambioEnDisco(ArchivoEnDisco::Estudio, diferencias));
        QCOMPARE(static_cast<int>(r), static_cast<int>(Respuesta::Cancelar));
        QCOMPARE(visto.porOmision, QStringLiteral("Cancelar"));
        QVERIFY(visto.texto.endsWith(QString::fromUtf8("¿Reemplazarlo con su versión?")));
        QVERIFY2(visto.detalles.contains(
                     QString::fromUtf8("Dato[0,1] — condición «Inicial», réplica 1: 100.9 → 100.2")),
                 qPrintable(visto.detalles));
    }

    // Other questions keep Sí as the default.
    void enterEnOtraPreguntaEsSi() {
        CuadrosQt cuadros;
        Visto visto;
        EnterEnLaCaja(visto);
        QCOMPARE(static_cast<int>(cuadros.Pregunta("¿Seguir?", true)), static_cast<int>(Respuesta::Si));
        QCOMPARE(visto.porOmision, QString::fromUtf8("&Sí"));
        QCOMPARE(visto.detalles, QString());
    }
};

QTEST_MAIN(PruebaCuadrosQt)
#include "CuadrosQtQtTest.moc"
