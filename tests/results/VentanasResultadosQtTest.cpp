// The results window and the report window on their own, filled from the
// worked example.
#include "comun/EstudioEjemplo.h"
#include "comun/TextosEsperados.h"

#include "analysis/CalculoEstabilidad.h"
#include "results/LineasInforme.h"
#include "results/TextosResultados.h"
#include "results/VentanaInforme.h"
#include "results/VentanaResultados.h"

#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

QStringList Lineas(const QPlainTextEdit* memo) { return memo->toPlainText().split(QLatin1Char('\n')); }

}  // namespace

class PruebaVentanasResultados : public QObject {
    Q_OBJECT

    QMdiArea* area_ = nullptr;

    VentanaResultados* NuevaVentanaResultados() {
        const Estudio e = EstudioEjemplo();
        auto* v = new VentanaResultados(TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), '.'));
        area_->addSubWindow(v);
        v->show();
        return v;
    }

    VentanaInforme* NuevoInforme() {
        auto* v = new VentanaInforme;
        area_->addSubWindow(v);
        const Estudio e = EstudioEjemplo();
        v->AgregaLineas(InformeParteA(e));
        v->AgregaLineas(InformeParteB(e, CalculaEstabilidad(e, '.'), '.'));
        v->show();
        area_->setActiveSubWindow(v);
        v->textoInforme->setFocus();
        return v;
    }

private slots:
    void init() {
        area_ = new QMdiArea;
        area_->resize(1200, 800);
        area_->show();
        QVERIFY(QTest::qWaitForWindowExposed(area_));
    }
    void cleanup() { delete area_; }

    void resultadosDelEjemplo() {
        VentanaResultados* v = NuevaVentanaResultados();
        QCOMPARE(v->windowTitle(), QStringLiteral("Lista de medias aritméticas e Intervalo de Confianza"));

        const TextosResultados esperado = ResultadosEsperados(EstudioEjemplo());
        QCOMPARE(v->tablaMedias->rowCount(), 4);
        QCOMPARE(v->tablaMedias->columnCount(), 6);
        QCOMPARE(FilasDe(v->tablaMedias), FilasQt(esperado.Dunet));
        QCOMPARE(v->tablaIntervalos->rowCount(), 4);
        QCOMPARE(v->tablaIntervalos->columnCount(), 3);
        QCOMPARE(FilasDe(v->tablaIntervalos), FilasQt(esperado.Interv));
        QCOMPARE(Lineas(v->resumen), ListaQt(esperado.Memo));
    }

    void resultadosForma() {
        VentanaResultados* v = NuevaVentanaResultados();
        QCOMPARE(v->frameGeometry().size(), QSize(990, 575));
        QCOMPARE(v->property("ayuda").toInt(), 11);
        QCOMPARE(v->tablaMedias->geometry(), QRect(0, 0, 945, 217));
        QCOMPARE(v->tablaIntervalos->geometry(), QRect(0, 216, 945, 209));
        QCOMPARE(v->resumen->geometry(), QRect(0, 424, 697, 113));
        const int anchosDunet[] = {200, 150, 100, 100, 100, 200};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(v->tablaMedias->columnWidth(c), anchosDunet[c]);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(v->tablaIntervalos->columnWidth(c), 200);
        QCOMPARE(v->tablaMedias->rowHeight(1), 24);
        QCOMPARE(v->tablaIntervalos->rowHeight(1), 24);
        QVERIFY(v->resumen->isReadOnly());
        QVERIFY(!v->resumen->isEnabled());
        // Disabled, yet drawn in the normal text colour on the normal ground.
        const QPalette paleta = v->resumen->palette();
        for (QPalette::ColorRole papel : {QPalette::Text, QPalette::Base})
            QCOMPARE(paleta.color(QPalette::Disabled, papel), paleta.color(QPalette::Active, papel));
        // Title cells cannot be selected; values can, but not edited.
        QVERIFY(!(v->tablaMedias->item(0, 2)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(v->tablaMedias->item(2, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(v->tablaIntervalos->item(2, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(v->tablaIntervalos->item(0, 1)->flags() & Qt::ItemIsSelectable);
        QVERIFY(v->tablaMedias->item(2, 3)->flags() & Qt::ItemIsSelectable);
        QVERIFY(!(v->tablaMedias->item(2, 3)->flags() & Qt::ItemIsEditable));
        QCOMPARE(v->tablaMedias->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Centred in the client area.
        QVERIFY(qAbs(v->geometry().center().x() - area_->viewport()->rect().center().x()) <= 1);
        QVERIFY(qAbs(v->geometry().center().y() - area_->viewport()->rect().center().y()) <= 1);
    }

    void iconosPropios() {
        // Each window shows an icon of its own, not the toolkit's fallback,
        // and the two kinds can be told apart.
        VentanaResultados* resultados = NuevaVentanaResultados();
        VentanaInforme* informe = NuevoInforme();
        QVERIFY(resultados->testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(informe->testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(!resultados->windowIcon().isNull());
        QVERIFY(!informe->windowIcon().isNull());
        QVERIFY(resultados->windowIcon().pixmap(16).toImage() != informe->windowIcon().pixmap(16).toImage());
    }

    void informeAbreArriba() {
        // As the command does it: the window is shown first, then filled.
        auto* v = new VentanaInforme;
        area_->addSubWindow(v);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const Estudio e = EstudioEjemplo();
        v->AgregaLineas(InformeParteA(e));
        v->AgregaLineas(InformeParteB(e, CalculaEstabilidad(e, '.'), '.'));
        QCoreApplication::processEvents();
        QScrollBar* vertical = v->textoInforme->verticalScrollBar();
        QVERIFY(vertical->maximum() > 0);  // the text is longer than the window
        QCOMPARE(vertical->value(), 0);
        QCOMPARE(v->textoInforme->horizontalScrollBar()->value(), 0);
        QCOMPARE(v->textoInforme->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
    }

    void resultadosDiezCondiciones() {
        Estudio e;
        e.Condiciones = "10";
        e.Replicas = "3";
        e.AceptaReplicaciones();
        for (int c = 0; c <= 10; ++c)
            for (int r = 1; r <= 3; ++r)
                e.PonDato(c, r, std::to_string(100 + c + r));
        VentanaResultados v(TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), '.'));
        QCOMPARE(v.tablaMedias->rowCount(), 12);
        QCOMPARE(v.tablaIntervalos->rowCount(), 12);
        const TextosResultados esperado = ResultadosEsperados(e);
        QCOMPARE(FilasDe(v.tablaMedias), FilasQt(esperado.Dunet));
        QCOMPARE(FilasDe(v.tablaIntervalos), FilasQt(esperado.Interv));
    }

    void resultadosCierranYAvisan() {
        VentanaResultados* v = NuevaVentanaResultados();
        QPointer<VentanaResultados> vigia(v);
        QSignalSpy cerrando(v, &VentanaResultados::Cerrando);
        int hijasAlCerrar = -1;
        connect(v, &VentanaResultados::Cerrando, this,
                [&] { hijasAlCerrar = static_cast<int>(area_->subWindowList().size()); });
        QVERIFY(v->close());
        QCOMPARE(cerrando.count(), 1);
        QCOMPARE(hijasAlCerrar, 1);  // the closing window is still counted
        QTRY_VERIFY(vigia.isNull());
    }

    void informeForma() {
        VentanaInforme* v = NuevoInforme();
        QCOMPARE(v->windowTitle(), QStringLiteral("Informe"));
        QCOMPARE(v->frameGeometry().size(), QSize(435, 274));
        QVERIFY(v->textoInforme->isReadOnly());
        QCOMPARE(v->textoInforme->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(v->textoInforme->geometry(), v->contentsRect());
        QCOMPARE(Lineas(v->textoInforme), InformeEsperado(EstudioEjemplo()));
    }

    void informeCierraConTeclaOBoton_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("boton");
        QTest::newRow("letra") << int(Qt::Key_A) << 0;
        QTest::newRow("Shift sola") << int(Qt::Key_Shift) << 0;
        QTest::newRow("Ctrl sola") << int(Qt::Key_Control) << 0;
        QTest::newRow("flecha abajo") << int(Qt::Key_Down) << 0;
        QTest::newRow("F5") << int(Qt::Key_F5) << 0;
        QTest::newRow("botón izquierdo") << 0 << int(Qt::LeftButton);
        QTest::newRow("botón derecho") << 0 << int(Qt::RightButton);
        QTest::newRow("botón central") << 0 << int(Qt::MiddleButton);
    }
    void informeCierraConTeclaOBoton() {
        QFETCH(int, tecla);
        QFETCH(int, boton);
        VentanaInforme* v = NuevoInforme();
        QPointer<VentanaInforme> vigia(v);
        QSignalSpy cerrando(v, &VentanaInforme::Cerrando);
        if (tecla)
            QTest::keyPress(v->textoInforme, static_cast<Qt::Key>(tecla));
        else
            QTest::mousePress(v->textoInforme->viewport(), static_cast<Qt::MouseButton>(boton), {},
                              QPoint(20, 20));
        QCOMPARE(cerrando.count(), 1);
        QTRY_VERIFY(vigia.isNull());
        QVERIFY(area_->subWindowList().isEmpty());
    }

    void informeNoCierraConBarrasNiRueda() {
        VentanaInforme* v = NuevoInforme();
        QPointer<VentanaInforme> vigia(v);
        QScrollBar* barra = v->textoInforme->verticalScrollBar();
        QVERIFY(barra->isVisible());
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->height() - 5));
        QScrollBar* horizontal = v->textoInforme->horizontalScrollBar();
        QVERIFY(horizontal->isVisible());
        QTest::mouseClick(horizontal, Qt::LeftButton, {},
                          QPoint(horizontal->width() - 5, horizontal->height() / 2));
        QVERIFY(horizontal->value() > 0);  // long lines are reached by scrolling, not wrapped
        QVERIFY(barra->value() > 0);
        barra->setValue(0);
        const QPoint centro = v->textoInforme->viewport()->rect().center();
        QWheelEvent rueda(centro, v->textoInforme->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->textoInforme->viewport(), &rueda);
        QVERIFY(barra->value() > 0);
        QTest::qWait(20);
        QVERIFY(!vigia.isNull());
        QVERIFY(v->isVisible());
    }
};

QTEST_MAIN(PruebaVentanasResultados)
#include "VentanasResultadosQtTest.moc"
