// The study window driven as a user drives it: fields, counts, accept, grid,
// checks, completeness check and close question.
#include "app/BancoVentanas.h"
#include "base/Comandos.h"
#include "capture/ReglasCaptura.h"
#include "capture/ValidaCaptura.h"
#include "comun/EstudioEjemplo.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

using Tipo = CuadrosFalsos::Tipo;

// Check messages that take the activation away from the main window, as a
// real box does, and leave it inactive when they close: the window system
// gives it back only later.
class CuadrosQueDesactivan final : public Cuadros {
public:
    void Mensaje(const std::string& texto) override {
        mensajes.push_back(texto);
        caja.resize(200, 80);
        caja.show();
        caja.activateWindow();
        activada = QTest::qWaitForWindowActive(&caja);
        caja.hide();
    }
    void Error(const std::string& texto) override { mensajes.push_back(texto); }
    Respuesta PreguntaGuardar() override { return Respuesta::No; }
    Respuesta Pregunta(const std::string&, bool) override { return Respuesta::No; }

    QWidget caja;
    bool activada = false;
    std::vector<std::string> mensajes;
};

class PruebaVentanaEstudio : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b;

    // Nuevo, then the focus in campoMetodo.
    void Nuevo() {
        b->principal->ArchivoNuevo();
        QTRY_VERIFY(TieneFoco(b->Campo("emetodo")));
    }

    // Nuevo and accept with the given counts (typed into the fields).
    void NuevoAceptado(const QString& condiciones, const QString& replicas) {
        Nuevo();
        b->Campo("econdicion")->setFocus();
        b->Campo("econdicion")->selectAll();
        Teclea(condiciones);
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Campo("ereplica")));
        b->Campo("ereplica")->selectAll();
        Teclea(replicas);
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Control<QPushButton>("botonok")));
        QTest::keyClick(b->Control<QPushButton>("botonok"), Qt::Key_Space);
        QTRY_VERIFY(TieneFoco(b->Rejilla()));
    }

    // The main window made again with this decimal separator as the user's.
    void ConSeparador(char separador) {
        class PrincipalConSeparador final : public VentanaPrincipal {
        public:
            PrincipalConSeparador(Servicios& servicios, char separador)
                : VentanaPrincipal(servicios), separador_(separador) {}
            char SeparadorDecimal() const override { return separador_; }

        private:
            char separador_;
        };
        b->principal.reset();
        b->principal = std::make_unique<PrincipalConSeparador>(b->servicios, separador);
        QVERIFY(b->Inicia());
    }

    // Types every data cell by Tab, starting at (1,1): value 100 + c + r.
    void LlenaRejilla(int columnas, int renglones) {
        ClicCelda(b->Rejilla(), 1, 1);
        for (int r = 1; r <= renglones; ++r)
            for (int c = 1; c <= columnas; ++c) {
                QCOMPARE(b->Rejilla()->currentColumn(), c);
                QCOMPARE(b->Rejilla()->currentRow(), r);
                Teclea(QString::number(100 + c + r));
                if (c != columnas || r != renglones) Pulsa(Qt::Key_Tab);
            }
    }

    // Grid columns 1 to 3, rows 1 to 3 typed with 10 * column + row, cell
    // (3, 3) left empty; the last column stays empty, so the option set is A.
    void LlenaBloque() {
        RejillaDatos* g = b->Rejilla();
        for (int c = 1; c <= 3; ++c)
            for (int r = 1; r <= 3; ++r)
                if (c != 3 || r != 3) {
                    ClicCelda(g, c, r);
                    Teclea(QString::number(10 * c + r));
                }
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::A);
    }

    static QPoint CentroCelda(RejillaDatos* g, int columna, int renglon) {
        return g->visualRect(g->model()->index(renglon, columna)).center();
    }

    // A mouse drag with the left button over `w`, in its coordinates.
    static void Arrastra(QWidget* w, QPoint desde, QPoint hasta) {
        QTest::mousePress(w, Qt::LeftButton, {}, desde);
        for (const QPoint punto : {desde + (hasta - desde) / 2, hasta}) {
            QMouseEvent mueve(QEvent::MouseMove, QPointF(punto), w->mapToGlobal(QPointF(punto)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &mueve);
        }
        QTest::mouseRelease(w, Qt::LeftButton, {}, hasta);
    }

    // The selected cells as "c0,r0-c1,r1" (grid coordinates), "" when no
    // single block is selected.
    static QString Bloque(RejillaDatos* g) {
        const QList<QTableWidgetSelectionRange> rangos = g->selectedRanges();
        if (rangos.size() != 1) return QString();
        const QTableWidgetSelectionRange& r = rangos.front();
        return QString("%1,%2-%3,%4").arg(r.leftColumn()).arg(r.topRow()).arg(r.rightColumn()).arg(r.bottomRow());
    }

private slots:
    void init() {
        b = std::make_unique<BancoVentanas>();
        QVERIFY(b->Inicia());
    }
    void cleanup() { b.reset(); }

    void VentanaNueva() {
        Nuevo();
        VentanaEstudio* v = b->VentanaDeEstudio();
        QCOMPARE(v->windowTitle(), QString("Nuevo"));
        QCOMPARE(b->Hojas()->currentIndex(), 0);
        QCOMPARE(b->Hojas()->tabText(0), QString("Información General"));
        QCOMPARE(b->Hojas()->tabText(1), QString("Captura Datos"));
        QCOMPARE(b->Campo("econdicion")->text(), QString("3"));
        QCOMPARE(b->Campo("ereplica")->text(), QString("3"));
        const struct {
            const char* campo;
            int largo;
        } largos[] = {{"emetodo", 60}, {"eanalista", 60}, {"efecha", 20}, {"econdicion", 2}, {"ereplica", 2}};
        for (const auto& l : largos)
            QCOMPARE(b->Campo(l.campo)->maxLength(), l.largo);
        RejillaDatos* g = b->Rejilla();
        QCOMPARE(g->columnCount(), 5);
        QCOMPARE(g->rowCount(), 4);
        QCOMPARE(g->item(0, 0)->text(), QString());
        QCOMPARE(g->item(0, 1)->text(), QString("Inicial "));
        QCOMPARE(g->item(0, 4)->text(), QString("CondTiemp3"));
        QCOMPARE(g->item(3, 0)->text(), QString("Muestra 3"));
        QVERIFY(!(g->item(0, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(g->item(2, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(g->item(2, 2)->flags() & Qt::ItemIsEditable);
        QCOMPARE(g->toolTip(), QString("opciones botón derecho"));
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::A);
        QVERIFY(!v->findChild<QAction*>("pmnudunet")->isEnabled());
        QCOMPARE(v->findChild<QAction*>("pmnudunet")->text(), QString("&t de Dunnett"));
        QCOMPARE(b->principal->TextoEstado(), QString());
    }

    void EtiquetasLlevanElFoco() {
        Nuevo();
        const struct {
            char letra;
            const char* campo;
        } casos[] = {
            {'n', "eanalista"}, {'f', "efecha"}, {'t', "econdicion"}, {'v', "ereplica"}, {'m', "emetodo"}};
        for (const auto& caso : casos) {
            QTest::keyClick(QApplication::focusWidget(), caso.letra, Qt::AltModifier);
            QVERIFY2(TieneFoco(b->Campo(caso.campo)), caso.campo);
        }
        QVERIFY(b->cuadros.mostrados.empty());
    }

    void EstudioTecleadoCampoPorCampo() {
        Nuevo();
        Teclea("Valoración de ácido");
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Campo("eanalista")));
        QCOMPARE(b->principal->TextoEstado(), QString("Modificado"));
        Teclea("Q.F.B. Núñez");
        Pulsa(Qt::Key_Return);
        Teclea("12/03/1998");
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Campo("econdicion")));
        Pulsa(Qt::Key_Backspace);
        Teclea("2");
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Campo("ereplica")));
        Pulsa(Qt::Key_Backspace);
        Teclea("3");
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Control<QPushButton>("botonok")));
        QTest::keyClick(b->Control<QPushButton>("botonok"), Qt::Key_Space);
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QVERIFY(TieneFoco(b->Rejilla()));
        QCOMPARE(b->Rejilla()->columnCount(), 4);
        QCOMPARE(b->Rejilla()->rowCount(), 4);
        LlenaRejilla(3, 3);
        const Estudio& e = b->VentanaDeEstudio()->estudio();
        QCOMPARE(e.Metodo, std::string("Valoración de ácido"));
        QCOMPARE(e.Analista, std::string("Q.F.B. Núñez"));
        QCOMPARE(e.Fecha, std::string("12/03/1998"));
        QCOMPARE(e.Condiciones, std::string("2"));
        QCOMPARE(e.Replicas, std::string("3"));
        QCOMPARE(e.ColumnasDatos(), 3);
        for (int c = 0; c < 3; ++c)
            for (int r = 1; r <= 3; ++r)
                QCOMPARE(e.Dato(c, r), std::to_string(100 + c + 1 + r));
        QVERIFY(e.Modificado);
        QVERIFY(b->cuadros.mostrados.empty());
        // Tab out of the last cell leaves the grid; every cell is a number: nothing shown.
        Pulsa(Qt::Key_Tab);
        QVERIFY(!TieneFoco(b->Rejilla()));
        QVERIFY(b->cuadros.mostrados.empty());
        QVERIFY(b->VentanaDeEstudio()->ValidaCaptura());
    }

    void EnterEnCampoVacio() {
        Nuevo();
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Campo("emetodo")));
        QVERIFY(b->VentanaDeEstudio()->estudio().Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString("Modificado"));
    }

    void TeclasQueNoSonCaracteresNoModifican() {
        Nuevo();
        Pulsa(Qt::Key_Left);
        Pulsa(Qt::Key_Home);
        QVERIFY(!b->VentanaDeEstudio()->estudio().Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString());
        Pulsa(Qt::Key_Escape);
        QVERIFY(b->VentanaDeEstudio()->estudio().Modificado);
    }

    void TercerCaracterEnCuentaSeRechazaPeroModifica() {
        Nuevo();
        b->Campo("econdicion")->setFocus();
        b->Campo("econdicion")->end(false);
        Teclea("4");
        QCOMPARE(b->Campo("econdicion")->text(), QString("34"));
        b->VentanaDeEstudio()->estudio().Modificado = false;
        Teclea("5");
        QCOMPARE(b->Campo("econdicion")->text(), QString("34"));
        QVERIFY(b->VentanaDeEstudio()->estudio().Modificado);
    }

    void CaracteresFueraDeLaPaginaDeCodigos() {
        Nuevo();
        Teclea("Ω");
        QCOMPARE(b->Campo("emetodo")->text(), QString());
        QVERIFY(!b->VentanaDeEstudio()->estudio().Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString());
        Teclea("€ñ");
        QCOMPARE(b->Campo("emetodo")->text(), QString("€ñ"));
        // Pasting is refused the same way.
        QApplication::clipboard()->setText(QString("a✓b"));
        b->Campo("emetodo")->paste();
        QCOMPARE(b->Campo("emetodo")->text(), QString("€ñ"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Metodo, std::string("€ñ"));
        // And in a cell.
        b->VentanaDeEstudio()->estudio().Modificado = false;
        QTest::keyClick(b->Control<QPushButton>("botonok"), Qt::Key_Space);
        ClicCelda(b->Rejilla(), 2, 2);
        Teclea("≈");
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 2), std::string());
        QVERIFY(!b->VentanaDeEstudio()->estudio().Modificado);
        Teclea("5");
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 2), std::string("5"));
    }

    void RevisionDeCuentasAlSalir_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("1 condición") << "econdicion"
                                     << "1" << kMensajeRangoCondiciones;
        QTest::newRow("11 condiciones") << "econdicion"
                                        << "11" << kMensajeRangoCondiciones;
        QTest::newRow("letras condiciones") << "econdicion"
                                            << "ab" << kMensajeCuentaNoNumerica;
        QTest::newRow("sin condiciones") << "econdicion"
                                         << "" << kMensajeFaltaCondiciones;
        QTest::newRow("2 condiciones") << "econdicion"
                                       << "2"
                                       << "";
        QTest::newRow("10 condiciones") << "econdicion"
                                        << "10"
                                        << "";
        QTest::newRow("sin réplicas") << "ereplica"
                                      << "" << kMensajeFaltaReplicas;
        QTest::newRow("réplicas 0") << "ereplica"
                                    << "0" << kMensajeRangoReplicas;
        QTest::newRow("letras réplicas") << "ereplica"
                                         << "x" << kMensajeCuentaNoNumerica;
        QTest::newRow("10 réplicas") << "ereplica"
                                     << "10"
                                     << "";
    }
    void RevisionDeCuentasAlSalir() {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        Nuevo();
        QLineEdit* c = b->Campo(campo.toLatin1().constData());
        c->setFocus();
        c->selectAll();
        Pulsa(Qt::Key_Delete);
        Teclea(texto);
        // Leaving for the method field.
        QTest::mouseClick(b->Campo("emetodo"), Qt::LeftButton);
        if (mensaje.isEmpty()) {
            QVERIFY(b->cuadros.mostrados.empty());
            QVERIFY(TieneFoco(b->Campo("emetodo")));
        } else {
            QCOMPARE(b->Mensajes(), QStringList{mensaje});
            QVERIFY(TieneFoco(c));
        }
        QCOMPARE(c->text(), texto);
    }

    void TrasElCuadroElFocoQuedaDondeLaRevisionLoPuso() {
        // The box deactivates the main window; the check moves the focus while
        // the window is inactive; when the window is activated again the focus
        // must stay on the control the check named, not on the one the user
        // was leaving for.
        const struct {
            const char* campo;
            const char* texto;
        } casos[] = {{"econdicion", "1"}, {"ereplica", "x"}};
        for (const auto& caso : casos) {
            Nuevo();
            CuadrosQueDesactivan cuadros;
            b->servicios.cuadros = &cuadros;
            QLineEdit* campo = b->Campo(caso.campo);
            campo->setFocus();
            campo->selectAll();
            Teclea(caso.texto);
            Pulsa(Qt::Key_Tab);
            QCOMPARE(cuadros.mensajes.size(), std::size_t(1));
            QVERIFY(cuadros.activada);
            b->principal->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(b->principal.get()));
            QTRY_VERIFY2(TieneFoco(campo), caso.campo);
            Teclea("7");
            QCOMPARE(campo->text(), QString(caso.texto) + "7");
            b->servicios.cuadros = &b->cuadros;
            b->principal->CierraEstudio();
        }
    }

    void TrasElCuadroElFocoVuelveALaRejilla() {
        // The grid's exit check by Tab out of the last cell, with a real
        // deactivation: the next key goes into cell (1, 1).
        NuevoAceptado("2", "2");
        CuadrosQueDesactivan cuadros;
        b->servicios.cuadros = &cuadros;
        for (const char* valor : {"a", "1", "2", "3", "4", "5"}) {
            Teclea(valor);
            if (std::string_view(valor) != "5") Pulsa(Qt::Key_Tab);
        }
        QCOMPARE(cuadros.mensajes.size(), std::size_t(0));
        Pulsa(Qt::Key_Tab);
        QCOMPARE(cuadros.mensajes, std::vector<std::string>{kMensajeDatoNoNumerico});
        b->principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b->principal.get()));
        QTRY_VERIFY(TieneFoco(b->Rejilla()));
        Teclea("9");
        QVERIFY(b->Rejilla()->item(1, 1)->text().contains("9"));
        b->servicios.cuadros = &b->cuadros;
    }

    void CuentaRechazadaNoRebotaEntreCampos() {
        // campoCondiciones holds 1, the user clicks into an empty campoReplicas: one message, no back and
        // forth.
        Nuevo();
        b->Campo("ereplica")->setText("");
        b->Campo("econdicion")->setFocus();
        b->Campo("econdicion")->setText("1");
        QTest::mouseClick(b->Campo("ereplica"), Qt::LeftButton);
        QCOMPARE(b->Mensajes(), QStringList{kMensajeRangoCondiciones});
        QVERIFY(TieneFoco(b->Campo("econdicion")));
    }

    void CuentaRechazadaAlCambiarDePagina() {
        Nuevo();
        b->Campo("econdicion")->setFocus();
        b->Campo("econdicion")->selectAll();
        Teclea("1");
        ClicPestana(b->Hojas(), 1);
        QCOMPARE(b->Mensajes(), QStringList{kMensajeRangoCondiciones});
        QCOMPARE(b->Hojas()->currentIndex(), 0);
        QVERIFY(TieneFoco(b->Campo("econdicion")));
        b->cuadros.Limpia();
        Pulsa(Qt::Key_Backspace);
        Teclea("2");
        ClicPestana(b->Hojas(), 1);
        QVERIFY(b->cuadros.mostrados.empty());
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QVERIFY(TieneFoco(b->Hojas()->tabBar()));
        // Back on page 0 the focus goes to the method field.
        ClicPestana(b->Hojas(), 0);
        QVERIFY(TieneFoco(b->Campo("emetodo")));
    }

    void ClicEnElBotonConCuentaRechazada() {
        // The click that left the count field does not go on to accept.
        Nuevo();
        b->Campo("econdicion")->setFocus();
        b->Campo("econdicion")->selectAll();
        Teclea("1");
        QTest::mouseClick(b->Control<QPushButton>("botonok"), Qt::LeftButton);
        QCOMPARE(b->Mensajes(), QStringList{kMensajeRangoCondiciones});
        QCOMPARE(b->Hojas()->currentIndex(), 0);
        QVERIFY(TieneFoco(b->Campo("econdicion")));
        QCOMPARE(b->Rejilla()->columnCount(), 5);
        // With a valid count the same click accepts.
        b->cuadros.Limpia();
        Pulsa(Qt::Key_Backspace);
        Teclea("2");
        QTest::mouseClick(b->Control<QPushButton>("botonok"), Qt::LeftButton);
        QVERIFY(b->cuadros.mostrados.empty());
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QCOMPARE(b->Rejilla()->columnCount(), 4);
    }

    void PegarEnUnaCeldaMarcaModificado() {
        NuevoAceptado("3", "3");
        b->VentanaDeEstudio()->estudio().Modificado = false;
        ClicCelda(b->Rejilla(), 2, 2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QApplication::clipboard()->setText(QString("12Ω"));
        editor->paste();
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 2), std::string());
        QVERIFY(!b->VentanaDeEstudio()->estudio().Modificado);
        QApplication::clipboard()->setText(QString("12.5"));
        editor->paste();
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 2), std::string("12.5"));
        QVERIFY(b->VentanaDeEstudio()->estudio().Modificado);
    }

    // Ctrl+V of a block from a spreadsheet: each piece into its own cell from
    // the current one, as if typed there; a block with no room is refused
    // whole; a single value pastes into the cell as before.
    void PegarBloqueDesdeHojaDeCalculo() {
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        b->VentanaDeEstudio()->estudio().Modificado = false;
        ClicCelda(g, 1, 1);
        // Into the open cell: the key reaches the cell's editor first.
        g->EnfocaCelda();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QApplication::clipboard()->setText(QString("1\t2\t3\t4\r\n5\t6\t7\t8\r\n9\t10\t11\t12\r\n"));
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c) {
                const std::string valor = std::to_string((r - 1) * 4 + c);
                QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(c - 1, r), valor);
                QCOMPARE(g->item(r, c)->text(), QString::fromStdString(valor));
            }
        QVERIFY(b->VentanaDeEstudio()->estudio().Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString("Modificado"));
        // The last cell was written as if typed: the key rule's set C and the analysis commands.
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::C);
        QVERIFY(b->Activo("mnudunet"));
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), 1);
        // The open cell shows what was pasted into it.
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(editor->text(), QString("1"));

        // One column, from (2, 1): decimal commas become the user's point.
        ClicCelda(g, 2, 1);
        QApplication::clipboard()->setText(QString("100,5\n99,8\n101"));
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 1), std::string("100.5"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 2), std::string("99.8"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 3), std::string("101"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(2, 1), std::string("3"));

        // No room: the message, and nothing pasted.
        const Estudio antes = b->VentanaDeEstudio()->estudio();
        ClicCelda(g, 3, 2);
        QApplication::clipboard()->setText(QString("a\tb\tc\td\ne\tf\tg\th\ni\tj\tk\tl\n"));
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(b->Mensajes(), QStringList{"El bloque pegado tiene 3 renglones y 4 columnas; desde la celda "
                                            "actual caben 2 renglones y 2 columnas. No se pegó nada."});
        QVERIFY(b->VentanaDeEstudio()->estudio() == antes);
        QCOMPARE(g->item(2, 3)->text(), QString("7"));
        QVERIFY(TieneFoco(g));

        // A single value pastes into the cell as typed text does.
        ClicCelda(g, 4, 3);
        QApplication::clipboard()->setText(QString("42"));
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(b->VentanaDeEstudio()->estudio().Dato(3, 3).find("42") != std::string::npos);
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(2, 3), std::string("11"));
    }

    // Control characters are refused in the fields and the cells, pasted as
    // well as typed: a study never holds a tab or a line break.
    void CaracteresDeControlRechazados() {
        Nuevo();
        Teclea("ab");
        for (const char* pegado : {"x\ty", "x\ny", "x\ry", "x\x01"}) {
            QApplication::clipboard()->setText(QString::fromLatin1(pegado));
            b->Campo("emetodo")->paste();
            QCOMPARE(b->Campo("emetodo")->text(), QString("ab"));
        }
        QCOMPARE(b->VentanaDeEstudio()->estudio().Metodo, std::string("ab"));
        // Enter still works as the key rule says.
        Pulsa(Qt::Key_Return);
        QVERIFY(TieneFoco(b->Campo("eanalista")));
    }

    // Ctrl+C copies the current cell, or the selected block tab-separated
    // with CR LF between rows, so that a spreadsheet takes it back.
    // Where the option set allows it, a drag, Shift+arrows and Shift+click
    // select a block from the current cell, which keeps its open editor; the
    // key rule does not run and Ctrl+C copies the block.
    void BloqueSeleccionadoSeCopia_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("bloque");
        QTest::addColumn<int>("columna");  // the current cell afterwards
        QTest::addColumn<int>("renglon");
        QTest::addColumn<QString>("copiado");
        QTest::newRow("arrastre") << "arrastre" << "1,1-3,2" << 1 << 1 << "11\t21\t31\r\n12\t22\t32";
        QTest::newRow("arrastre hacia arriba") << "arrastre arriba" << "1,1-2,3" << 2 << 3
                                               << "11\t21\r\n12\t22\r\n13\t23";
        QTest::newRow("arrastre desde la celda abierta") << "arrastre editor" << "2,1-3,2" << 2 << 2
                                                         << "21\t31\r\n22\t32";
        QTest::newRow("Mayús+flechas") << "flechas" << "1,2-2,3" << 1 << 2 << "12\t22\r\n13\t23";
        QTest::newRow("Mayús+flechas tras teclear") << "teclea y flechas" << "2,2-3,3" << 3 << 3
                                                    << "22\t32\r\n23\t33";
        QTest::newRow("Mayús+clic") << "clic" << "1,1-3,2" << 3 << 1 << "11\t21\t31\r\n12\t22\t32";
    }
    void BloqueSeleccionadoSeCopia() {
        QFETCH(QString, como);
        QFETCH(QString, bloque);
        QFETCH(int, columna);
        QFETCH(int, renglon);
        QFETCH(QString, copiado);
        NuevoAceptado("3", "3");
        LlenaBloque();
        RejillaDatos* g = b->Rejilla();
        Estudio& e = b->VentanaDeEstudio()->estudio();
        if (como == "teclea y flechas") {
            ClicCelda(g, 3, 3);
            Teclea("33");
        }
        e.Modificado = false;
        b->principal->PonEstado(QString(" "));
        if (como == "arrastre") {
            Arrastra(g->viewport(), CentroCelda(g, 1, 1), CentroCelda(g, 3, 2));
        } else if (como == "arrastre arriba") {
            Arrastra(g->viewport(), CentroCelda(g, 2, 3), CentroCelda(g, 1, 1));
        } else if (como == "arrastre editor") {
            ClicCelda(g, 2, 2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor != nullptr);
            Arrastra(editor, editor->rect().center(), editor->mapFrom(g->viewport(), CentroCelda(g, 3, 1)));
        } else if (como == "flechas") {
            ClicCelda(g, 1, 2);
            Pulsa(Qt::Key_Right, Qt::ShiftModifier);
            Pulsa(Qt::Key_Down, Qt::ShiftModifier);
            Pulsa(Qt::Key_Down, Qt::ShiftModifier);  // the last row: stays
        } else if (como == "teclea y flechas") {
            Pulsa(Qt::Key_Left, Qt::ShiftModifier);
            Pulsa(Qt::Key_Up, Qt::ShiftModifier);
        } else {
            ClicCelda(g, 3, 1);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, CentroCelda(g, 1, 2));
        }
        QCOMPARE(Bloque(g), bloque);
        QCOMPARE(g->currentColumn(), columna);
        QCOMPARE(g->currentRow(), renglon);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        QVERIFY(TieneFoco(g));
        QApplication::clipboard()->clear();
        Pulsa(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), copiado);
        QVERIFY(!e.Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString(" "));
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::A);
        // Tab and typing go on from the current cell as ever.
        Pulsa(Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), columna + 1);
        QCOMPARE(Bloque(g), QString("%1,%2-%1,%2").arg(columna + 1).arg(renglon));
        Teclea("8");
        QVERIFY(e.Modificado);
        QVERIFY(QString::fromStdString(e.Dato(columna, renglon)).endsWith('8'));
        const ConjuntoOpciones tras = columna + 1 < 4 ? ConjuntoOpciones::A
                                      : renglon < 3  ? ConjuntoOpciones::B
                                                     : ConjuntoOpciones::C;
        QCOMPARE(g->Conjunto(), tras);
    }

    // While the open cell's text is edited (F2 or a double click),
    // Shift+Left and Shift+Right select within the text; Shift+Down still
    // selects cells.
    void MayusFlechaEnElTextoDeLaCelda() {
        NuevoAceptado("3", "3");
        LlenaBloque();
        RejillaDatos* g = b->Rejilla();
        for (const bool conF2 : {true, false}) {
            ClicCelda(g, 2, 2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor != nullptr);
            if (conF2)
                Pulsa(Qt::Key_F2);
            else
                QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->rect().center());
            editor->deselect();
            editor->end(false);
            Pulsa(Qt::Key_Left, Qt::ShiftModifier);
            QCOMPARE(editor->selectedText(), QString("2"));
            QCOMPARE(Bloque(g), QString("2,2-2,2"));
            Pulsa(Qt::Key_Down, Qt::ShiftModifier);
            QCOMPARE(Bloque(g), QString("2,2-2,3"));
            QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(1, 2), std::string("22"));
            // Another cell leaves the text: Shift+arrows select cells again.
            ClicCelda(g, 1, 1);
            Pulsa(Qt::Key_Right, Qt::ShiftModifier);
            QCOMPARE(Bloque(g), QString("1,1-2,1"));
        }
    }

    // Once a key was typed in the last column (option sets B, C and D), a
    // drag, Shift+arrows and Shift+click select no block, as before.
    void SinSeleccionDeBloqueNadaCambia() {
        NuevoAceptado("3", "3");
        LlenaBloque();
        RejillaDatos* g = b->Rejilla();
        ClicCelda(g, 4, 1);
        Teclea("7");
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::B);
        QCOMPARE(g->selectionMode(), QAbstractItemView::SingleSelection);
        Arrastra(g->viewport(), CentroCelda(g, 1, 1), CentroCelda(g, 3, 2));
        QCOMPARE(Bloque(g), QString("1,1-1,1"));
        QCOMPARE(g->currentColumn(), 1);
        ClicCelda(g, 2, 1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        editor->deselect();
        editor->end(false);
        Pulsa(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(editor->selectedText(), QString("1"));
        QCOMPARE(Bloque(g), QString("2,1-2,1"));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, CentroCelda(g, 3, 2));
        QCOMPARE(Bloque(g), QString("3,2-3,2"));
        QCOMPARE(g->currentColumn(), 3);
        QCOMPARE(g->currentRow(), 2);
        Pulsa(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("32"));
    }

    void CopiarCeldaYBloque() {
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        const struct {
            int c, r;
            const char* valor;
        } celdas[] = {{1, 1, "7"}, {2, 1, "8"}, {1, 2, "-9"}, {2, 2, "99.5"}};
        for (const auto& celda : celdas) {
            ClicCelda(g, celda.c, celda.r);
            Teclea(celda.valor);
        }
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::A);
        ClicCelda(g, 2, 2);
        g->clearSelection();
        Pulsa(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("99.5"));
        g->clearSelection();
        g->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
        Pulsa(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("7\t8\r\n-9\t99.5"));
        // Pasted back elsewhere, the same block.
        g->clearSelection();
        ClicCelda(g, 3, 2);
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(2, 2), std::string("7"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(3, 3), std::string("99.5"));
    }

    // Enter writes the cell and goes down, to the top of the next column from
    // the last row, and stays in the last cell; the key rule runs for it as
    // for any character. Tab and Shift+Tab keep moving along the row.
    void EnterBajaEnLaRejilla_data() {
        QTest::addColumn<int>("columna");
        QTest::addColumn<int>("renglon");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<int>("columnaDestino");
        QTest::addColumn<int>("renglonDestino");
        QTest::addColumn<int>("conjunto");
        const int enter = Qt::Key_Return, sin = Qt::NoModifier;
        const int a = static_cast<int>(ConjuntoOpciones::A), b_ = static_cast<int>(ConjuntoOpciones::B),
                  c = static_cast<int>(ConjuntoOpciones::C);
        QTest::newRow("celda de en medio") << 2 << 2 << "100.2" << enter << sin << 2 << 3 << a;
        QTest::newRow("primera celda") << 1 << 1 << "99.8" << enter << sin << 1 << 2 << a;
        QTest::newRow("último renglón: arriba de la columna siguiente") << 1 << 3 << "100.5" << enter << sin << 2 << 1
                                                                      << a;
        QTest::newRow("última columna, primer renglón") << 4 << 1 << "7" << enter << sin << 4 << 2 << b_;
        QTest::newRow("Enter del teclado numérico") << 3 << 3 << "101" << int(Qt::Key_Enter)
                                                    << int(Qt::KeypadModifier) << 4 << 1 << a;
        QTest::newRow("última celda: se queda") << 4 << 3 << "98" << enter << sin << 4 << 3 << c;
        QTest::newRow("Enter solo en la última celda") << 4 << 3 << "" << enter << sin << 4 << 3 << c;
        QTest::newRow("Tab sigue el renglón") << 2 << 2 << "5" << int(Qt::Key_Tab) << sin << 3 << 2 << a;
        QTest::newRow("Tab al final del renglón") << 4 << 1 << "5" << int(Qt::Key_Tab) << sin << 1 << 2 << b_;
        QTest::newRow("Mayús+Tab") << 2 << 2 << "5" << int(Qt::Key_Backtab) << sin << 1 << 2 << a;
    }
    void EnterBajaEnLaRejilla() {
        QFETCH(int, columna);
        QFETCH(int, renglon);
        QFETCH(QString, valor);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(int, columnaDestino);
        QFETCH(int, renglonDestino);
        QFETCH(int, conjunto);
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        const Estudio& e = b->VentanaDeEstudio()->estudio();
        b->VentanaDeEstudio()->estudio().Modificado = false;
        ClicCelda(g, columna, renglon);
        Teclea(valor);
        Pulsa(static_cast<Qt::Key>(tecla), Qt::KeyboardModifiers(modificadores));
        QCoreApplication::processEvents();  // whatever the key left queued
        QVERIFY(e.Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString("Modificado"));
        QCOMPARE(static_cast<int>(g->Conjunto()), conjunto);
        QCOMPARE(b->Activo("mnudunet"), conjunto == static_cast<int>(ConjuntoOpciones::C));
        QCOMPARE(g->currentColumn(), columnaDestino);
        QCOMPARE(g->currentRow(), renglonDestino);
        QCOMPARE(e.Dato(columna - 1, renglon), valor.toStdString());
        QCOMPARE(g->item(renglon, columna)->text(), valor);
        // The next key goes into the cell the cursor is in now, with its editor open.
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr);
        QVERIFY(TieneFoco(g));
        Teclea("4");
        const bool queda = columnaDestino == columna && renglonDestino == renglon;
        QCOMPARE(e.Dato(columnaDestino - 1, renglonDestino), (queda ? valor + "4" : QString("4")).toStdString());
        if (!queda) QCOMPARE(e.Dato(columna - 1, renglon), valor.toStdString());
        QVERIFY(b->cuadros.mostrados.empty());
    }

    // Values typed down a column, one Enter after each: none is lost.
    void ColumnaTecleadaConEnter() {
        NuevoAceptado("2", "3");
        RejillaDatos* g = b->Rejilla();
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), 1);
        const QStringList valores{"100.2", "99.8", "100.5", "98.7", "101", "97.5"};
        for (const QString& valor : valores) {
            Teclea(valor);
            Pulsa(Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < valores.size(); ++i)
            QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(i / 3, i % 3 + 1), valores[i].toStdString());
        QCOMPARE(g->currentColumn(), 3);
        QCOMPARE(g->currentRow(), 1);
    }

    // A pasted number written with the other decimal separator is converted
    // and the status line says how many; under either separator.
    void PegarConvierteElSeparador_data() {
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("portapapeles");
        QTest::addColumn<QStringList>("columna1");
        QTest::addColumn<QStringList>("columna2");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("comas bajo punto")
            << "." << "100,2\t99.8\n99,8\t1,5E2\n100.5\t\n" << QStringList{"100.2", "99.8", "100.5"}
            << QStringList{"99.8", "1.5E2", ""} << "Se pegaron 5 valores; 3 con la coma cambiada a punto.";
        QTest::newRow("puntos bajo coma")
            << "," << "100.2\n-99,8\n" << QStringList{"100,2", "-99,8", ""} << QStringList{"", "", ""}
            << "Se pegaron 2 valores; 1 con el punto cambiado a coma.";
        QTest::newRow("nada que convertir")
            << "." << "1\t2\n3\t4\n" << QStringList{"1", "3", ""} << QStringList{"2", "4", ""} << "";
    }
    void PegarConvierteElSeparador() {
        QFETCH(QString, separador);
        QFETCH(QString, portapapeles);
        QFETCH(QStringList, columna1);
        QFETCH(QStringList, columna2);
        QFETCH(QString, aviso);
        ConSeparador(separador.front().toLatin1());
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        ClicCelda(g, 1, 1);
        QApplication::clipboard()->setText(portapapeles);
        Pulsa(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(b->cuadros.mostrados.empty());
        const Estudio& e = b->VentanaDeEstudio()->estudio();
        for (int r = 1; r <= 3; ++r) {
            QCOMPARE(e.Dato(0, r), columna1[r - 1].toStdString());
            QCOMPARE(e.Dato(1, r), columna2[r - 1].toStdString());
            QCOMPARE(g->item(r, 2)->text(), columna2[r - 1]);
        }
        QLabel* linea = b->principal->findChild<QLabel*>("StatusLine");
        QCOMPARE(linea->text(), aviso);
        // Whole in its panel.
        QVERIFY2(linea->fontMetrics().horizontalAdvance(aviso) <= linea->contentsRect().width(),
                 qPrintable(QString::number(linea->fontMetrics().horizontalAdvance(aviso))));
    }

    // A block with a value that is no number is refused whole: the message
    // names its cell (row, column inside the block) and nothing changes.
    void PegarBloqueConTextoNoPegaNada() {
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        ClicCelda(g, 2, 2);
        Teclea("50");
        const Estudio antes = b->VentanaDeEstudio()->estudio();
        const struct {
            const char* portapapeles;
            const char* mensaje;
        } casos[] = {
            {"1\t2\n3\tn.d.\n", "La celda 2, 2 del bloque ('n.d.') no es un número. No se pegó nada."},
            {"1\t2\t3\n4\t5\t6\n7\tn.d.\t9\n", "La celda 3, 2 del bloque ('n.d.') no es un número. No se pegó nada."},
            {"1,5\t1.000,5\n", "La celda 1, 2 del bloque ('1.000,5') no es un número. No se pegó nada."},
        };
        for (const auto& caso : casos) {
            b->cuadros.Limpia();
            ClicCelda(g, 1, 1);
            QApplication::clipboard()->setText(QString::fromUtf8(caso.portapapeles));
            Pulsa(Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(b->Mensajes(), QStringList{QString::fromUtf8(caso.mensaje)});
            QVERIFY(b->VentanaDeEstudio()->estudio() == antes);
            QCOMPARE(g->item(2, 2)->text(), QString("50"));
            QCOMPARE(g->item(1, 1)->text(), QString());
            QCOMPARE(b->principal->findChild<QLabel*>("StatusLine")->text(), QString());
            QVERIFY(TieneFoco(g));
        }
    }

    // Copying, selecting and moving change nothing: the study is not marked
    // and closing it asks nothing. Cutting does change the cell.
    void AtajosQueNoEditanNoModifican() {
        const struct {
            const char* nombre;
            Qt::Key tecla;
            Qt::KeyboardModifiers modificadores;
            bool enCampo;
            bool modifica;
        } casos[] = {
            {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false, false},
            {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, false, false},
            {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier, false, false},
            {"flecha abajo", Qt::Key_Down, Qt::NoModifier, false, false},
            {"flecha a la derecha", Qt::Key_Right, Qt::NoModifier, false, false},
            {"Mayús+flecha", Qt::Key_Left, Qt::ShiftModifier, false, false},
            {"Inicio", Qt::Key_Home, Qt::NoModifier, false, false},
            {"Ctrl+C en el método", Qt::Key_C, Qt::ControlModifier, true, false},
            {"Ctrl+A en el método", Qt::Key_A, Qt::ControlModifier, true, false},
            {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, false, true},
            {"Ctrl+X en el método", Qt::Key_X, Qt::ControlModifier, true, true},
        };
        for (const auto& caso : casos) {
            if (caso.enCampo) {
                Nuevo();
                Teclea("99.5");
            } else {
                NuevoAceptado("3", "3");
                ClicCelda(b->Rejilla(), 2, 2);
                Teclea("99.5");
            }
            const Estudio& e = b->VentanaDeEstudio()->estudio();
            const std::string& texto = caso.enCampo ? e.Metodo : e.Dato(1, 2);
            QCOMPARE(texto, std::string("99.5"));
            b->VentanaDeEstudio()->estudio().Modificado = false;
            b->principal->PonEstado(QString(" "));
            auto* linea = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY2(linea != nullptr, caso.nombre);
            linea->selectAll();
            Pulsa(caso.tecla, caso.modificadores);
            QVERIFY2(e.Modificado == caso.modifica, caso.nombre);
            QVERIFY2((b->principal->TextoEstado() == "Modificado") == caso.modifica, caso.nombre);
            QVERIFY2((texto == "99.5") != caso.modifica, caso.nombre);
            if (!caso.modifica) {
                b->principal->CierraEstudio();
                QVERIFY2(b->cuadros.Preguntas() == 0, caso.nombre);
                QVERIFY2(b->VentanaDeEstudio() == nullptr, caso.nombre);
            } else {
                b->cuadros.respuestas = {false};
                b->principal->CierraEstudio();
                QVERIFY2(b->cuadros.Preguntas() == 1, caso.nombre);
            }
            b->cuadros.Limpia();
        }
    }

    void EnterEnReplicaRevisaAntesDeIrAlBoton() {
        Nuevo();
        b->Campo("ereplica")->setFocus();
        b->Campo("ereplica")->selectAll();
        Teclea("12");
        Pulsa(Qt::Key_Return);
        QCOMPARE(b->Mensajes(), QStringList{kMensajeRangoReplicas});
        QVERIFY(TieneFoco(b->Campo("ereplica")));
    }

    void EnterEnElBotonAcepta() {
        Nuevo();
        b->Campo("ereplica")->setFocus();
        b->Campo("ereplica")->selectAll();
        Teclea("4");
        Pulsa(Qt::Key_Return);  // to the button
        QVERIFY(TieneFoco(b->Control<QPushButton>("botonok")));
        Pulsa(Qt::Key_Return);  // presses it
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QCOMPARE(b->Rejilla()->rowCount(), 5);
        QVERIFY(b->cuadros.mostrados.empty());
    }

    void AceptarCuatroPorCinco() {
        NuevoAceptado("4", "5");
        RejillaDatos* g = b->Rejilla();
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QCOMPARE(g->columnCount(), 6);
        QCOMPARE(g->rowCount(), 6);
        QStringList titulos;
        for (int c = 1; c < 6; ++c)
            titulos << g->item(0, c)->text();
        QCOMPARE(titulos, (QStringList{"Inicial ", "CondTiemp1", "CondTiemp2", "CondTiemp3", "CondTiemp4"}));
        QCOMPARE(g->item(5, 0)->text(), QString("Muestra 5"));
        QVERIFY(b->cuadros.mostrados.empty());
        QVERIFY(b->Activo("FileSaveItem"));
    }

    void AceptarConLetraEnCondicionesPorLaTeclaDeAcceso() {
        Nuevo();
        b->Campo("econdicion")->setText("x");
        b->Campo("ereplica")->setText("4");
        QMetaObject::invokeMethod(b->VentanaDeEstudio(),
                                  [this] { b->VentanaDeEstudio()->AceptaInformacion(); });
        QCOMPARE(b->Errores(), QStringList{"'x' is not a valid integer value."});
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QCOMPARE(b->Rejilla()->rowCount(), 5);
        QCOMPARE(b->Rejilla()->columnCount(), 5);
    }

    void TeclaEnUltimaColumnaYUltimaCelda() {
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        ClicCelda(g, 4, 1);
        Teclea("7");
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::B);
        QVERIFY(g->tabKeyNavigation());
        QCOMPARE(g->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!b->Activo("mnudunet"));
        // A digit in (4,3) makes the analysis commands available, other cells still empty.
        ClicCelda(g, 4, 3);
        Teclea("9");
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::C);
        QVERIFY(!g->tabKeyNavigation());
        QVERIFY(b->Activo("mnudunet"));
        QVERIFY(b->Activo("mnuinforme"));
        QVERIFY(b->Activo("PrintLasser"));
        QVERIFY(b->VentanaDeEstudio()->findChild<QAction*>("pmnudunet")->isEnabled());
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(3, 3), std::string("9"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(3, 1), std::string("7"));
        // Tab now leaves the grid, and the exit check finds the empty cells.
        Pulsa(Qt::Key_Tab);
        QCOMPARE(b->Mensajes(), QStringList{kMensajeFaltaDato});
        QVERIFY(TieneFoco(g));
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::D);
    }

    void TabRecorreLasCeldas() {
        NuevoAceptado("2", "2");
        RejillaDatos* g = b->Rejilla();
        ClicCelda(g, 3, 2);
        Pulsa(Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), 1);
        Pulsa(Qt::Key_Backtab);
        QCOMPARE(g->currentColumn(), 3);
        QCOMPARE(g->currentRow(), 2);
        ClicCelda(g, 3, 1);
        Pulsa(Qt::Key_Tab);
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), 2);
        QVERIFY(TieneFoco(g));
    }

    void SalidaDeLaRejilla_data() {
        QTest::addColumn<QStringList>("celdas");  // "c,r=texto": cells that differ from a number
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("vacía y letras") << QStringList{"2,3=", "1,2=abc"} << kMensajeDatoNoNumerico;
        QTest::newRow("sólo (3,1) vacía") << QStringList{"3,1="} << kMensajeFaltaDato;
        QTest::newRow("coma decimal") << QStringList{"4,2=1,5"} << kMensajeDatoNoNumerico;
        QTest::newRow("completa") << QStringList{} << "";
    }
    void SalidaDeLaRejilla() {
        QFETCH(QStringList, celdas);
        QFETCH(QString, mensaje);
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 3; ++r) {
                ClicCelda(g, c, r);
                QString texto = QString::number(c * 10 + r) + ".5";
                for (const QString& celda : celdas)
                    if (celda.startsWith(QString("%1,%2=").arg(c).arg(r))) texto = celda.mid(4);
                Teclea(texto);
            }
        ClicCelda(g, 2, 2);
        ClicPestana(b->Hojas(), 0);
        if (mensaje.isEmpty()) {
            QVERIFY(b->cuadros.mostrados.empty());
            QCOMPARE(b->Hojas()->currentIndex(), 0);
            QVERIFY(TieneFoco(b->Campo("emetodo")));
        } else {
            QCOMPARE(b->Mensajes(), QStringList{mensaje});
            QCOMPARE(b->Hojas()->currentIndex(), 1);
            QVERIFY(TieneFoco(g));
        }
        QCOMPARE(g->currentColumn(), 1);
        QCOMPARE(g->currentRow(), 1);
    }

    void EntradaConCuentasCambiadas_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("condiciones") << "econdicion" << kMensajeColumnas;
        QTest::newRow("réplicas") << "ereplica" << kMensajeRenglones;
    }
    void EntradaConCuentasCambiadas() {
        QFETCH(QString, campo);
        QFETCH(QString, mensaje);
        NuevoAceptado("3", "3");
        ClicPestana(b->Hojas(), 0);
        // With the cells still empty the exit check refuses once and the page stays.
        QCOMPARE(b->Mensajes(), QStringList{kMensajeFaltaDato});
        b->cuadros.Limpia();
        // Fill the grid, then leave for page 0.
        LlenaRejilla(4, 3);
        ClicPestana(b->Hojas(), 0);
        QCOMPARE(b->Hojas()->currentIndex(), 0);
        QVERIFY(b->cuadros.mostrados.empty());
        QLineEdit* c = b->Campo(campo.toLatin1().constData());
        QTest::mouseClick(c, Qt::LeftButton);
        c->selectAll();
        Teclea("4");
        ClicPestana(b->Hojas(), 1);
        QCOMPARE(b->Hojas()->currentIndex(), 1);
        QVERIFY(b->cuadros.mostrados.empty());
        ClicCelda(b->Rejilla(), 2, 2);
        QCOMPARE(b->Mensajes(), QStringList{mensaje});
        QCOMPARE(b->Hojas()->currentIndex(), 0);
        QVERIFY(TieneFoco(c));
    }

    void EntradaConCeldasFaltantesMuestraUnSoloMensaje() {
        // Cells missing and a changed count: the entry check sends the focus to
        // the count field without the exit check's message.
        NuevoAceptado("3", "3");
        b->VentanaDeEstudio()->estudio().Condiciones = "4";
        b->Campo("econdicion")->setText("4");
        b->cuadros.Limpia();
        b->Campo("emetodo")->setFocus();  // leaves the grid: one exit message
        QCOMPARE(b->Mensajes(), QStringList{kMensajeFaltaDato});
        QVERIFY(TieneFoco(b->Rejilla()));
        b->cuadros.Limpia();
        QVERIFY(!b->VentanaDeEstudio()->ValidaCaptura());
        QCOMPARE(b->Mensajes(), QStringList{kMensajeColumnas});
        QCOMPARE(b->Hojas()->currentIndex(), 0);
        QVERIFY(TieneFoco(b->Campo("econdicion")));
    }

    void RevisionDeCompletitudEnSuOrden_data() {
        QTest::addColumn<QString>("condiciones");
        QTest::addColumn<QString>("replicas");
        QTest::addColumn<int>("vaciaColumna");  // data column with its last cell empty, -1 none
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("foco");
        QTest::newRow("ambas vacías") << ""
                                      << "" << -1 << kMensajeFaltaCondiciones << 0 << "econdicion";
        QTest::newRow("11 condiciones") << "11"
                                        << "3" << -1 << kMensajeRangoCondiciones << 0 << "econdicion";
        QTest::newRow("réplicas vacías") << "3"
                                         << "" << -1 << kMensajeFaltaReplicas << 0 << "ereplica";
        QTest::newRow("1 réplica") << "3"
                                   << "1" << -1 << kMensajeRangoReplicas << 0 << "ereplica";
        QTest::newRow("4 condiciones") << "4"
                                       << "3" << -1 << kMensajeColumnas << 0 << "econdicion";
        QTest::newRow("2 réplicas") << "3"
                                    << "2" << -1 << kMensajeRenglones << 0 << "ereplica";
        QTest::newRow("falta CondTiemp2")
            << "3"
            << "3" << 2 << "Falta capturar la 3 ª muestra de la condición CondTiemp2." << 1 << "stgdatos";
        QTest::newRow("falta inicial")
            << "3"
            << "3" << 0 << "Falta capturar la 3 ª muestra de la condición Inicial ." << 1 << "stgdatos";
        QTest::newRow("completa") << "3"
                                  << "3" << -1 << "" << 1 << "";
    }
    void RevisionDeCompletitudEnSuOrden() {
        QFETCH(QString, condiciones);
        QFETCH(QString, replicas);
        QFETCH(int, vaciaColumna);
        QFETCH(QString, mensaje);
        QFETCH(int, pagina);
        QFETCH(QString, foco);
        NuevoAceptado("3", "3");
        LlenaRejilla(4, 3);
        if (vaciaColumna >= 0) {
            ClicCelda(b->Rejilla(), vaciaColumna + 1, 3);
            b->Rejilla()->item(3, vaciaColumna + 1)->setText(QString());
        }
        b->Campo("econdicion")->setText(condiciones);
        b->Campo("ereplica")->setText(replicas);
        ClicCelda(b->Rejilla(), 2, 1);
        b->cuadros.Limpia();
        // Guardar runs the check first.
        b->principal->Ejecuta(Comando::Guardar);
        if (mensaje.isEmpty()) {
            // Passed: Guardar goes on to ask for a file name (cancelled here).
            QVERIFY(b->cuadros.mostrados.empty());
            QCOMPARE(b->dialogosArchivo.propuestosGuardar.size(), 1);
            return;
        }
        QVERIFY(b->dialogosArchivo.propuestosGuardar.isEmpty());
        QCOMPARE(b->Mensajes(), QStringList{mensaje});
        QCOMPARE(b->Hojas()->currentIndex(), pagina);
        QVERIFY(TieneFoco(b->VentanaDeEstudio()->findChild<QWidget*>(foco)));
        if (pagina == 1) {
            // The grid's current cell does not move.
            QCOMPARE(b->Rejilla()->currentColumn(), 2);
            QCOMPARE(b->Rejilla()->currentRow(), 1);
        }
    }

    void CompletitudConCuentaNoNumerica() {
        Nuevo();
        b->Campo("econdicion")->setText("3x");
        b->principal->Ejecuta(Comando::IntervaloConfianza);
        QCOMPARE(b->Errores(), QStringList{"'3x' is not a valid integer value."});
        QVERIFY(b->Mensajes().isEmpty());
        QVERIFY(TieneFoco(b->Campo("emetodo")));
    }

    void LaRejillaMuestraLasCeldasDelEstudio() {
        // A study read from a file, with titles of its own: every grid cell is
        // the study's cell as the printed pages take it.
        Estudio leido = EstudioEjemplo();
        leido.TitulosColumna = {"T0", "Mes 3", "Mes 6"};
        leido.PonTituloMuestra(2, "Lote B");
        b->principal->CreaVentanaEstudio(leido);
        RejillaDatos* g = b->Rejilla();
        QCOMPARE(g->columnCount(), 4);
        QCOMPARE(g->rowCount(), 4);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                QCOMPARE(g->item(r, c)->text(), QString::fromStdString(CeldaRejilla(leido, c, r)));
        QCOMPARE(g->item(0, 2)->text(), QString("Mes 3"));
        QCOMPARE(g->item(2, 0)->text(), QString("Lote B"));
        QCOMPARE(g->item(3, 3)->text(), QString("105"));
        QCOMPARE(g->item(1, 1)->text(), QString("100"));
    }

    void CompletitudLlevaALaRejillaYLaEntradaAplicaSuEvento() {
        // A study read from a file: the grid has never had the focus.
        Estudio leido;
        b->principal->CreaVentanaEstudio(leido);
        b->principal->AplicaEvento(EventoComandos::Abrir);
        QVERIFY(!b->Activo("FileSaveItem"));
        b->principal->ImprimeLaser();
        QCOMPARE(b->Mensajes(), QStringList{"Falta capturar la 1 ª muestra de la condición Inicial ."});
        QVERIFY(TieneFoco(b->Rejilla()));
        QVERIFY(b->Activo("FileSaveItem"));
        QVERIFY(b->Activo("mnucalculos"));
    }

    void MenuEmergenteCorreIntervaloDeConfianza() {
        NuevoAceptado("3", "3");
        ClicCelda(b->Rejilla(), 4, 3);
        Teclea("1");
        QAction* item = b->VentanaDeEstudio()->findChild<QAction*>("pmnudunet");
        QVERIFY(item->isEnabled());
        b->cuadros.Limpia();
        item->trigger();
        QCOMPARE(b->Mensajes(), QStringList{"Falta capturar la 1 ª muestra de la condición Inicial ."});
    }

    void AnchoDeColumnasSoloConElConjuntoA() {
        NuevoAceptado("3", "3");
        RejillaDatos* g = b->Rejilla();
        // The title row lies in a layer over the grid; its borders drag the columns.
        QTableView* arriba = nullptr;
        for (QTableView* capa : g->findChildren<QTableView*>(QString(), Qt::FindDirectChildrenOnly))
            if (capa->height() == g->rowHeight(0) && capa->width() == g->viewport()->width()) arriba = capa;
        QVERIFY(arriba != nullptr);
        auto arrastra = [&](int columna, int dx) {
            const QPoint borde(arriba->columnViewportPosition(columna) + arriba->columnWidth(columna), 10);
            QTest::mousePress(arriba->viewport(), Qt::LeftButton, {}, borde);
            QMouseEvent mueve(QEvent::MouseMove, QPointF(borde + QPoint(dx, 0)),
                              arriba->viewport()->mapToGlobal(QPointF(borde + QPoint(dx, 0))), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(arriba->viewport(), &mueve);
            QTest::mouseRelease(arriba->viewport(), Qt::LeftButton, {}, borde + QPoint(dx, 0));
        };
        QCOMPARE(g->selectionMode(), QAbstractItemView::ContiguousSelection);
        arrastra(1, 40);
        QCOMPARE(g->columnWidth(1), 150);
        QCOMPARE(arriba->columnWidth(1), 150);
        ClicCelda(g, 4, 2);
        Teclea("3");
        QCOMPARE(g->Conjunto(), ConjuntoOpciones::B);
        arrastra(2, 40);
        QCOMPARE(g->columnWidth(2), 110);
        QVERIFY(TieneFoco(g));
    }

    void LosTitulosNoTapanLasCeldas() {
        NuevoAceptado("10", "10");
        RejillaDatos* g = b->Rejilla();
        g->PonCeldaActual(11, 10);
        g->scrollTo(g->model()->index(10, 11));
        QVERIFY(g->horizontalScrollBar()->value() > 0);
        g->PonCeldaActual(3, 4);
        g->scrollTo(g->model()->index(4, 3));
        const QRect celda = g->visualRect(g->model()->index(4, 3));
        QVERIFY(celda.left() >= g->columnWidth(0));
        QVERIFY(celda.right() <= g->viewport()->width());
    }

    void PistaDelMenuEmergente() {
        Nuevo();
        auto* menu = b->VentanaDeEstudio()->findChild<QMenu*>("pmenu");
        emit menu->hovered(b->VentanaDeEstudio()->findChild<QAction*>("pmnudunet"));
        QCOMPARE(b->principal->findChild<QLabel*>("StatusLine")->text(),
                 QString("Presenta lista de promedios y t de Dunnett"));
    }

    void MenuEmergenteSobreLaCeldaAbierta() {
        // The right button over the cell being typed (its editor open) and
        // over another cell: the grid's popup each time, never the editor's
        // edit menu, and the cell keeps its text.
        NuevoAceptado("3", "3");
        Teclea("5");
        RejillaDatos* g = b->Rejilla();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr && g->isAncestorOf(editor));
        auto* menuRejilla = b->VentanaDeEstudio()->findChild<QMenu*>("pmenu");
        const QPoint dentro(editor->width() / 2, editor->height() / 2);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, dentro, editor->mapToGlobal(dentro));
        QApplication::sendEvent(editor, &clic);
        QTRY_VERIFY(menuRejilla->isVisible());
        int menus = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) != nullptr && w->isVisible()) ++menus;
        QCOMPARE(menus, 1);
        const QPoint esquina = menuRejilla->geometry().topLeft();
        QVERIFY((esquina - editor->mapToGlobal(dentro)).manhattanLength() < 40);
        menuRejilla->hide();
        QCOMPARE(g->item(1, 1)->text(), QString("5"));
        QCOMPARE(b->VentanaDeEstudio()->estudio().Dato(0, 1), std::string("5"));
    }

    void CierreSinCambiosNoPregunta() {
        Nuevo();
        b->principal->CierraEstudio();
        QCOMPARE(b->cuadros.Preguntas(), 0);
        QVERIFY(b->VentanaDeEstudio() == nullptr);
        QCOMPARE(b->principal->TextoEstado(), QString(" "));
    }

    void CierreConCambiosYNo() {
        Nuevo();
        Teclea("abc");
        b->cuadros.respuestas = {false};
        QPointer<QWidget> ventana = b->VentanaDeEstudio();
        b->principal->CierraEstudio();
        QCOMPARE(b->cuadros.Preguntas(), 1);
        QVERIFY(b->Mensajes().isEmpty());
        QVERIFY(b->VentanaDeEstudio() == nullptr);
        QCOMPARE(b->principal->TextoEstado(), QString(" "));
        QTRY_VERIFY(ventana.isNull());
        QVERIFY(b->principal->AreaHijas()->subWindowList().isEmpty());
    }

    void CierreConCambiosYSiIncompletoQuedaAbierta() {
        Nuevo();
        Teclea("abc");
        b->cuadros.respuestas = {true};
        VentanaEstudio* ventana = b->VentanaDeEstudio();
        QVERIFY(!ventana->close());
        // Guardar runs and stops at its completeness check: the window stays
        // open with its changes, where the check sent the user.
        QCOMPARE(b->cuadros.Preguntas(), 1);
        QCOMPARE(b->Mensajes(), QStringList{"Falta capturar la 1 ª muestra de la condición Inicial ."});
        QCOMPARE(b->VentanaDeEstudio(), ventana);
        QVERIFY(ventana->estudio().Modificado);
        QCOMPARE(b->principal->TextoEstado(), QString("Modificado"));
        QCOMPARE(b->Hojas()->currentIndex(), 1);
    }
};

QTEST_MAIN(PruebaVentanaEstudio)
#include "VentanaEstudioQtTest.moc"
