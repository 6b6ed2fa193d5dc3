#include "app/VentanaPrincipal.h"

#include "analysis/AnalisisAmpliado.h"
#include "app/AyudaContextual.h"
#include "app/LecturaConfiguracion.h"
#include "app/TablaComandos.h"
#include "app/TeclaAyuda.h"
#include "app/VentanaAcercaDe.h"
#include "audit/VentanaAuditoria.h"
#include "base/Comandos.h"
#include "base/Cuadros.h"
#include "capture/Servicios.h"
#include "base/TemasAyuda.h"
#include "base/VentanaHija.h"
#include "capture/VentanaEstudio.h"
#include "printing/DialogoAjustesImpresion.h"
#include "printing/ImpresionPrincipal.h"
#include "printing/MarcoPagina.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcutEvent>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr const char* kTamanoDiseno = "tamanoDiseno";
QString Texto(const char* utf8) { return QString::fromUtf8(utf8); }
QString Texto(const std::string& utf8) { return QString::fromStdString(utf8); }

// The row of a menu item (a command's, a help item), or nullptr.
const DatosElemento* ElementoDeNombre(std::string_view nombre) {
    for (const DatosElemento& datos : ElementosMenu())
        if (nombre == datos.nombre) return &datos;
    return nullptr;
}

// The picture with a second, greyed form for the unavailable state: grey,
// light and faint, so that an unavailable button reads as such at a glance.
QIcon ConFormaGris(const QIcon& base, int lado) {
    QIcon icono;
    for (int escala : {1, 2}) {
        const QPixmap normal = base.pixmap(QSize(lado, lado) * escala);
        QImage gris = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < gris.height(); ++y) {
            auto* linea = reinterpret_cast<QRgb*>(gris.scanLine(y));
            for (int x = 0; x < gris.width(); ++x) {
                const int g = 128 + qGray(linea[x]) / 2;
                linea[x] = qRgba(g, g, g, qAlpha(linea[x]) * 2 / 5);
            }
        }
        icono.addPixmap(normal, QIcon::Normal);
        icono.addPixmap(QPixmap::fromImage(gris), QIcon::Disabled);
    }
    return icono;
}
}  // namespace

VentanaPrincipal::VentanaPrincipal(Servicios& servicios, QWidget* padre)
    : QMainWindow(padre), servicios_(servicios) {
    setObjectName("MainForm");
    setWindowTitle(Texto(kTituloAplicacion));
    area_ = new QMdiArea(this);
    area_->setObjectName("AreaHijas");
    // When the active child window closes, the one below it becomes active,
    // as the user sees them stacked (not the next one made).
    area_->setActivationOrder(QMdiArea::StackingOrder);
    setCentralWidget(area_);
    CreaMenus();
    menuBar()->installEventFilter(this);
    CreaBarraRapida();
    CreaLineaEstado();
    estado_ = EstadoInicial();
    ReflejaEstado();
    // F1 anywhere: the topic of the window or menu item (TeclaAyuda.h).
    if (servicios_.ayuda) TeclaAyuda::Instala(servicios_.ayuda, this);
}

VentanaPrincipal::~VentanaPrincipal() = default;

void VentanaPrincipal::CreaDialogosImpresion() { impresion_ = ::CreaDialogosImpresion(*this); }

void VentanaPrincipal::CreaMenus() {
    for (const DatosMenu& datos : MenusPrincipales()) {
        QMenu* menu = menuBar()->addMenu(Texto(datos.titulo));
        menu->setObjectName(datos.nombre);
        menu->menuAction()->setObjectName(datos.nombre);
        menu->menuAction()->setStatusTip(Texto(PistaLarga(datos.pista)));
        menu->menuAction()->setProperty("ayuda", datos.ayuda);
        menus_.insert(datos.nombre, menu);
        acciones_.insert(datos.nombre, menu->menuAction());
    }
    // An item that other items name as their submenu opens a submenu.
    auto esSubmenu = [](const char* nombre) {
        return std::any_of(ElementosMenu().begin(), ElementosMenu().end(),
                           [&](const DatosElemento& e) { return std::string_view(e.submenu) == nombre; });
    };
    for (const DatosElemento& datos : ElementosMenu()) {
        QMenu* menu = *datos.submenu ? menus_.value(datos.submenu) : menus_.value(datos.menu);
        if (std::string_view(datos.nombre) == "-") {
            menu->addSeparator();
            continue;
        }
        QAction* accion = nullptr;
        if (esSubmenu(datos.nombre)) {
            QMenu* sub = menu->addMenu(Texto(datos.titulo));
            sub->setObjectName(datos.nombre);
            menus_.insert(datos.nombre, sub);
            accion = sub->menuAction();
        } else {
            accion = menu->addAction(Texto(datos.titulo));
        }
        accion->setObjectName(datos.nombre);
        if (*datos.atajo) accion->setShortcut(QKeySequence(Texto(datos.atajo)));
        accion->setStatusTip(Texto(PistaLarga(datos.pista)));
        accion->setProperty("ayuda", datos.ayuda);
        accion->setVisible(datos.visible);
        acciones_.insert(datos.nombre, accion);
    }
    // Each item runs what its row says.
    for (const DatosElemento& datos : ElementosMenu())
        if (Manejador ejecuta = datos.ejecuta)
            connect(acciones_.value(datos.nombre), &QAction::triggered, this, [this, ejecuta] { ejecuta(*this); });
}

void VentanaPrincipal::CreaBarraRapida() {
    QToolBar* barra = addToolBar(QStringLiteral("Botones"));
    barra->setObjectName("BarraRapida");
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setFixedHeight(33);
    barra->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const DatosBoton& datos : BotonesRapidos()) {
        if (datos.grupoNuevo) barra->addSeparator();
        QAction* accion = acciones_.value(datos.elemento);
        accion->setToolTip(Texto(PistaCorta(datos.pista)));
        // The picture of the button's item, as its row gives it.
        const DatosElemento* elemento = ElementoDeNombre(datos.elemento);
        const QIcon base = elemento && elemento->dibujo ? elemento->dibujo(*style(), datos.lado - 7) : QIcon();
        accion->setIcon(ConFormaGris(base, datos.lado - 7));
        auto* boton = new QToolButton(barra);
        boton->setObjectName(datos.nombre);
        boton->setDefaultAction(accion);
        boton->setFixedSize(datos.lado, datos.lado);
        boton->setIconSize(QSize(datos.lado - 7, datos.lado - 7));
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setAutoRaise(true);
        // The button's own hint for the status line (it may differ from the item's).
        boton->setProperty("pista", Texto(PistaLarga(datos.pista)));
        boton->installEventFilter(this);
        barra->addWidget(boton);
    }
}

void VentanaPrincipal::CreaLineaEstado() {
    QStatusBar* linea = statusBar();
    linea->setObjectName("LineaEstado");
    linea->setSizeGripEnabled(false);
    linea->setFixedHeight(33);
    auto panel = [&](const char* nombre) {
        auto* etiqueta = new QLabel(linea);
        etiqueta->setObjectName(nombre);
        etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        etiqueta->setTextFormat(Qt::PlainText);
        return etiqueta;
    };
    lineaPista_ = panel("StatusLine");
    lineaPista_->setFixedWidth(kAnchoStatusLine);
    panelAyuda_ = panel("Paneld");
    panelAyuda_->setText(Texto(kTextoPaneld));
    estadoPanel_ = panel("estado");
    estadoPanel_->setFixedWidth(kAnchoEstado);
    // The signatures of a signed study, between the help text and the
    // modified indicator; hidden while there are none.
    firmasPanel_ = panel("firmas");
    firmasPanel_->hide();
    linea->addWidget(lineaPista_);
    linea->addWidget(panelAyuda_, 1);
    linea->addPermanentWidget(firmasPanel_);
    linea->addPermanentWidget(estadoPanel_);
}

void VentanaPrincipal::ReflejaEstado() {
    for (const DatosComando& datos : TablaComandos()) {
        QAction* accion = acciones_.value(datos.elemento);
        if (accion == nullptr) continue;  // the study grid's popup item, below
        const bool disponible = Disponible(estado_, datos.comando);
        if (QMenu* menu = menus_.value(datos.elemento)) menu->setEnabled(disponible);
        accion->setEnabled(disponible);
    }
    const bool ventana = VentanaDisponible(estado_);
    menus_.value("WindowMenu")->setEnabled(ventana);
    menus_.value("WindowMenu")->menuAction()->setEnabled(ventana);
    // Help is offered from the start: its menu, items, F1, Ctrl+F1 and spdcontenido.
    if (ventanaEstudio_) ventanaEstudio_->PonTDunnettDisponible(Disponible(estado_, Comando::TDunnett));
}

void VentanaPrincipal::AplicaEvento(EventoComandos evento) {
    ::AplicaEvento(estado_, evento);
    ReflejaEstado();
}

QString VentanaPrincipal::TextoEstado() const { return estadoPanel_->text(); }
void VentanaPrincipal::PonEstado(const QString& texto) {
    estadoPanel_->setText(texto);
    // Signing waits for the changes to be saved.
    if (texto == Texto(kTextoModificado)) AplicaEvento(EventoComandos::Modificado);
    emit EstadoPuesto();
}

QString VentanaPrincipal::TextoFirmas() const { return firmasPanel_->text(); }
void VentanaPrincipal::PonFirmas(const QString& texto) {
    firmasPanel_->setText(texto);
    firmasPanel_->setVisible(!texto.isEmpty());
}

const Estudio* VentanaPrincipal::EstudioAbierto() const {
    return ventanaEstudio_ ? &ventanaEstudio_->estudio() : nullptr;
}

char VentanaPrincipal::SeparadorDecimal() const { return SeparadorDecimalUsuario(); }

double VentanaPrincipal::MargenAceptacion() const {
    return servicios_.configuracion ? servicios_.configuracion->margenAceptacion : kMargenPredeterminado;
}

std::string VentanaPrincipal::EncabezadoImpresion() const {
    return servicios_.configuracion ? servicios_.configuracion->encabezado.toStdString() : kEncabezadoPredeterminado;
}

QAction* VentanaPrincipal::Accion(const QString& nombre) const { return acciones_.value(nombre); }

void VentanaPrincipal::AgregaHija(VentanaHija* hija) {
    // The size each window is made with; Cascada gives it back.
    hija->setProperty(kTamanoDiseno, hija->size());
    area_->addSubWindow(hija);
    connect(hija, &VentanaHija::Cerrando, this, &VentanaPrincipal::HijaCerrando);
    hija->show();
    area_->setActiveSubWindow(hija);
}

VentanaEstudio* VentanaPrincipal::CreaVentanaEstudio(Estudio estudio) {
    auto* ventana = new VentanaEstudio(*this, std::move(estudio));
    connect(ventana, &VentanaEstudio::EstadoCambia, this, &VentanaPrincipal::PonEstado);
    connect(ventana, &VentanaEstudio::EventoComando, this, &VentanaPrincipal::AplicaEvento);
    connect(ventana, &VentanaEstudio::PideGuardar, this, [this] { Ejecuta(Comando::Guardar); });
    connect(ventana, &VentanaEstudio::PideDunnett, this, [this] { Ejecuta(Comando::IntervaloConfianza); });
    ventanaEstudio_ = ventana;
    PonNumeroAyuda(ventana, kAyudaVentanaEstudio);
    ventana->PonTDunnettDisponible(Disponible(estado_, Comando::TDunnett));
    AgregaHija(ventana);
    return ventana;
}

void VentanaPrincipal::HijaCerrando(QMdiSubWindow* hija) {
    const bool ultima = area_->subWindowList().size() <= 1;
    if (ventanaEstudio_ != nullptr && hija == ventanaEstudio_) {
        ventanaEstudio_ = nullptr;
        PonFirmas(QString());
        // The print-content dialogs have no study left to print.
        for (DialogoContenidoImpresion* d : {impresion_.deskjet.data(), impresion_.laser.data()})
            if (d) d->EstudioCerrado();
        AplicaEvento(EventoComandos::CierraEstudio);
    }
    if (ultima) AplicaEvento(EventoComandos::CierraUltimaHija);
}

bool VentanaPrincipal::ValidaCaptura() {
    return ventanaEstudio_ != nullptr && ventanaEstudio_->ValidaCaptura();
}

void VentanaPrincipal::MuestraPista(const QString& pista) {
    lineaPista_->setText(Texto(PistaLarga(pista.toStdString())));
}

void VentanaPrincipal::AlActivarse() { emit Activada(); }

void VentanaPrincipal::Ejecuta(Comando comando) {
    if (Manejador ejecuta = DatosDe(comando).ejecuta) ejecuta(*this);
}

void VentanaPrincipal::ArchivoNuevo() {
    CreaVentanaEstudio(Estudio());
    AplicaEvento(EventoComandos::Nuevo);
}

void VentanaPrincipal::ImprimeDeskJet() {
    if (!ValidaCaptura()) return;
    MuestraNoModal(impresion_.deskjet);
}

void VentanaPrincipal::ImprimeLaser() {
    if (!ValidaCaptura()) return;
    MuestraNoModal(impresion_.laser);
}

void VentanaPrincipal::OpcionesDeImpresion() {
    DialogoAjustesImpresion* ajustes = impresion_.ajustes;
    if (!ajustes || ajustes->exec() != QDialog::Accepted) return;
    if (ajustes->Ajustes().tipo == TipoImpresora::DeskJet)
        ImprimeDeskJet();
    else
        ImprimeLaser();
}

bool VentanaPrincipal::Sal() {
    // The study window first, outside the main window's own close: when its
    // close question keeps it open, the program keeps running as it was.
    if (ventanaEstudio_ != nullptr && !ventanaEstudio_->close()) return false;
    return close();
}

void VentanaPrincipal::CierraEstudio() {
    QMdiSubWindow* activa = area_->currentSubWindow();
    if (activa == nullptr) activa = area_->activeSubWindow();
    if (activa == nullptr) return;
    if (ventanaEstudio_ == nullptr || activa != ventanaEstudio_) {
        activa->close();
        return;
    }
    // The close question may keep the window open (Cancelar, or a save that did not write).
    if (ventanaEstudio_->close()) AplicaEvento(EventoComandos::CerrarEstudio);
}

void VentanaPrincipal::Mosaico() {
    // Horizontal tiling: one window below the other, each the full width.
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* v : area_->subWindowList())
        if (v->isVisible() && !v->isMinimized()) ventanas.append(v);
    if (ventanas.isEmpty()) return;
    const QRect zona = area_->viewport()->rect();
    const int alto = zona.height() / static_cast<int>(ventanas.size());
    int y = 0;
    for (QMdiSubWindow* v : ventanas) {
        if (v->isMaximized()) v->showNormal();
        v->setGeometry(0, y, zona.width(), alto);
        y += alto;
    }
}

void VentanaPrincipal::Cascada() {
    // From the bottom of the stack to the top, each a title bar lower and to
    // the right of the one before, each at the size it was made with (as far
    // as the area allows; a window that would not fit moves back up and left).
    QList<QMdiSubWindow*> ventanas;
    for (QMdiSubWindow* v : area_->subWindowList(QMdiArea::StackingOrder))
        if (v->isVisible() && !v->isMinimized()) ventanas.append(v);
    if (ventanas.isEmpty()) return;
    const QRect zona = area_->viewport()->rect();
    const int paso =
        std::max(18, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, ventanas.first()) + 4);
    int desvio = 0;
    for (QMdiSubWindow* v : ventanas) {
        if (v->isMaximized()) v->showNormal();
        QSize tamano = v->property(kTamanoDiseno).toSize();
        if (!tamano.isValid()) tamano = v->size();
        tamano = tamano.boundedTo(zona.size());
        if (desvio + 2 * paso > std::min(zona.width(), zona.height())) desvio = 0;
        const int x = std::max(0, std::min(desvio, zona.width() - tamano.width()));
        const int y = std::max(0, std::min(desvio, zona.height() - tamano.height()));
        v->setGeometry(x, y, tamano.width(), tamano.height());
        v->raise();
        desvio += paso;
    }
    area_->setActiveSubWindow(ventanas.last());
}

void VentanaPrincipal::AcercaDe() {
    // A new, non-modal window each time; closing hides it, and it goes with the main window.
    auto* acerca = new VentanaAcercaDe(
        servicios_.configuracion ? *servicios_.configuracion : ConfiguracionPredeterminada(), this);
    acerca->show();
}

bool VentanaPrincipal::event(QEvent* evento) {
    if (evento->type() == QEvent::StatusTip) {
        MuestraPista(static_cast<QStatusTipEvent*>(evento)->tip());
        return true;
    }
    return QMainWindow::event(evento);
}

bool VentanaPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    // An access key shared by a menu and a label of the study window (Alt+V:
    // "&Ventana" and "&valoraciones") goes to the label while the user works
    // in the study window.
    if (objeto == menuBar() && evento->type() == QEvent::Shortcut && ventanaEstudio_ != nullptr &&
        ventanaEstudio_->TeclaDeAcceso(static_cast<QShortcutEvent*>(evento)->key()))
        return true;
    // A button whose item has no hint of its own (the print buttons) gets no
    // status tip from the toolkit: its hint goes to the status line here.
    if ((evento->type() == QEvent::Enter || evento->type() == QEvent::Leave) &&
        qobject_cast<QToolButton*>(objeto) != nullptr && static_cast<QWidget*>(objeto)->statusTip().isEmpty())
        MuestraPista(evento->type() == QEvent::Enter ? objeto->property("pista").toString() : QString());
    if (evento->type() == QEvent::StatusTip && qobject_cast<QToolButton*>(objeto) != nullptr) {
        const QString tip = static_cast<QStatusTipEvent*>(evento)->tip();
        MuestraPista(tip.isEmpty() ? tip : objeto->property("pista").toString());
        return true;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
    // A study with unsaved changes: the main window's close box takes the
    // way of Salir, which asks the close question after this event and ends
    // the program only when the study window has closed.
    if (ventanaEstudio_ != nullptr && ventanaEstudio_->estudio().Modificado) {
        evento->ignore();
        QTimer::singleShot(0, this, &VentanaPrincipal::Sal);
        return;
    }
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        evento->ignore();
        return;
    }
    QMainWindow::closeEvent(evento);
}

void VentanaPrincipal::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) AlActivarse();
}
