// The results window and the report window on their own, filled from the
// worked example.
#include "comun/EstudioEjemplo.h"
#include "comun/TextosEsperados.h"

#include "analysis/Ucalculo.h"
#include "results/Fresult.h"
#include "results/TextosResultados.h"
#include "results/Uinforme.h"
#include "results/UinformeVentana.h"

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

    TFinfo* NuevaVentanaResultados() {
        const TEstudio e = EstudioEjemplo();
        auto* v = new TFinfo(TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), '.'));
        area_->addSubWindow(v);
        v->show();
        return v;
    }

    Tfrminforme* NuevoInforme() {
        auto* v = new Tfrminforme;
        area_->addSubWindow(v);
        const TEstudio e = EstudioEjemplo();
        v->AgregaLineas(InformeParteA(e));
        v->AgregaLineas(InformeParteB(e, CalculaEstabilidad(e, '.'), '.'));
        v->show();
        area_->setActiveSubWindow(v);
        v->mminforme->setFocus();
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
        TFinfo* v = NuevaVentanaResultados();
        QCOMPARE(v->windowTitle(), QStringLiteral("Lista de medias aritméticas e Intervalo de Confianza"));

        const TextosResultados esperado = ResultadosEsperados(EstudioEjemplo());
        QCOMPARE(v->stgdunet->rowCount(), 4);
        QCOMPARE(v->stgdunet->columnCount(), 6);
        QCOMPARE(FilasDe(v->stgdunet), FilasQt(esperado.Dunet));
        QCOMPARE(v->stginterv->rowCount(), 4);
        QCOMPARE(v->stginterv->columnCount(), 3);
        QCOMPARE(FilasDe(v->stginterv), FilasQt(esperado.Interv));
        QCOMPARE(Lineas(v->Memo1), ListaQt(esperado.Memo));
    }

    void resultadosForma() {
        TFinfo* v = NuevaVentanaResultados();
        QCOMPARE(v->frameGeometry().size(), QSize(990, 575));
        QCOMPARE(v->property("ayuda").toInt(), 11);
        QCOMPARE(v->stgdunet->geometry(), QRect(0, 0, 945, 217));
        QCOMPARE(v->stginterv->geometry(), QRect(0, 216, 945, 209));
        QCOMPARE(v->Memo1->geometry(), QRect(0, 424, 697, 113));
        const int anchosDunet[] = {200, 150, 100, 100, 100, 200};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(v->stgdunet->columnWidth(c), anchosDunet[c]);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(v->stginterv->columnWidth(c), 200);
        QCOMPARE(v->stgdunet->rowHeight(1), 24);
        QCOMPARE(v->stginterv->rowHeight(1), 24);
        QVERIFY(v->Memo1->isReadOnly());
        QVERIFY(!v->Memo1->isEnabled());
        // Disabled, yet drawn in the normal text colour on the normal ground.
        const QPalette paleta = v->Memo1->palette();
        for (QPalette::ColorRole papel : {QPalette::Text, QPalette::Base})
            QCOMPARE(paleta.color(QPalette::Disabled, papel), paleta.color(QPalette::Active, papel));
        // Title cells cannot be selected; values can, but not edited.
        QVERIFY(!(v->stgdunet->item(0, 2)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(v->stgdunet->item(2, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(v->stginterv->item(2, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(v->stginterv->item(0, 1)->flags() & Qt::ItemIsSelectable);
        QVERIFY(v->stgdunet->item(2, 3)->flags() & Qt::ItemIsSelectable);
        QVERIFY(!(v->stgdunet->item(2, 3)->flags() & Qt::ItemIsEditable));
        QCOMPARE(v->stgdunet->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Centred in the client area.
        QVERIFY(qAbs(v->geometry().center().x() - area_->viewport()->rect().center().x()) <= 1);
        QVERIFY(qAbs(v->geometry().center().y() - area_->viewport()->rect().center().y()) <= 1);
    }

    void iconosPropios() {
        // Each window shows an icon of its own, not the toolkit's fallback,
        // and the two kinds can be told apart.
        TFinfo* resultados = NuevaVentanaResultados();
        Tfrminforme* informe = NuevoInforme();
        QVERIFY(resultados->testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(informe->testAttribute(Qt::WA_SetWindowIcon));
        QVERIFY(!resultados->windowIcon().isNull());
        QVERIFY(!informe->windowIcon().isNull());
        QVERIFY(resultados->windowIcon().pixmap(16).toImage() != informe->windowIcon().pixmap(16).toImage());
    }

    void informeAbreArriba() {
        // As the command does it: the window is shown first, then filled.
        auto* v = new Tfrminforme;
        area_->addSubWindow(v);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const TEstudio e = EstudioEjemplo();
        v->AgregaLineas(InformeParteA(e));
        v->AgregaLineas(InformeParteB(e, CalculaEstabilidad(e, '.'), '.'));
        QCoreApplication::processEvents();
        QScrollBar* vertical = v->mminforme->verticalScrollBar();
        QVERIFY(vertical->maximum() > 0);  // the text is longer than the window
        QCOMPARE(vertical->value(), 0);
        QCOMPARE(v->mminforme->horizontalScrollBar()->value(), 0);
        QCOMPARE(v->mminforme->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
    }

    void resultadosDiezCondiciones() {
        TEstudio e;
        e.Condiciones = "10";
        e.Replicas = "3";
        e.AceptaReplicaciones();
        for (int c = 0; c <= 10; ++c)
            for (int r = 1; r <= 3; ++r)
                e.PonDato(c, r, std::to_string(100 + c + r));
        TFinfo v(TextosVentanaResultados(e, CalculaEstabilidad(e, '.'), '.'));
        QCOMPARE(v.stgdunet->rowCount(), 12);
        QCOMPARE(v.stginterv->rowCount(), 12);
        const TextosResultados esperado = ResultadosEsperados(e);
        QCOMPARE(FilasDe(v.stgdunet), FilasQt(esperado.Dunet));
        QCOMPARE(FilasDe(v.stginterv), FilasQt(esperado.Interv));
    }

    void resultadosCierranYAvisan() {
        TFinfo* v = NuevaVentanaResultados();
        QPointer<TFinfo> vigia(v);
        QSignalSpy cerrando(v, &TFinfo::Cerrando);
        int hijasAlCerrar = -1;
        connect(v, &TFinfo::Cerrando, this,
                [&] { hijasAlCerrar = static_cast<int>(area_->subWindowList().size()); });
        QVERIFY(v->close());
        QCOMPARE(cerrando.count(), 1);
        QCOMPARE(hijasAlCerrar, 1);  // the closing window is still counted
        QTRY_VERIFY(vigia.isNull());
    }

    void informeForma() {
        Tfrminforme* v = NuevoInforme();
        QCOMPARE(v->windowTitle(), QStringLiteral("Informe"));
        QCOMPARE(v->frameGeometry().size(), QSize(435, 274));
        QVERIFY(v->mminforme->isReadOnly());
        QCOMPARE(v->mminforme->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(v->mminforme->geometry(), v->contentsRect());
        QCOMPARE(Lineas(v->mminforme), InformeEsperado(EstudioEjemplo()));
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
        Tfrminforme* v = NuevoInforme();
        QPointer<Tfrminforme> vigia(v);
        QSignalSpy cerrando(v, &Tfrminforme::Cerrando);
        if (tecla)
            QTest::keyPress(v->mminforme, static_cast<Qt::Key>(tecla));
        else
            QTest::mousePress(v->mminforme->viewport(), static_cast<Qt::MouseButton>(boton), {},
                              QPoint(20, 20));
        QCOMPARE(cerrando.count(), 1);
        QTRY_VERIFY(vigia.isNull());
        QVERIFY(area_->subWindowList().isEmpty());
    }

    void informeNoCierraConBarrasNiRueda() {
        Tfrminforme* v = NuevoInforme();
        QPointer<Tfrminforme> vigia(v);
        QScrollBar* barra = v->mminforme->verticalScrollBar();
        QVERIFY(barra->isVisible());
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->height() - 5));
        QScrollBar* horizontal = v->mminforme->horizontalScrollBar();
        QVERIFY(horizontal->isVisible());
        QTest::mouseClick(horizontal, Qt::LeftButton, {},
                          QPoint(horizontal->width() - 5, horizontal->height() / 2));
        QVERIFY(horizontal->value() > 0);  // long lines are reached by scrolling, not wrapped
        QVERIFY(barra->value() > 0);
        barra->setValue(0);
        const QPoint centro = v->mminforme->viewport()->rect().center();
        QWheelEvent rueda(centro, v->mminforme->viewport()->mapToGlobal(centro), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v->mminforme->viewport(), &rueda);
        QVERIFY(barra->value() > 0);
        QTest::qWait(20);
        QVERIFY(!vigia.isNull());
        QVERIFY(v->isVisible());
    }
};

QTEST_MAIN(PruebaVentanasResultados)
#include "VentanasResultadosQtTest.moc"
