// The main window: menus, speed bar, status line, command states after each
// step a user takes, and the closing of child windows.
#include "app/BancoVentanas.h"
#include "base/Comandos.h"
#include "base/VentanaHija.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QToolBar>

class PruebaVentanaPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoVentanas> b;

    // The commands available now, read from the real actions; every speed
    // button must agree with its item.
    QStringList Disponibles() const {
        // The result follows this order, and the lists are compared element by element, so
        // expected lists must name the commands in the same order, with pmnudunet last.
        static const char* const comandos[] = {
            "FileNewItem",    "FileOpenItem",   "mnuclose",          "FileSaveItem",
            "FileSaveAsItem", "FilePrintItem",  "PrintLasser",       "PrintDeskjet",
            "mnuoprt",        "mnucalculos",    "mnudunet",          "mnuinforme",
            "WindowMenu",     "WindowTileItem", "WindowCascadeItem", "FileExitItem"};
        QStringList lista;
        for (const char* c : comandos)
            if (b->Activo(c)) lista << c;
        // This action belongs to the study window, so it is looked up there and skipped when no
        // study is open.
        if (VentanaEstudio* v = b->VentanaDeEstudio(); v && v->findChild<QAction*>("pmnudunet")->isEnabled())
            lista << "pmnudunet";
        for (const DatosBoton& boton : BotonesRapidos()) {
            // The string_view compares the characters rather than the pointers. This button is
            // left out here and checked on its own in AlInicio.
            if (std::string_view(boton.nombre) == "spdcontenido") continue;
            // The added entry appears in no expected list, so a mismatch fails the comparison and
            // names the button.
            if (b->BotonActivo(boton.nombre) != b->Activo(boton.elemento))
                lista << QString("¡%1 distinto!").arg(boton.nombre);
        }
        return lista;
    }

    // A child window standing for a results window.
    VentanaHija* AbreResultados() {
        // A bare child window with a label is enough to exercise activation, arranging and
        // closing. The 300 by 200 size is the one CascadaConservaLosTamanos expects back.
        auto* hija = new VentanaHija;
        hija->setWidget(new QLabel("Resultados"));
        hija->resize(300, 200);
        b->principal->AgregaHija(hija);
        return hija;
    }

    // Abrir...: a study read from a file in a new study window.
    void Abrir() {
        // No file is read: a study with only its file name set goes straight into a new window,
        // and the Abrir event is applied separately once that window exists.
        Estudio leido;
        leido.NombreArchivo = "/tmp/ejemplo.w06";
        b->principal->CreaVentanaEstudio(leido);
        b->principal->AplicaEvento(EventoComandos::Abrir);
    }

    // Nuevo and accept the default counts (the focus goes into the grid).
    void NuevoEnRejilla() {
        b->principal->ArchivoNuevo();
        // The focus reaches the first field through the event loop, so the test waits for it
        // before pressing the button.
        QTRY_VERIFY(TieneFoco(b->Campo("emetodo")));
        // The space bar presses the button without the mouse; afterwards the focus must be in the
        // grid.
        QTest::keyClick(b->Control<QPushButton>("botonok"), Qt::Key_Space);
        QVERIFY(TieneFoco(b->Rejilla()));
    }

    void TeclaEnUltimaCelda() {
        // Indices start at zero, hence the - 1 on both counts. Typing here is the step that
        // enables printing and the reports in TrasNuevo; typing in an earlier cell does not.
        ClicCelda(b->Rejilla(), b->Rejilla()->columnCount() - 1, b->Rejilla()->rowCount() - 1);
        Teclea("5");
    }

    static QStringList L(std::initializer_list<const char*> nombres) {
        QStringList lista;
        for (const char* n : nombres)
            lista << n;
        return lista;
    }

private slots:
    void init() {
        b = std::make_unique<BancoVentanas>();
        // A QVERIFY that fails in init makes Qt Test skip the test function, so no test runs on a
        // bench that did not start.
        QVERIFY(b->Inicia());
    }
    void cleanup() { b.reset(); }

    void LaVentanaPrincipal() {
        VentanaPrincipal* p = b->principal.get();
        QCOMPARE(p->windowTitle(), QString("Estabilidad Análitica para Muestras Independientes"));
        QStringList menus;
        for (QAction* a : p->menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{"&Archivo", "&Cálculos", "&Ventana", "A&yuda"}));
        QStringList archivo;
        // Separators become "-", so the comparison fixes the grouping of the items as well as
        // their order.
        for (QAction* a : p->findChild<QMenu*>("FileMenu")->actions())
            archivo << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(archivo, (QStringList{"&Nuevo", "&Abrir...", "C&errar", "-", "&Guardar", "Guardar &como...",
                                       QString::fromUtf8("&Registro de auditoría..."), "&Firmar estudio...", "-",
                                       "&Imprimir...", "-", "&Salir"}));
        QStringList imprimir;
        for (QAction* a : p->findChild<QMenu*>("FilePrintItem")->actions())
            imprimir << a->objectName();
        QCOMPARE(imprimir, (QStringList{"PrintLasser", "PrintDeskjet", "mnuoprt"}));
        QCOMPARE(p->Accion("mnuoprt")->text(), QString("&Opciones de impresión..."));
        QCOMPARE(p->Accion("FileNewItem")->shortcut(), QKeySequence("Ctrl+N"));
        QCOMPARE(p->Accion("FileOpenItem")->shortcut(), QKeySequence("Ctrl+A"));
        QCOMPARE(p->Accion("FileSaveItem")->shortcut(), QKeySequence("Ctrl+G"));
        QCOMPARE(p->Accion("HelpContentsItem")->shortcut(), QKeySequence("F1"));
        QCOMPARE(p->Accion("HelpSearchItem")->shortcut(), QKeySequence("Ctrl+F1"));
        // The action exists but is hidden, so it must be looked up by name rather than expected in
        // the visible menu.
        QVERIFY(!p->Accion("HelpHowToUseItem")->isVisible());
        QVERIFY(p->Accion("PrintDeskjet")->isVisible());
        QCOMPARE(p->Accion("FileSaveAsItem")->statusTip(),
                 QString("Guarda el archivo con un nuevo nombre y/o trayectoria"));
        // The speed bar, left to right.
        QStringList botones;
        // The name filter drops the tool bar's own internal buttons, such as the extension button
        // Qt adds.
        for (QToolButton* t : p->findChild<QToolBar*>("BarraRapida")->findChildren<QToolButton*>())
            if (t->objectName().startsWith("spd")) botones << t->objectName();
        QCOMPARE(botones, (QStringList{"spdnuevo", "spdabrir", "spdguardar", "spdprint", "spdprint1",
                                       "spdclose", "spdexit", "spdmosaico", "spdcascada", "spdcontenido"}));
        QCOMPARE(p->findChild<QToolButton*>("spdnuevo")->toolTip(), QString("Nuevo"));
        QCOMPARE(p->findChild<QToolButton*>("spdprint")->toolTip(), QString("Imprimir en Lasser"));
        QCOMPARE(p->findChild<QToolButton*>("spdexit")->toolTip(), QString("Salir"));
        QCOMPARE(p->findChild<QToolButton*>("spdprint")->size(), QSize(23, 23));
        QCOMPARE(p->findChild<QToolButton*>("spdnuevo")->size(), QSize(25, 25));
        // The status line.
        QCOMPARE(p->findChild<QLabel*>("StatusLine")->width(), 368);
        QCOMPARE(p->findChild<QLabel*>("estado")->width(), 116);
        QCOMPARE(p->findChild<QLabel*>("Paneld")->text(), QString("F1 <Ayuda>"));
        // The signatures' panel shows only for a signed study.
        QVERIFY(p->findChild<QLabel*>("firmas")->isHidden());
        QCOMPARE(p->findChild<QLabel*>("StatusLine")->text(), QString());
        QCOMPARE(p->TextoEstado(), QString());
    }

    void PistasEnLaLineaDeEstado() {
        VentanaPrincipal* p = b->principal.get();
        QLabel* linea = p->findChild<QLabel*>("StatusLine");
        // showStatusText sends the status tip event that hovering over the item would cause, so no
        // pointer movement is needed.
        p->Accion("FileSaveAsItem")->showStatusText(p->menuBar());
        QCOMPARE(linea->text(), QString("Guarda el archivo con un nuevo nombre y/o trayectoria"));
        p->Accion("FileExitItem")->showStatusText(p->menuBar());
        QCOMPARE(linea->text(), QString("Salir del módulo NOXB"));
        // The exit button has a hint of its own.
        QToolButton* salir = p->findChild<QToolButton*>("spdexit");
        // The event carries the button's own hint, which differs from the one FileExitItem has
        // just put on the line.
        QStatusTipEvent sobre(salir->statusTip());
        QApplication::sendEvent(salir, &sobre);
        QCOMPARE(linea->text(), QString("Salir de \"Estabilidad Analítica para Muestras Independientes\""));
        // An empty tip is what Qt sends when the pointer leaves, and it must clear the line.
        QStatusTipEvent fuera{QString()};
        QApplication::sendEvent(salir, &fuera);
        QCOMPARE(linea->text(), QString());
        p->findChild<QMenu*>("mnucalculos")->menuAction()->showStatusText(p->menuBar());
        QCOMPARE(linea->text(), QString("Cálculos de Precisión del sistema"));
    }

    void PistasDeLosBotonesDeImpresion() {
        // Their items have no hint; the buttons' own one-part hints go to the
        // status line while the pointer is over them.
        QLabel* linea = b->principal->findChild<QLabel*>("StatusLine");
        const struct {
            const char* boton;
            const char* pista;
        } casos[] = {{"spdprint", "Imprimir en Lasser"}, {"spdprint1", "Imprimir en Deskjet"}};
        for (const auto& caso : casos) {
            QToolButton* boton = b->principal->findChild<QToolButton*>(caso.boton);
            // These two buttons react to the enter event itself, so the event is built by hand
            // with a position inside the button.
            QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), boton->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(boton, &entra);
            QCOMPARE(linea->text(), QString::fromUtf8(caso.pista));
            // Leaving the button has to empty the line, or the hint would remain after the pointer
            // is gone.
            QEvent sale(QEvent::Leave);
            QApplication::sendEvent(boton, &sale);
            QCOMPARE(linea->text(), QString());
        }
    }

    void DibujosDeLosBotones() {
        // The available and the unavailable form of every picture differ at a
        // glance: the unavailable one is grey and faint, the available one has
        // colour or dark ink and is clearly more opaque.
        QStringList parecidos;
        // Failing pictures are collected with their measurements, and the test fails once at the
        // end, so one run reports every bad button.
        for (const DatosBoton& datos : BotonesRapidos()) {
            const QToolButton* boton = b->principal->findChild<QToolButton*>(datos.nombre);
            const QIcon icono = boton->icon();
            const QImage activo = icono.pixmap(boton->iconSize(), QIcon::Normal)
                                      .toImage()
                                      .convertToFormat(QImage::Format_ARGB32);
            const QImage gris = icono.pixmap(boton->iconSize(), QIcon::Disabled)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
            // The loop reads both images with the coordinates of the first, so their sizes must be
            // equal.
            QCOMPARE(activo.size(), gris.size());
            double tinta = 0, opacidadActiva = 0, opacidadGris = 0, saturacionGris = 0;
            int visibles = 0;
            for (int y = 0; y < activo.height(); ++y)
                for (int x = 0; x < activo.width(); ++x) {
                    const QColor a = activo.pixelColor(x, y);
                    const QColor g = gris.pixelColor(x, y);
                    opacidadActiva += a.alphaF();
                    opacidadGris += g.alphaF();
                    // Only pixels more than half opaque count towards the ink average, so soft
                    // edges do not dilute it.
                    if (a.alpha() > 128) {
                        ++visibles;
                        // colour or darkness: what a greyed picture lacks
                        tinta += std::max<double>(a.hsvSaturationF(), 1.0 - a.valueF());
                    }
                    // Keeps the strongest colour found in any pixel that is not fully transparent,
                    // so a single coloured spot is enough to fail the 0.05 limit.
                    if (g.alpha() > 0) saturacionGris = std::max<double>(saturacionGris, g.hsvSaturationF());
                }
            // Checking visibles first avoids a division by zero. Black pixels score 1.0 each and
            // pass; a light grey of value 0.8 scores 0.2 and fails the 0.3 minimum. With a total
            // opacity of 200 in the available picture, the unavailable one may reach at most 120.
            if (visibles == 0 || tinta / visibles < 0.3 || opacidadGris > opacidadActiva * 0.6 ||
                saturacionGris > 0.05)
                parecidos << QString("%1 (tinta %2, opacidad %3 / %4, color gris %5)")
                                 .arg(datos.nombre)
                                 .arg(visibles ? tinta / visibles : 0.0)
                                 .arg(opacidadActiva)
                                 .arg(opacidadGris)
                                 .arg(saturacionGris);
        }
        QVERIFY2(parecidos.isEmpty(), qPrintable(parecidos.join("; ")));
    }

    void CascadaConservaLosTamanos() {
        Abrir();
        VentanaHija* uno = AbreResultados();
        VentanaHija* dos = AbreResultados();
        VentanaEstudio* estudio = b->VentanaDeEstudio();
        // Tiling first changes the sizes, so the checks below prove that cascading restores them
        // and does not merely leave them alone.
        b->principal->Accion("WindowTileItem")->trigger();
        b->principal->findChild<QToolButton*>("spdcascada")->click();
        QCOMPARE(estudio->size(), QSize(624, 369));
        QCOMPARE(uno->size(), QSize(300, 200));
        QCOMPARE(dos->size(), QSize(300, 200));
        // Stacked down and to the right in the order they lie, the active one on top.
        const QList<QMdiSubWindow*> pila = b->principal->AreaHijas()->subWindowList(QMdiArea::StackingOrder);
        // StackingOrder lists the windows from bottom to top, so each one must lie further right
        // and lower than the one before it, and the last must be the active one.
        for (int i = 1; i < pila.size(); ++i) {
            QVERIFY(pila[i]->x() > pila[i - 1]->x());
            QVERIFY(pila[i]->y() > pila[i - 1]->y());
        }
        QCOMPARE(b->principal->AreaHijas()->activeSubWindow(), pila.last());
    }

    void CerrarActivaLaSiguienteDeLaPila() {
        Abrir();
        VentanaHija* uno = AbreResultados();
        VentanaHija* dos = AbreResultados();
        VentanaHija* tres = AbreResultados();
        QMdiArea* area = b->principal->AreaHijas();
        QCOMPARE(area->activeSubWindow(), tres);
        // CierraEstudio acts on the active child window, here a results window, so the study stays
        // open.
        b->principal->CierraEstudio();
        // The window leaves the area only after the event loop runs. Of the four windows, the
        // study and two results windows remain.
        QTRY_COMPARE(area->subWindowList().size(), 3);
        QTRY_COMPARE(area->activeSubWindow(), dos);
        b->principal->CierraEstudio();
        // The activation moves down the stack, from tres to dos and then to uno, instead of
        // jumping to the study.
        QTRY_COMPARE(area->activeSubWindow(), uno);
        QCOMPARE(area->subWindowList().size(), 2);
        QVERIFY(b->cuadros.mostrados.empty());
    }

    void AlInicio() {
        // FileOpenItem is not available at first; other tests see it appear after a study opened
        // from a file has been closed.
        QCOMPARE(Disponibles(), L({"FileNewItem", "FileExitItem"}));
        QVERIFY(!b->BotonActivo("spdabrir"));
        QVERIFY(b->BotonActivo("spdcontenido"));  // help is offered from the start
        // Shortcuts of unavailable commands do nothing.
        QTest::keyClick(b->principal.get(), Qt::Key_A, Qt::ControlModifier);
        QVERIFY(b->principal->AreaHijas()->subWindowList().isEmpty());
        QTest::keyClick(b->principal.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(b->principal->AreaHijas()->subWindowList().size(), 1);
        QVERIFY(b->VentanaDeEstudio() != nullptr);
    }

    void TrasNuevo() {
        b->principal->ArchivoNuevo();
        // While a study is open, FileNewItem is unavailable; saving waits until the counts are
        // accepted.
        QCOMPARE(Disponibles(), L({"mnuclose", "FileExitItem"}));
        QTRY_VERIFY(TieneFoco(b->Campo("emetodo")));
        QTest::keyClick(b->Control<QPushButton>("botonok"), Qt::Key_Space);
        QCOMPARE(Disponibles(),
                 L({"mnuclose", "FileSaveItem", "FileSaveAsItem", "mnucalculos", "FileExitItem"}));
        // A value in a cell that is not the last must leave the command list as it was.
        ClicCelda(b->Rejilla(), 2, 3);
        Teclea("1");
        QCOMPARE(Disponibles(),
                 L({"mnuclose", "FileSaveItem", "FileSaveAsItem", "mnucalculos", "FileExitItem"}));
        TeclaEnUltimaCelda();
        // The last cell adds printing, mnudunet, mnuinforme and the study's own pmnudunet.
        // FileNewItem, FileOpenItem and the window commands stay unavailable.
        const QStringList todo =
            L({"mnuclose", "FileSaveItem", "FileSaveAsItem", "FilePrintItem", "PrintLasser", "PrintDeskjet",
               "mnuoprt", "mnucalculos", "mnudunet", "mnuinforme", "FileExitItem", "pmnudunet"});
        QCOMPARE(Disponibles(), todo);
        // Again and again: nothing further changes.
        Teclea("67");
        Pulsa(Qt::Key_Backspace);
        QCOMPARE(Disponibles(), todo);
    }

    void TrasAbrir() {
        Abrir();
        QCOMPARE(b->VentanaDeEstudio()->windowTitle(), QString("/tmp/ejemplo.w06"));
        // An opened study can be printed and reported at once, but the list has no save commands
        // and no mnucalculos until its grid is entered.
        QCOMPARE(Disponibles(), L({"mnuclose", "FilePrintItem", "PrintLasser", "PrintDeskjet", "mnuoprt",
                                   "mnudunet", "mnuinforme", "WindowMenu", "WindowTileItem",
                                   "WindowCascadeItem", "FileExitItem", "pmnudunet"}));
        // Going to the second page and clicking a cell enables mnucalculos and both save commands,
        // without typing anything.
        ClicPestana(b->Hojas(), 1);
        ClicCelda(b->Rejilla(), 1, 1);
        QVERIFY(b->Activo("mnucalculos"));
        QVERIFY(b->Activo("FileSaveItem"));
        QVERIFY(b->Activo("FileSaveAsItem"));
    }

    void CerrarSobreElEstudio() {
        NuevoEnRejilla();
        b->principal->CierraEstudio();
        QVERIFY(b->VentanaDeEstudio() == nullptr);
        // Closing a new study leaves mnucalculos enabled and FileOpenItem disabled; compare
        // CuadroDeCierreDelUltimoEstudio, where an opened study whose grid was never entered gives
        // the reverse.
        QCOMPARE(Disponibles(), L({"FileNewItem", "mnucalculos", "FileExitItem"}));
    }

    void CuadroDeCierreDelUltimoEstudio() {
        Abrir();
        // Closes the window through its own close(), not through the menu command that
        // CerrarSobreElEstudio uses.
        b->VentanaDeEstudio()->close();
        QVERIFY(b->VentanaDeEstudio() == nullptr);
        QCOMPARE(Disponibles(), L({"FileNewItem", "FileOpenItem", "FileExitItem"}));
        // The bench stops reporting the study at once, but the area may drop the window only after
        // the event loop runs.
        QTRY_VERIFY(b->principal->AreaHijas()->subWindowList().isEmpty());
    }

    void EstudioCerradoConResultadosAbiertos() {
        Abrir();
        // Entering the grid enables mnucalculos, which is why it appears in both lists below and
        // not in CuadroDeCierreDelUltimoEstudio.
        ClicPestana(b->Hojas(), 1);
        ClicCelda(b->Rejilla(), 1, 1);
        VentanaHija* resultados = AbreResultados();
        b->VentanaDeEstudio()->close();
        // With a results window still open, closing and arranging stay available, while
        // FileNewItem and FileOpenItem wait until that window closes too.
        QCOMPARE(Disponibles(), L({"mnuclose", "mnucalculos", "WindowMenu", "WindowTileItem",
                                   "WindowCascadeItem", "FileExitItem"}));
        resultados->close();
        QCOMPARE(Disponibles(), L({"FileNewItem", "FileOpenItem", "mnucalculos", "FileExitItem"}));
    }

    void CerrarSobreElEstudioConResultadosAbiertos() {
        Abrir();
        VentanaHija* uno = AbreResultados();
        VentanaHija* dos = AbreResultados();
        // CierraEstudio closes the active window, and the results windows opened last would
        // otherwise be the target.
        b->principal->AreaHijas()->setActiveSubWindow(b->VentanaDeEstudio());
        b->principal->CierraEstudio();
        QCOMPARE(b->principal->AreaHijas()->subWindowList().size(), 2);
        // This route differs from closing the study's own window: FileNewItem returns at once and
        // mnuclose goes, although two results windows are open. FileOpenItem returns only when the
        // last of them closes.
        QCOMPARE(Disponibles(), L({"FileNewItem", "FileExitItem"}));
        uno->close();
        QCOMPARE(Disponibles(), L({"FileNewItem", "FileExitItem"}));
        dos->close();
        QCOMPARE(Disponibles(), L({"FileNewItem", "FileOpenItem", "FileExitItem"}));
    }

    void CerrarConResultadosActivosCierraSoloEsa() {
        NuevoEnRejilla();
        TeclaEnUltimaCelda();
        // Taken before the results window opens, so the final comparison shows that opening and
        // closing it left the command states unchanged.
        const QStringList antes = Disponibles();
        VentanaHija* resultados = AbreResultados();
        QCOMPARE(b->principal->AreaHijas()->currentSubWindow(), resultados);
        // The QPointer becomes null when the window is destroyed, so the test can wait for the
        // deletion itself and not only for the hiding.
        QPointer<VentanaHija> vigilada = resultados;
        b->principal->CierraEstudio();
        QTRY_VERIFY(vigilada.isNull());
        // The study becomes current again with the focus back in its grid, and no box is shown on
        // the way.
        QVERIFY(TieneFoco(b->Rejilla()));
        QVERIFY(b->VentanaDeEstudio() != nullptr);
        QCOMPARE(b->principal->AreaHijas()->subWindowList().size(), 1);
        QCOMPARE(Disponibles(), antes);
        QVERIFY(b->cuadros.mostrados.empty());
    }

    void VolverAlEstudioPorSuTituloNoRevisaLaRejilla() {
        NuevoEnRejilla();
        ClicCelda(b->Rejilla(), 2, 2);
        VentanaEstudio* estudio = b->VentanaDeEstudio();
        AbreResultados();
        QVERIFY(!TieneFoco(b->Rejilla()));
        // A point halfway across and 8 pixels down lies on the title bar, so the click activates
        // the study without touching a cell.
        QTest::mouseClick(estudio, Qt::LeftButton, {}, QPoint(estudio->width() / 2, 8));
        QCOMPARE(b->principal->AreaHijas()->currentSubWindow(), estudio);
        // The grid is still incomplete, yet coming back to it this way must not bring up a message
        // about missing data.
        QVERIFY(b->cuadros.mostrados.empty());
        QVERIFY(TieneFoco(b->Rejilla()));
        // The cell chosen before the results window opened keeps its column.
        QCOMPARE(b->Rejilla()->currentColumn(), 2);
    }

    void ClicEnUnCampoDelEstudioInactivo() {
        NuevoEnRejilla();
        // Fills the twelve cells in columns 1 to 4 and rows 1 to 3 before changing page; the test
        // ends by requiring that no box was shown.
        for (int c = 1; c <= 4; ++c)
            for (int r = 1; r <= 3; ++r) {
                ClicCelda(b->Rejilla(), c, r);
                Teclea("9");
            }
        ClicPestana(b->Hojas(), 0);
        QVERIFY(TieneFoco(b->Campo("emetodo")));
        VentanaEstudio* estudio = b->VentanaDeEstudio();
        AbreResultados();
        // A single click must both bring the inactive study to the front and put the focus in the
        // field that was clicked.
        QTest::mouseClick(b->Campo("eanalista"), Qt::LeftButton);
        QCOMPARE(b->principal->AreaHijas()->currentSubWindow(), estudio);
        QVERIFY(TieneFoco(b->Campo("eanalista")));
        QVERIFY(b->cuadros.mostrados.empty());
    }

    void LaRevisionTraeElEstudioMinimizado() {
        NuevoEnRejilla();
        VentanaEstudio* estudio = b->VentanaDeEstudio();
        AbreResultados();
        // The study is minimized behind a results window, the hardest position from which to show
        // the user a missing cell.
        estudio->showMinimized();
        b->principal->Ejecuta(Comando::Guardar);
        // Guardar finds the empty grid and reports just the first missing sample. The study must
        // then be restored, current and focused on the grid.
        QCOMPARE(b->Mensajes(), QStringList{"Falta capturar la 1 ª muestra de la condición Inicial ."});
        QVERIFY(!estudio->isMinimized());
        QCOMPARE(b->principal->AreaHijas()->currentSubWindow(), estudio);
        QVERIFY(TieneFoco(b->Rejilla()));
    }

    void CerrarConCambiosPregunta() {
        NuevoEnRejilla();
        Teclea("4");
        QCOMPARE(b->principal->TextoEstado(), QString("Modificado"));
        // The answer has to be queued before closing, because the question is asked during
        // CierraEstudio.
        b->cuadros.respuestas = {false};
        b->principal->CierraEstudio();
        QCOMPARE(b->cuadros.Preguntas(), 1);
        // After closing, the text is a single blank, not the empty string that LaVentanaPrincipal
        // sees at start-up.
        QCOMPARE(b->principal->TextoEstado(), QString(" "));
        QCOMPARE(Disponibles(), L({"FileNewItem", "mnucalculos", "FileExitItem"}));
    }

    void MosaicoYCascada() {
        Abrir();
        AbreResultados();
        AbreResultados();
        // Listed in creation order by default; the checks below expect both arrangements to follow
        // that order.
        const QList<QMdiSubWindow*> ventanas = b->principal->AreaHijas()->subWindowList();
        b->principal->Accion("WindowTileItem")->trigger();
        const int ancho = b->principal->AreaHijas()->viewport()->width();
        int y = 0;
        for (QMdiSubWindow* v : ventanas) {
            QCOMPARE(v->geometry().x(), 0);
            QCOMPARE(v->geometry().width(), ancho);
            // Tiled windows span the full width and lie one below another. If the first starts at
            // 0 and is 200 high, the second must start at 200 or lower down.
            QVERIFY(v->geometry().y() >= y);
            y = v->geometry().y() + v->geometry().height();
        }
        const QStringList antes = Disponibles();
        b->principal->findChild<QToolButton*>("spdcascada")->click();
        QVERIFY(ventanas[1]->geometry().topLeft() != ventanas[0]->geometry().topLeft());
        QVERIFY(ventanas[1]->geometry().x() > ventanas[0]->geometry().x());
        // Arranging the windows must leave every command state as it was.
        QCOMPARE(Disponibles(), antes);
    }

    void SalirCierraLasHijasYPregunta() {
        NuevoEnRejilla();
        Teclea("4");
        AbreResultados();
        // Declines the question about the unsaved "4"; the exit must go on after this answer.
        b->cuadros.respuestas = {false};
        // The bench owns the main window through a smart pointer. Deletion on close would destroy
        // it first, leaving the checks below and the bench's own cleanup with a dangling pointer.
        b->principal->setAttribute(Qt::WA_DeleteOnClose, false);
        b->principal->Accion("FileExitItem")->trigger();
        // Two child windows close, but only the modified study asks.
        QCOMPARE(b->cuadros.Preguntas(), 1);
        QVERIFY(b->principal->AreaHijas()->subWindowList().isEmpty());
        QVERIFY(!b->principal->isVisible());
    }
};

QTEST_MAIN(PruebaVentanaPrincipal)
#include "VentanaPrincipalQtTest.moc"
