#include "capture/Fdatos.h"

#include "base/Comandos.h"
#include "base/Cuadros.h"
#include "base/Principal.h"  // SeparadorDecimalUsuario
#include "base/Servicios.h"
#include "capture/Cp1252.h"
#include "capture/Errores.h"

#include <QDir>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString Texto(const char* utf8) { return QString::fromUtf8(utf8); }
QString Texto(const std::string& utf8) { return QString::fromStdString(utf8); }
}  // namespace

TFinforma::TFinforma(Servicios& servicios, TEstudio estudio, QWidget* padre)
    : TVentanaHija(padre), servicios_(servicios), estudio_(std::move(estudio)) {
    setObjectName("Finforma");
    Thojas = new QTabWidget(this);
    Thojas->setObjectName("Thojas");
    auto* general = new QWidget;
    general->setObjectName("Informacion");
    CreaPaginaGeneral(general);
    auto* captura = new QWidget;
    captura->setObjectName("Captura");
    CreaPaginaDatos(captura);
    Thojas->addTab(general, Texto("Información General"));
    Thojas->addTab(captura, Texto("Captura Datos"));
    Thojas->tabBar()->installEventFilter(this);
    Thojas->tabBar()->setFocusPolicy(Qt::StrongFocus);
    setWidget(Thojas);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    resize(624, 369);
    MuestraEstudio();
    Thojas->setCurrentIndex(static_cast<int>(PaginaCaptura::General));
    emetodo->setFocus();
    connect(qApp, &QApplication::focusChanged, this, &TFinforma::FocoCambia);
}

TFinforma::~TFinforma() = default;

void TFinforma::CreaPaginaGeneral(QWidget* pagina) {
    struct Campo {
        QLineEdit** campo;
        const char* nombre;
        const char* etiqueta;
        const char* nombreEtiqueta;
        QPoint lugarEtiqueta;
        QRect lugar;
        int largo;
    };
    const Campo campos[] = {
        {&emetodo, "emetodo", "Nombre del &método:", "Lmetodo", {16, 22}, {16, 42, 577, 24}, kLargoMetodo},
        {&eanalista,
         "eanalista",
         "Nombre del A&nalista:",
         "Lanalista",
         {16, 72},
         {16, 92, 577, 24},
         kLargoAnalista},
        {&efecha, "efecha", "&Fecha:", "Lfecha", {16, 125}, {16, 149, 230, 24}, kLargoFecha},
        {&econdicion,
         "econdicion",
         "Número de condiciones de almacenaje &tiempo (sin el inicial):",
         "Lcondicion",
         {16, 185},
         {16, 210, 33, 24},
         kLargoCuenta},
        {&ereplica,
         "ereplica",
         "Número de &valoraciones (Replicaciones):",
         "Lreplica",
         {16, 245},
         {16, 270, 33, 24},
         kLargoCuenta},
    };
    for (const Campo& datos : campos) {
        auto* campo = new QLineEdit(pagina);
        campo->setObjectName(datos.nombre);
        campo->setGeometry(datos.lugar);
        campo->setMaxLength(datos.largo);
        campo->setValidator(new ValidadorCp1252(campo));
        campo->installEventFilter(this);
        auto* etiqueta = new QLabel(Texto(datos.etiqueta), pagina);
        etiqueta->setObjectName(datos.nombreEtiqueta);
        etiqueta->move(datos.lugarEtiqueta);
        etiqueta->setBuddy(campo);
        etiqueta->adjustSize();
        *datos.campo = campo;
        connect(campo, &QLineEdit::textEdited, this, [this] { MarcaModificado(); });
    }
    // Showing the study never writes into it: only the user's changes do.
    const auto enlaza = [this](QLineEdit* campo, std::string TEstudio::*texto) {
        connect(campo, &QLineEdit::textChanged, this, [this, texto](const QString& t) {
            if (!mostrando_) estudio_.*texto = t.toStdString();
        });
    };
    enlaza(emetodo, &TEstudio::Metodo);
    enlaza(eanalista, &TEstudio::Analista);
    enlaza(efecha, &TEstudio::Fecha);
    enlaza(econdicion, &TEstudio::Condiciones);
    enlaza(ereplica, &TEstudio::Replicas);

    botonok = new QPushButton(Texto("Aceptar &replicaciones"), pagina);
    botonok->setObjectName("botonok");
    botonok->setGeometry(336, 243, 209, 33);
    // Enter on the focused button presses it, as Space does.
    botonok->setAutoDefault(true);
    connect(botonok, &QPushButton::clicked, this, &TFinforma::botonokClick);
    botonok->installEventFilter(this);
    // Tab order: the fields, then the button.
    QWidget::setTabOrder(emetodo, eanalista);
    QWidget::setTabOrder(eanalista, efecha);
    QWidget::setTabOrder(efecha, econdicion);
    QWidget::setTabOrder(econdicion, ereplica);
    QWidget::setTabOrder(ereplica, botonok);
}

void TFinforma::CreaPaginaDatos(QWidget* pagina) {
    auto* disposicion = new QVBoxLayout(pagina);
    disposicion->setContentsMargins(0, 0, 0, 0);
    stgdatos = new TRejillaDatos(pagina);
    stgdatos->setObjectName("stgdatos");
    disposicion->addWidget(stgdatos);
    stgdatos->viewport()->installEventFilter(this);
    pmenu = new QMenu(this);
    pmenu->setObjectName("pmenu");
    pmnudunet = pmenu->addAction(Texto(kTituloTDunnett));
    pmnudunet->setObjectName("pmnudunet");
    pmnudunet->setStatusTip(Texto(PistaLarga(kPistaTDunnett)));
    pmnudunet->setEnabled(false);
    connect(pmnudunet, &QAction::triggered, this, &TFinforma::pmnudunetClick);
    // The popup is a window of its own: its hints are passed on to the main window.
    connect(pmenu, &QMenu::hovered, this, [this](QAction* accion) {
        QStatusTipEvent pista(accion->statusTip());
        QApplication::sendEvent(this, &pista);
    });
    connect(pmenu, &QMenu::aboutToHide, this, [this] {
        QStatusTipEvent pista{QString()};
        QApplication::sendEvent(this, &pista);
    });
    connect(stgdatos, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { pmenu->popup(stgdatos->viewport()->mapToGlobal(punto)); });
    connect(stgdatos, &TRejillaDatos::TeclaCaracter, this, &TFinforma::TeclaRejilla);
    connect(stgdatos, &TRejillaDatos::CeldaEditada, this,
            [this](int columna, int renglon, const QString& texto) {
                // Typed keys have marked the study already; this also covers pasting with the mouse.
                MarcaModificado();
                estudio_.PonDato(columna - 1, renglon, texto.toStdString());
                if (QTableWidgetItem* celda = stgdatos->item(renglon, columna)) celda->setText(texto);
            });
    connect(stgdatos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* celda) {
        if (!mostrando_ && celda->row() >= 1 && celda->column() >= 1)
            estudio_.PonDato(celda->column() - 1, celda->row(), celda->text().toStdString());
    });
    connect(stgdatos, &TRejillaDatos::SalePorTab, this,
            [this](bool) { Widget(kFocoSalidaPorTab)->setFocus(Qt::TabFocusReason); });
}

void TFinforma::MuestraEstudio() {
    mostrando_ = true;
    // The path as the platform writes it (backslashes on Windows).
    setWindowTitle(QDir::toNativeSeparators(Texto(estudio_.NombreArchivo)));
    // A field shows what the study holds, whole: its maximum length only
    // stops the user from typing past the longer of the limit and that text.
    const auto muestra = [](QLineEdit* campo, const std::string& texto, int largo) {
        const QString valor = Texto(texto);
        campo->setMaxLength(std::max(largo, static_cast<int>(valor.size())));
        campo->setText(valor);
    };
    muestra(emetodo, estudio_.Metodo, kLargoMetodo);
    muestra(eanalista, estudio_.Analista, kLargoAnalista);
    muestra(efecha, estudio_.Fecha, kLargoFecha);
    muestra(econdicion, estudio_.Condiciones, kLargoCuenta);
    muestra(ereplica, estudio_.Replicas, kLargoCuenta);
    MuestraRejilla();
    mostrando_ = false;
}

void TFinforma::MuestraRejilla() {
    const bool antes = mostrando_;
    mostrando_ = true;
    const QSignalBlocker bloqueo(stgdatos);
    const int columnas = estudio_.ColumnasDatos() + 1;
    const int renglones = estudio_.RenglonesDatos() + 1;
    stgdatos->setColumnCount(columnas);
    stgdatos->setRowCount(renglones);
    for (int c = 0; c < columnas; ++c) {
        stgdatos->setColumnWidth(c, 110);
        for (int r = 0; r < renglones; ++r) {
            auto* celda = new QTableWidgetItem(Texto(CeldaRejilla(estudio_, c, r)));
            celda->setFlags(r == 0 || c == 0 ? Qt::ItemIsEnabled
                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            stgdatos->setItem(r, c, celda);
        }
    }
    for (int r = 0; r < renglones; ++r)
        stgdatos->setRowHeight(r, 24);
    const QModelIndex actual = stgdatos->currentIndex();
    if (!actual.isValid() || EsFija(actual)) stgdatos->PonCeldaActual(1, 1);
    mostrando_ = antes;
}

bool TFinforma::TeclaDeAcceso(const QKeySequence& tecla) {
    if (!EsMio(QApplication::focusWidget())) return false;
    for (QLabel* etiqueta : findChildren<QLabel*>()) {
        QWidget* campo = etiqueta->buddy();
        if (campo != nullptr && QKeySequence::mnemonic(etiqueta->text()) == tecla) {
            if (PaginaDe(ControlDe(campo)) != PaginaActual()) return false;
            campo->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return false;
}

void TFinforma::PonTDunnettDisponible(bool disponible) { pmnudunet->setEnabled(disponible); }

void TFinforma::MarcaModificado() {
    estudio_.Modificado = true;
    emit EstadoCambia(Texto(kTextoModificado));
}

bool TFinforma::EsMio(const QWidget* w) const { return w != nullptr && (w == this || isAncestorOf(w)); }

QWidget* TFinforma::Widget(FocoCaptura control) const {
    switch (control) {
    case FocoCaptura::emetodo:
        return emetodo;
    case FocoCaptura::eanalista:
        return eanalista;
    case FocoCaptura::efecha:
        return efecha;
    case FocoCaptura::econdicion:
        return econdicion;
    case FocoCaptura::ereplica:
        return ereplica;
    case FocoCaptura::botonok:
        return botonok;
    case FocoCaptura::pestanas:
        return Thojas->tabBar();
    case FocoCaptura::stgdatos:
        return stgdatos;
    case FocoCaptura::Ninguno:
        break;
    }
    return nullptr;
}

FocoCaptura TFinforma::ControlDe(const QWidget* w) const {
    if (w == nullptr) return FocoCaptura::Ninguno;
    if (stgdatos->Contiene(w)) return FocoCaptura::stgdatos;
    for (const ReglaControl& regla : kReglasControl)
        if (Widget(regla.control) == w) return regla.control;
    return FocoCaptura::Ninguno;
}

PaginaCaptura TFinforma::PaginaActual() const { return static_cast<PaginaCaptura>(Thojas->currentIndex()); }

void TFinforma::MuestraPagina(PaginaCaptura pagina) {
    ++moviendo_;
    Thojas->setCurrentIndex(static_cast<int>(pagina));
    --moviendo_;
}

bool TFinforma::eventFilter(QObject* objeto, QEvent* evento) {
    if (tragaClic_ &&
        (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease ||
         evento->type() == QEvent::MouseButtonDblClick)) {
        if (evento->type() == QEvent::MouseButtonRelease) tragaClic_ = false;
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        if (auto* campo = qobject_cast<QLineEdit*>(objeto); campo != nullptr && EsMio(campo))
            return TeclaCampo(campo, static_cast<QKeyEvent*>(evento));
    }
    if (objeto == Thojas->tabBar() && evento->type() == QEvent::MouseButtonPress) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::LeftButton) {
            ClicPestana(Thojas->tabBar()->tabAt(raton->position().toPoint()));
            return true;
        }
    }
    return TVentanaHija::eventFilter(objeto, evento);
}

bool TFinforma::TeclaCampo(QLineEdit* campo, QKeyEvent* evento) {
    if (!EsCaracter(evento)) return false;
    if (!CabeEnCp1252(evento->text().toStdString())) return true;
    const bool conTexto = !campo->text().isEmpty();
    MarcaModificado();
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (enter && conTexto) {
        if (QWidget* siguiente = Widget(ReglaDe(ControlDe(campo)).conEnter)) {
            siguiente->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void TFinforma::TeclaRejilla(const QString& texto, bool& rechazar) {
    if (!CabeEnCp1252(texto.toStdString())) {
        rechazar = true;
        return;
    }
    MarcaModificado();
    const QModelIndex actual = stgdatos->currentIndex();
    if (!actual.isValid()) return;
    const EfectoTeclaRejilla efecto =
        ReglaTeclaRejilla(actual.column(), actual.row(), stgdatos->columnCount(), stgdatos->rowCount());
    if (efecto.conjunto) stgdatos->AplicaOpciones(*efecto.conjunto);
    if (efecto.ultimaCelda) emit EventoComando(EventoComandos::UltimaCelda);
}

void TFinforma::FocoCambia(QWidget* antes, QWidget* ahora) {
    // Only the controls count: the window itself and the notebook take the
    // focus only on their way to one of them.
    MovimientoFoco movimiento;
    movimiento.previo = ultimo_;
    movimiento.ahora = ControlDe(ahora);
    QWidget* previo = Widget(ultimo_);
    movimiento.previoVisible = previo != nullptr && previo->isVisible();
    movimiento.desdeFuera = ControlDe(antes) == FocoCaptura::Ninguno &&
                            (EsMio(antes) || QGuiApplication::mouseButtons() == Qt::NoButton);
    movimiento.moviendo = moviendo_ > 0;
    movimiento.cerrando = cerrando_;
    const PasoFoco paso = DecideFoco(movimiento);
    if (paso.ignora) return;
    if (paso.devuelve) {
        ++moviendo_;
        if (ultimo_ == FocoCaptura::stgdatos)
            stgdatos->EnfocaCelda();
        else
            previo->setFocus(Qt::OtherFocusReason);
        --moviendo_;
        return;
    }
    ultimo_ = movimiento.ahora;
    const bool conRaton = QGuiApplication::mouseButtons() != Qt::NoButton;
    if (Revisa(paso.salida) && ultimo_ == movimiento.ahora) Revisa(paso.entrada);
    if (ClicRespondido(conRaton, movimiento.ahora, ultimo_)) {
        tragaClic_ = true;
        QTimer::singleShot(0, this, [this] { tragaClic_ = false; });
    }
}

bool TFinforma::Revisa(RevisionFoco revision) {
    switch (revision) {
    case RevisionFoco::CuentaCondiciones:
        return econdicionExit();
    case RevisionFoco::CuentaReplicas:
        return ereplicaExit();
    case RevisionFoco::SalidaRejilla:
        return stgdatosExit();
    case RevisionFoco::EntradaRejilla:
        stgdatosEnter();
        return true;
    case RevisionFoco::Ninguna:
        break;
    }
    return true;
}

void TFinforma::ClicPestana(int indice) {
    // The click has already given the tab strip the focus, running the exit
    // check of the control left; when that check refused, the focus is back
    // there and the page does not change.
    if (!Thojas->tabBar()->hasFocus()) return;
    if (indice >= 0 && indice != Thojas->currentIndex()) MuestraPagina(static_cast<PaginaCaptura>(indice));
    const FocoCaptura destino = FocoTrasPestana(PaginaActual());
    if (destino != FocoCaptura::pestanas) Widget(destino)->setFocus(Qt::MouseFocusReason);
}

void TFinforma::Lleva(FocoCaptura control) {
    QWidget* destino = Widget(control);
    if (destino == nullptr) return;
    ++moviendo_;
    if (isMinimized()) showNormal();
    if (QMdiArea* area = mdiArea(); area != nullptr && area->currentSubWindow() != this)
        area->setActiveSubWindow(this);
    if (const auto pagina = PaginaDe(control)) Thojas->setCurrentIndex(static_cast<int>(*pagina));
    if (control == FocoCaptura::stgdatos)
        stgdatos->EnfocaCelda();
    else
        destino->setFocus(Qt::OtherFocusReason);
    // The control named is the one to come back to: after a message box the
    // window is still inactive here, and its reactivation gives the focus
    // back to the control remembered last.
    ultimo_ = control;
    --moviendo_;
}

void TFinforma::LlevaA(FocoCaptura foco) {
    if (foco == FocoCaptura::Ninguno) return;
    // Coming into a control from elsewhere runs its entry check.
    const bool dentro = ultimo_ == foco && ControlDe(QApplication::focusWidget()) == foco;
    Lleva(foco);
    if (!dentro) Revisa(ReglaDe(foco).alEntrar);
}

bool TFinforma::CuentaExit(CampoCuenta cuenta) {
    const FocoCaptura campo = CampoDe(cuenta);
    const auto* linea = qobject_cast<const QLineEdit*>(Widget(campo));
    const auto mensaje = RevisaCuenta(cuenta, linea->text().toStdString());
    if (!mensaje) return true;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(campo);
    return false;
}

bool TFinforma::econdicionExit() { return CuentaExit(CampoCuenta::Condiciones); }

bool TFinforma::ereplicaExit() { return CuentaExit(CampoCuenta::Replicas); }

void TFinforma::botonokClick() {
    MuestraPagina(PaginaCaptura::Datos);
    try {
        estudio_.AceptaReplicaciones();
    } catch (const ErrorEstabilidad& error) {
        MuestraRejilla();
        servicios_.cuadros->Error(error.ConPunto());
        return;
    }
    MuestraRejilla();
    Lleva(FocoCaptura::stgdatos);
    stgdatosEnter();
}

void TFinforma::stgdatosEnter() {
    emit EventoComando(EventoComandos::RejillaEntrada);
    try {
        if (const auto rechazo = RevisaEntradaRejilla(estudio_)) {
            servicios_.cuadros->Mensaje(rechazo->mensaje);
            LlevaA(rechazo->foco);
        }
    } catch (const ErrorEstabilidad& error) {
        servicios_.cuadros->Error(error.ConPunto());
    }
}

bool TFinforma::stgdatosExit() {
    stgdatos->AplicaOpciones(ConjuntoOpciones::D);
    stgdatos->PonCeldaActual(1, 1);
    const auto mensaje = RevisaSalidaRejilla(estudio_, SeparadorDecimalUsuario());
    if (!mensaje) return true;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(FocoCaptura::stgdatos);
    return false;
}

void TFinforma::pmnudunetClick() { emit PideDunnett(); }

bool TFinforma::ValidaCaptura() {
    ResultadoCaptura resultado;
    try {
        resultado = RevisaCaptura(estudio_);
    } catch (const ErrorEstabilidad& error) {
        servicios_.cuadros->Error(error.ConPunto());
        return false;
    }
    if (resultado.aprobado) return true;
    servicios_.cuadros->Mensaje(resultado.mensaje);
    LlevaA(resultado.foco);
    return false;
}

void TFinforma::ConsultaCierre() {
    if (estudio_.Modificado && servicios_.cuadros->PreguntaGuardar()) emit PideGuardar();
    cerrando_ = true;
    estudio_.Modificado = false;
    emit EstadoCambia(QStringLiteral(" "));
}
