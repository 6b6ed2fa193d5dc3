#include "capture/VentanaEstudio.h"

#include "base/Comandos.h"
#include "base/Cuadros.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "capture/NumerosPegados.h"
#include "capture/PegadoBloque.h"
#include "capture/Cp1252.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/ValidadorCp1252.h"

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

VentanaEstudio::VentanaEstudio(Principal& principal, Estudio estudio, QWidget* padre)
    : VentanaHija(padre),
      principal_(principal),
      servicios_(principal.servicios()),
      estudio_(std::move(estudio)) {
    setObjectName("Finforma");
    hojas_ = new QTabWidget(this);
    hojas_->setObjectName("Thojas");
    auto* general = new QWidget;
    general->setObjectName("Informacion");
    CreaPaginaGeneral(general);
    auto* captura = new QWidget;
    captura->setObjectName("Captura");
    CreaPaginaDatos(captura);
    hojas_->addTab(general, Texto("Información General"));
    hojas_->addTab(captura, Texto("Captura Datos"));
    hojas_->tabBar()->installEventFilter(this);
    hojas_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    setWidget(hojas_);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileIcon));
    resize(624, 369);
    MuestraEstudio();
    hojas_->setCurrentIndex(static_cast<int>(PaginaCaptura::General));
    campoMetodo_->setFocus();
    connect(qApp, &QApplication::focusChanged, this, &VentanaEstudio::FocoCambia);
}

VentanaEstudio::~VentanaEstudio() = default;

void VentanaEstudio::CreaPaginaGeneral(QWidget* pagina) {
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
        {&campoMetodo_,
         "emetodo",
         "Nombre del &método:",
         "Lmetodo",
         {16, 22},
         {16, 42, 577, 24},
         kLargoMetodo},
        {&campoAnalista_,
         "eanalista",
         "Nombre del A&nalista:",
         "Lanalista",
         {16, 72},
         {16, 92, 577, 24},
         kLargoAnalista},
        {&campoFecha_, "efecha", "&Fecha:", "Lfecha", {16, 125}, {16, 149, 230, 24}, kLargoFecha},
        {&campoCondiciones_,
         "econdicion",
         "Número de condiciones de almacenaje &tiempo (sin el inicial):",
         "Lcondicion",
         {16, 185},
         {16, 210, 33, 24},
         kLargoCuenta},
        {&campoReplicas_,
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
    const auto enlaza = [this](QLineEdit* campo, std::string Estudio::*texto) {
        connect(campo, &QLineEdit::textChanged, this, [this, texto](const QString& t) {
            if (!mostrando_) estudio_.*texto = t.toStdString();
        });
    };
    enlaza(campoMetodo_, &Estudio::Metodo);
    enlaza(campoAnalista_, &Estudio::Analista);
    enlaza(campoFecha_, &Estudio::Fecha);
    enlaza(campoCondiciones_, &Estudio::Condiciones);
    enlaza(campoReplicas_, &Estudio::Replicas);

    botonAceptar_ = new QPushButton(Texto("Aceptar &replicaciones"), pagina);
    botonAceptar_->setObjectName("botonok");
    botonAceptar_->setGeometry(336, 243, 209, 33);
    // Enter on the focused button presses it, as Space does.
    botonAceptar_->setAutoDefault(true);
    connect(botonAceptar_, &QPushButton::clicked, this, &VentanaEstudio::AceptaInformacion);
    botonAceptar_->installEventFilter(this);
    // Tab order: the fields, then the button.
    QWidget::setTabOrder(campoMetodo_, campoAnalista_);
    QWidget::setTabOrder(campoAnalista_, campoFecha_);
    QWidget::setTabOrder(campoFecha_, campoCondiciones_);
    QWidget::setTabOrder(campoCondiciones_, campoReplicas_);
    QWidget::setTabOrder(campoReplicas_, botonAceptar_);
}

void VentanaEstudio::CreaPaginaDatos(QWidget* pagina) {
    auto* disposicion = new QVBoxLayout(pagina);
    disposicion->setContentsMargins(0, 0, 0, 0);
    rejilla_ = new RejillaDatos(pagina);
    rejilla_->setObjectName("stgdatos");
    disposicion->addWidget(rejilla_);
    rejilla_->viewport()->installEventFilter(this);
    menuRejilla_ = new QMenu(this);
    menuRejilla_->setObjectName("pmenu");
    elementoTDunnett_ = menuRejilla_->addAction(Texto(kTituloTDunnett));
    elementoTDunnett_->setObjectName("pmnudunet");
    elementoTDunnett_->setStatusTip(Texto(PistaLarga(kPistaTDunnett)));
    elementoTDunnett_->setEnabled(false);
    connect(elementoTDunnett_, &QAction::triggered, this, &VentanaEstudio::EligeTDunnett);
    // The popup is a window of its own: its hints are passed on to the main window.
    connect(menuRejilla_, &QMenu::hovered, this, [this](QAction* accion) {
        QStatusTipEvent pista(accion->statusTip());
        QApplication::sendEvent(this, &pista);
    });
    connect(menuRejilla_, &QMenu::aboutToHide, this, [this] {
        QStatusTipEvent pista{QString()};
        QApplication::sendEvent(this, &pista);
    });
    connect(rejilla_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { menuRejilla_->popup(rejilla_->viewport()->mapToGlobal(punto)); });
    connect(rejilla_, &RejillaDatos::TeclaCaracter, this, &VentanaEstudio::TeclaRejilla);
    connect(rejilla_, &RejillaDatos::CeldaEditada, this,
            [this](int columna, int renglon, const QString& texto) {
                // Typed keys have marked the study already; this also covers pasting with the mouse.
                MarcaModificado();
                estudio_.PonDato(columna - 1, renglon, texto.toStdString());
                if (QTableWidgetItem* celda = rejilla_->item(renglon, columna)) celda->setText(texto);
            });
    connect(rejilla_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* celda) {
        if (!mostrando_ && celda->row() >= 1 && celda->column() >= 1)
            estudio_.PonDato(celda->column() - 1, celda->row(), celda->text().toStdString());
    });
    connect(rejilla_, &RejillaDatos::PegaBloque, this, &VentanaEstudio::PegaBloque);
    connect(rejilla_, &RejillaDatos::SalePorTab, this,
            [this](bool) { Widget(kFocoSalidaPorTab)->setFocus(Qt::TabFocusReason); });
}

void VentanaEstudio::MuestraEstudio() {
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
    muestra(campoMetodo_, estudio_.Metodo, kLargoMetodo);
    muestra(campoAnalista_, estudio_.Analista, kLargoAnalista);
    muestra(campoFecha_, estudio_.Fecha, kLargoFecha);
    muestra(campoCondiciones_, estudio_.Condiciones, kLargoCuenta);
    muestra(campoReplicas_, estudio_.Replicas, kLargoCuenta);
    MuestraRejilla();
    mostrando_ = false;
}

void VentanaEstudio::MuestraRejilla() {
    const bool antes = mostrando_;
    mostrando_ = true;
    const QSignalBlocker bloqueo(rejilla_);
    const int columnas = estudio_.ColumnasDatos() + 1;
    const int renglones = estudio_.RenglonesDatos() + 1;
    rejilla_->setColumnCount(columnas);
    rejilla_->setRowCount(renglones);
    for (int c = 0; c < columnas; ++c) {
        rejilla_->setColumnWidth(c, 110);
        for (int r = 0; r < renglones; ++r) {
            auto* celda = new QTableWidgetItem(Texto(CeldaRejilla(estudio_, c, r)));
            celda->setFlags(r == 0 || c == 0 ? Qt::ItemIsEnabled
                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            rejilla_->setItem(r, c, celda);
        }
    }
    for (int r = 0; r < renglones; ++r)
        rejilla_->setRowHeight(r, 24);
    const QModelIndex actual = rejilla_->currentIndex();
    if (!actual.isValid() || EsFija(actual)) rejilla_->PonCeldaActual(1, 1);
    mostrando_ = antes;
}

bool VentanaEstudio::TeclaDeAcceso(const QKeySequence& tecla) {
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

void VentanaEstudio::PonTDunnettDisponible(bool disponible) { elementoTDunnett_->setEnabled(disponible); }

void VentanaEstudio::MarcaModificado() {
    estudio_.Modificado = true;
    emit EstadoCambia(Texto(kTextoModificado));
}

bool VentanaEstudio::EsMio(const QWidget* w) const { return w != nullptr && (w == this || isAncestorOf(w)); }

QWidget* VentanaEstudio::Widget(FocoCaptura control) const {
    switch (control) {
    case FocoCaptura::Metodo:
        return campoMetodo_;
    case FocoCaptura::Analista:
        return campoAnalista_;
    case FocoCaptura::Fecha:
        return campoFecha_;
    case FocoCaptura::Condiciones:
        return campoCondiciones_;
    case FocoCaptura::Replicas:
        return campoReplicas_;
    case FocoCaptura::Aceptar:
        return botonAceptar_;
    case FocoCaptura::Pestanas:
        return hojas_->tabBar();
    case FocoCaptura::Rejilla:
        return rejilla_;
    case FocoCaptura::Ninguno:
        break;
    }
    return nullptr;
}

FocoCaptura VentanaEstudio::ControlDe(const QWidget* w) const {
    if (w == nullptr) return FocoCaptura::Ninguno;
    if (rejilla_->Contiene(w)) return FocoCaptura::Rejilla;
    for (const ReglaControl& regla : kReglasControl)
        if (Widget(regla.control) == w) return regla.control;
    return FocoCaptura::Ninguno;
}

PaginaCaptura VentanaEstudio::PaginaActual() const {
    return static_cast<PaginaCaptura>(hojas_->currentIndex());
}

void VentanaEstudio::MuestraPagina(PaginaCaptura pagina) {
    ++moviendo_;
    hojas_->setCurrentIndex(static_cast<int>(pagina));
    --moviendo_;
}

bool VentanaEstudio::eventFilter(QObject* objeto, QEvent* evento) {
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
    if (objeto == hojas_->tabBar() && evento->type() == QEvent::MouseButtonPress) {
        auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() == Qt::LeftButton) {
            ClicPestana(hojas_->tabBar()->tabAt(raton->position().toPoint()));
            return true;
        }
    }
    return VentanaHija::eventFilter(objeto, evento);
}

bool VentanaEstudio::TeclaCampo(QLineEdit* campo, QKeyEvent* evento) {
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

void VentanaEstudio::TeclaRejilla(const QString& texto, bool& rechazar) {
    if (!CabeEnCp1252(texto.toStdString())) {
        rechazar = true;
        return;
    }
    MarcaModificado();
    const QModelIndex actual = rejilla_->currentIndex();
    if (!actual.isValid()) return;
    ReglaTecla(actual.column(), actual.row());
}

void VentanaEstudio::ReglaTecla(int columna, int renglon) {
    const EfectoTeclaRejilla efecto =
        ReglaTeclaRejilla(columna, renglon, rejilla_->columnCount(), rejilla_->rowCount());
    if (efecto.conjunto) rejilla_->AplicaOpciones(*efecto.conjunto);
    if (efecto.ultimaCelda) emit EventoComando(EventoComandos::UltimaCelda);
}

void VentanaEstudio::PegaBloque(const QString& texto) {
    const QModelIndex actual = rejilla_->currentIndex();
    if (!actual.isValid() || EsFija(actual)) return;
    const PegadoBloque pegado = DecidePegado(texto.toStdString(), actual.column(), actual.row(),
                                             rejilla_->columnCount(), rejilla_->rowCount());
    const char separador = principal_.SeparadorDecimal();
    const NumerosPegados numeros =
        pegado.rechazo ? NumerosPegados{{}, 0, 0, pegado.rechazo} : RevisaNumerosPegados(pegado.celdas, separador);
    if (numeros.rechazo) {
        servicios_.cuadros->Mensaje(*numeros.rechazo);
        Lleva(FocoCaptura::Rejilla);
        return;
    }
    for (std::size_t r = 0; r < numeros.celdas.size(); ++r)
        for (std::size_t c = 0; c < numeros.celdas[r].size(); ++c) {
            const int columna = actual.column() + static_cast<int>(c);
            const int renglon = actual.row() + static_cast<int>(r);
            MarcaModificado();
            estudio_.PonDato(columna - 1, renglon, numeros.celdas[r][c]);
            if (QTableWidgetItem* celda = rejilla_->item(renglon, columna))
                celda->setText(QString::fromStdString(numeros.celdas[r][c]));
            ReglaTecla(columna, renglon);
        }
    // The notice goes to the main window's status line as a hint does.
    if (const auto aviso = AvisoPegado(numeros, separador)) {
        QStatusTipEvent pista(Texto(*aviso));
        QApplication::sendEvent(this, &pista);
    }
}

void VentanaEstudio::FocoCambia(QWidget* antes, QWidget* ahora) {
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
        if (ultimo_ == FocoCaptura::Rejilla)
            rejilla_->EnfocaCelda();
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

bool VentanaEstudio::Revisa(RevisionFoco revision) {
    switch (revision) {
    case RevisionFoco::CuentaCondiciones:
        return SaleCondiciones();
    case RevisionFoco::CuentaReplicas:
        return SaleReplicas();
    case RevisionFoco::SalidaRejilla:
        return SaleRejilla();
    case RevisionFoco::EntradaRejilla:
        EntraRejilla();
        return true;
    case RevisionFoco::Ninguna:
        break;
    }
    return true;
}

void VentanaEstudio::ClicPestana(int indice) {
    // The click has already given the tab strip the focus, running the exit
    // check of the control left; when that check refused, the focus is back
    // there and the page does not change.
    if (!hojas_->tabBar()->hasFocus()) return;
    if (indice >= 0 && indice != hojas_->currentIndex()) MuestraPagina(static_cast<PaginaCaptura>(indice));
    const FocoCaptura destino = FocoTrasPestana(PaginaActual());
    if (destino != FocoCaptura::Pestanas) Widget(destino)->setFocus(Qt::MouseFocusReason);
}

void VentanaEstudio::Lleva(FocoCaptura control) {
    QWidget* destino = Widget(control);
    if (destino == nullptr) return;
    ++moviendo_;
    if (isMinimized()) showNormal();
    if (QMdiArea* area = mdiArea(); area != nullptr && area->currentSubWindow() != this)
        area->setActiveSubWindow(this);
    if (const auto pagina = PaginaDe(control)) hojas_->setCurrentIndex(static_cast<int>(*pagina));
    if (control == FocoCaptura::Rejilla)
        rejilla_->EnfocaCelda();
    else
        destino->setFocus(Qt::OtherFocusReason);
    // The control named is the one to come back to: after a message box the
    // window is still inactive here, and its reactivation gives the focus
    // back to the control remembered last.
    ultimo_ = control;
    --moviendo_;
}

void VentanaEstudio::LlevaA(FocoCaptura foco) {
    if (foco == FocoCaptura::Ninguno) return;
    // Coming into a control from elsewhere runs its entry check.
    const bool dentro = ultimo_ == foco && ControlDe(QApplication::focusWidget()) == foco;
    Lleva(foco);
    if (!dentro) Revisa(ReglaDe(foco).alEntrar);
}

bool VentanaEstudio::CuentaExit(CampoCuenta cuenta) {
    const FocoCaptura campo = CampoDe(cuenta);
    const auto* linea = qobject_cast<const QLineEdit*>(Widget(campo));
    const auto mensaje = RevisaCuenta(cuenta, linea->text().toStdString());
    if (!mensaje) return true;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(campo);
    return false;
}

bool VentanaEstudio::SaleCondiciones() { return CuentaExit(CampoCuenta::Condiciones); }

bool VentanaEstudio::SaleReplicas() { return CuentaExit(CampoCuenta::Replicas); }

void VentanaEstudio::AceptaInformacion() {
    MuestraPagina(PaginaCaptura::Datos);
    try {
        estudio_.AceptaReplicaciones();
    } catch (const ErrorEstabilidad& error) {
        MuestraRejilla();
        servicios_.cuadros->Error(error.ConPunto());
        return;
    }
    MuestraRejilla();
    Lleva(FocoCaptura::Rejilla);
    EntraRejilla();
}

void VentanaEstudio::EntraRejilla() {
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

bool VentanaEstudio::SaleRejilla() {
    rejilla_->AplicaOpciones(ConjuntoOpciones::D);
    rejilla_->PonCeldaActual(1, 1);
    const auto mensaje = RevisaSalidaRejilla(estudio_, principal_.SeparadorDecimal());
    if (!mensaje) return true;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(FocoCaptura::Rejilla);
    return false;
}

void VentanaEstudio::EligeTDunnett() { emit PideDunnett(); }

bool VentanaEstudio::ValidaCaptura() {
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

bool VentanaEstudio::ConsultaCierre() {
    if (estudio_.Modificado) {
        // Cancelar keeps everything as it was; after Sí the window closes
        // only when the save really wrote the file.
        const Respuesta respuesta = servicios_.cuadros->PreguntaGuardar();
        if (respuesta == Respuesta::Cancelar) return false;
        if (respuesta == Respuesta::Si) {
            emit PideGuardar();
            if (estudio_.Modificado) return false;
        }
    }
    cerrando_ = true;
    estudio_.Modificado = false;
    emit EstadoCambia(QStringLiteral(" "));
    return true;
}
