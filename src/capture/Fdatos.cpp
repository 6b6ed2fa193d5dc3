#include "capture/Fdatos.h"

#include "base/Comandos.h"
#include "base/Cuadros.h"
#include "base/Principal.h"  // SeparadorDecimalUsuario
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/Cp1252.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString Texto(const char* utf8) { return QString::fromUtf8(utf8); }
QString Texto(const std::string& utf8) { return QString::fromStdString(utf8); }

// Refuses text that the study file's code page cannot hold (typed or pasted).
class ValidadorCp1252 : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        return CabeEnCp1252(texto.toStdString()) ? Acceptable : Invalid;
    }
};

bool EsCaracter(const QKeyEvent* evento) {
    return !evento->text().isEmpty() && evento->key() != Qt::Key_Tab && evento->key() != Qt::Key_Backtab;
}

bool EsFija(const QModelIndex& indice) { return indice.row() == 0 || indice.column() == 0; }

// A title cell, drawn like the fixed cells of a string grid.
void PintaTitulo(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) {
    pintor->save();
    pintor->fillRect(opcion.rect, opcion.palette.button());
    pintor->setPen(opcion.palette.buttonText().color());
    pintor->drawText(opcion.rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     indice.data(Qt::DisplayRole).toString());
    pintor->restore();
}

// The title layers only draw.
class DelegadoTitulos : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        if (EsFija(indice)) PintaTitulo(pintor, opcion, indice);
        else QStyledItemDelegate::paint(pintor, opcion, indice);
    }
};
}  // namespace

// The cells' editor: a line that writes every change straight into the cell,
// and the title cells drawn like the fixed cells of a string grid.
class DelegadoRejilla : public QStyledItemDelegate {
public:
    explicit DelegadoRejilla(TRejillaDatos* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& indice) const override {
        auto* editor = new QLineEdit(padre);
        editor->setFrame(false);
        editor->setValidator(new ValidadorCp1252(editor));
        const QPersistentModelIndex celda(indice);
        TRejillaDatos* rejilla = rejilla_;
        // The right button over the open cell shows the grid's popup, not
        // the editor's own edit menu.
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(editor, &QWidget::customContextMenuRequested, rejilla, [rejilla, editor](const QPoint& punto) {
            emit rejilla->customContextMenuRequested(editor->mapTo(rejilla->viewport(), punto));
        });
        QObject::connect(editor, &QLineEdit::textEdited, rejilla, [rejilla, celda](const QString& texto) {
            if (celda.isValid()) emit rejilla->CeldaEditada(celda.column(), celda.row(), texto);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* linea = qobject_cast<QLineEdit*>(editor);
        const QString texto = indice.data(Qt::EditRole).toString();
        if (linea != nullptr && linea->text() != texto) linea->setText(texto);
    }

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override {
        if (EsFija(indice)) PintaTitulo(pintor, opcion, indice);
        else QStyledItemDelegate::paint(pintor, opcion, indice);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && !rejilla_->enTecla_ &&
            rejilla_->FiltraTecla(static_cast<QKeyEvent*>(evento)))
            return true;
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    TRejillaDatos* rejilla_;
};

// ---------------------------------------------------------------- grid

TRejillaDatos::TRejillaDatos(QWidget* padre) : QTableWidget(padre) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(8);
    horizontalHeader()->setDefaultSectionSize(110);
    verticalHeader()->setDefaultSectionSize(24);
    setItemDelegate(new DelegadoRejilla(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setToolTip(Texto(kPistaRejilla));
    setContextMenuPolicy(Qt::CustomContextMenu);
    CreaCapas();
    AplicaOpciones(ConjuntoOpciones::A);
}

void TRejillaDatos::AplicaOpciones(ConjuntoOpciones conjunto) {
    conjunto_ = conjunto;
    const OpcionesRejilla opciones = OpcionesDe(conjunto);
    setShowGrid(opciones.lineas);
    for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_}) capa->setShowGrid(opciones.lineas);
    setSelectionMode(opciones.seleccionBloque ? QAbstractItemView::ContiguousSelection
                                              : QAbstractItemView::SingleSelection);
    arrastre_ = opciones.arrastreColumnas;
    setEditTriggers(opciones.edicion ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(opciones.tabEntreCeldas);
}

void TRejillaDatos::PonCeldaActual(int columna, int renglon) {
    if (columna >= columnCount() || renglon >= rowCount()) return;
    const EditTriggers disparadores = editTriggers();
    setEditTriggers(disparadores & ~QAbstractItemView::CurrentChanged);
    setCurrentCell(renglon, columna);
    setEditTriggers(disparadores);
}

void TRejillaDatos::EnfocaCelda() {
    setFocus(Qt::OtherFocusReason);
    const QModelIndex actual = currentIndex();
    if (actual.isValid() && !EsFija(actual) && state() != EditingState &&
        editTriggers() != QAbstractItemView::NoEditTriggers)
        edit(actual);
}

bool TRejillaDatos::Contiene(const QWidget* w) const { return w != nullptr && (w == this || isAncestorOf(w)); }

bool TRejillaDatos::FiltraTecla(QKeyEvent* evento) {
    if (!EsCaracter(evento)) return false;
    bool rechazar = false;
    emit TeclaCaracter(evento->text(), rechazar);
    return rechazar;
}

QModelIndex TRejillaDatos::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) {
    const int columnas = columnCount();
    const int renglones = rowCount();
    if (columnas < 2 || renglones < 2) return {};
    const QModelIndex actual = currentIndex();
    int c = actual.isValid() ? std::max(actual.column(), 1) : 1;
    int r = actual.isValid() ? std::max(actual.row(), 1) : 1;
    if (accion == MoveNext) {
        if (++c >= columnas) {
            c = 1;
            if (++r >= renglones) r = 1;
        }
        return model()->index(r, c);
    }
    if (accion == MovePrevious) {
        if (--c < 1) {
            c = columnas - 1;
            if (--r < 1) r = renglones - 1;
        }
        return model()->index(r, c);
    }
    const QModelIndex destino = QTableWidget::moveCursor(accion, modificadores);
    if (!destino.isValid()) return model()->index(r, c);
    return model()->index(std::max(destino.row(), 1), std::max(destino.column(), 1));
}

void TRejillaDatos::keyPressEvent(QKeyEvent* evento) {
    if (FiltraTecla(evento)) {
        evento->accept();
        return;
    }
    enTecla_ = true;
    QTableWidget::keyPressEvent(evento);
    enTecla_ = false;
}

bool TRejillaDatos::focusNextPrevChild(bool adelante) {
    if (!tabKeyNavigation()) {
        emit SalePorTab(adelante);
        return true;
    }
    return QTableWidget::focusNextPrevChild(adelante);
}

void TRejillaDatos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) {
    const bool tab = pista == QAbstractItemDelegate::EditNextItem || pista == QAbstractItemDelegate::EditPreviousItem;
    if (tab && !tabKeyNavigation()) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit SalePorTab(pista == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableWidget::closeEditor(editor, pista);
}

void TRejillaDatos::focusInEvent(QFocusEvent* evento) {
    QTableWidget::focusInEvent(evento);
    const Qt::FocusReason razon = evento->reason();
    if (razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
        razon == Qt::ShortcutFocusReason) {
        if (!currentIndex().isValid() || EsFija(currentIndex())) PonCeldaActual(1, 1);
        if (razon != Qt::MouseFocusReason) EnfocaCelda();
    }
}

bool TRejillaDatos::Raton(QTableView* vista, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* raton = static_cast<QMouseEvent*>(evento);
        const QPoint punto = raton->position().toPoint();
        const QModelIndex indice = vista->indexAt(punto);
        if (raton->button() == Qt::LeftButton && arrastre_ && indice.isValid() && indice.row() == 0) {
            for (int c = 0; c < columnCount(); ++c) {
                const int borde = vista->columnViewportPosition(c) + vista->columnWidth(c);
                if (std::abs(punto.x() - borde) <= 3) {
                    columnaArrastre_ = c;
                    vistaArrastre_ = vista;
                    vista->viewport()->setCursor(Qt::SplitHCursor);
                    return true;
                }
            }
        }
        if (indice.isValid() && EsFija(indice)) {
            setFocus(Qt::MouseFocusReason);
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        if (columnaArrastre_ >= 0 && vistaArrastre_ == vista) {
            const int x = static_cast<QMouseEvent*>(evento)->position().toPoint().x();
            setColumnWidth(columnaArrastre_, std::max(8, x - vista->columnViewportPosition(columnaArrastre_)));
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (columnaArrastre_ >= 0 && vistaArrastre_ == vista) {
            columnaArrastre_ = -1;
            vista->viewport()->unsetCursor();
            return true;
        }
        return false;
    default: return false;
    }
}

bool TRejillaDatos::viewportEvent(QEvent* evento) {
    if (Raton(this, evento)) return true;
    return QTableWidget::viewportEvent(evento);
}

bool TRejillaDatos::eventFilter(QObject* objeto, QEvent* evento) {
    for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_}) {
        if (capa == nullptr || objeto != capa->viewport()) continue;
        if (evento->type() == QEvent::Wheel) {
            QApplication::sendEvent(viewport(), evento);
            return true;
        }
        if (Raton(capa, evento)) return true;
        // Nothing else of the title cells reacts to the mouse.
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return true;
        default: break;
        }
    }
    return QTableWidget::eventFilter(objeto, evento);
}

// The title row and column stay in place while the cells scroll: three
// views of the same cells lie over the grid's top row, left column and
// corner.
void TRejillaDatos::CreaCapas() {
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    auto crea = [this] {
        auto* capa = new QTableView(this);
        capa->setModel(model());
        capa->setItemDelegate(new DelegadoTitulos(capa));
        capa->horizontalHeader()->hide();
        capa->verticalHeader()->hide();
        capa->horizontalHeader()->setMinimumSectionSize(8);
        capa->horizontalHeader()->setDefaultSectionSize(110);
        capa->verticalHeader()->setDefaultSectionSize(24);
        capa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        capa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        capa->setHorizontalScrollMode(ScrollPerPixel);
        capa->setVerticalScrollMode(ScrollPerPixel);
        capa->setFrameShape(QFrame::NoFrame);
        capa->setFocusPolicy(Qt::NoFocus);
        capa->setSelectionMode(NoSelection);
        capa->setEditTriggers(NoEditTriggers);
        capa->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        capa->viewport()->installEventFilter(this);
        capa->setContextMenuPolicy(Qt::NoContextMenu);
        return capa;
    };
    capaIzquierda_ = crea();
    capaArriba_ = crea();
    capaEsquina_ = crea();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int seccion, int, int ancho) {
        for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_}) capa->setColumnWidth(seccion, ancho);
        ColocaCapas();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int seccion, int, int alto) {
        for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_}) capa->setRowHeight(seccion, alto);
        ColocaCapas();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, capaArriba_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, capaIzquierda_->verticalScrollBar(),
            &QScrollBar::setValue);
}

void TRejillaDatos::ColocaCapas() {
    if (capaArriba_ == nullptr) return;
    const QRect vista = viewport()->geometry();
    const bool titulos = rowCount() > 0 && columnCount() > 0;
    const int ancho = titulos ? columnWidth(0) : 0;
    const int alto = titulos ? rowHeight(0) : 0;
    capaArriba_->setGeometry(vista.x(), vista.y(), vista.width(), std::min(alto, vista.height()));
    capaIzquierda_->setGeometry(vista.x(), vista.y(), std::min(ancho, vista.width()), vista.height());
    capaEsquina_->setGeometry(vista.x(), vista.y(), std::min(ancho, vista.width()), std::min(alto, vista.height()));
    for (QTableView* capa : {capaIzquierda_, capaArriba_, capaEsquina_}) {
        capa->setVisible(titulos);
        capa->raise();
    }
    capaArriba_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    capaIzquierda_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TRejillaDatos::updateGeometries() {
    QTableWidget::updateGeometries();
    ColocaCapas();
}

void TRejillaDatos::resizeEvent(QResizeEvent* evento) {
    QTableWidget::resizeEvent(evento);
    ColocaCapas();
}

void TRejillaDatos::scrollTo(const QModelIndex& indice, ScrollHint pista) {
    QTableWidget::scrollTo(indice, pista);
    if (!indice.isValid() || EsFija(indice) || rowCount() == 0 || columnCount() == 0) return;
    // A data cell must not hide under the titles.
    const QRect celda = visualRect(indice);
    if (celda.left() < columnWidth(0))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (columnWidth(0) - celda.left()));
    if (celda.top() < rowHeight(0))
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (rowHeight(0) - celda.top()));
}

// ---------------------------------------------------------------- window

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
    Thojas->setCurrentIndex(0);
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
        {&eanalista, "eanalista", "Nombre del A&nalista:", "Lanalista", {16, 72}, {16, 92, 577, 24}, kLargoAnalista},
        {&efecha, "efecha", "&Fecha:", "Lfecha", {16, 125}, {16, 149, 230, 24}, kLargoFecha},
        {&econdicion, "econdicion", "Número de condiciones de almacenaje &tiempo (sin el inicial):", "Lcondicion",
         {16, 185}, {16, 210, 33, 24}, kLargoCuenta},
        {&ereplica, "ereplica", "Número de &valoraciones (Replicaciones):", "Lreplica", {16, 245},
         {16, 270, 33, 24}, kLargoCuenta},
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
    connect(stgdatos, &TRejillaDatos::CeldaEditada, this, [this](int columna, int renglon, const QString& texto) {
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
            [this](bool) { Thojas->tabBar()->setFocus(Qt::TabFocusReason); });
}

void TFinforma::MuestraEstudio() {
    mostrando_ = true;
    setWindowTitle(Texto(estudio_.NombreArchivo));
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
            QString texto;
            if (r == 0 && c > 0) texto = Texto(estudio_.TitulosColumna[c - 1]);
            else if (c == 0 && r > 0) texto = Texto(estudio_.TituloMuestra(r));
            else if (c > 0 && r > 0) texto = Texto(estudio_.Dato(c - 1, r));
            auto* celda = new QTableWidgetItem(texto);
            celda->setFlags(r == 0 || c == 0 ? Qt::ItemIsEnabled
                                             : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            stgdatos->setItem(r, c, celda);
        }
    }
    for (int r = 0; r < renglones; ++r) stgdatos->setRowHeight(r, 24);
    const QModelIndex actual = stgdatos->currentIndex();
    if (!actual.isValid() || EsFija(actual)) stgdatos->PonCeldaActual(1, 1);
    mostrando_ = antes;
}

bool TFinforma::TeclaDeAcceso(const QKeySequence& tecla) {
    if (!EsMio(QApplication::focusWidget())) return false;
    for (QLabel* etiqueta : findChildren<QLabel*>()) {
        QWidget* campo = etiqueta->buddy();
        if (campo != nullptr && QKeySequence::mnemonic(etiqueta->text()) == tecla) {
            if (Thojas->currentWidget() != campo->parentWidget()) return false;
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

bool TFinforma::EsControl(const QWidget* w) const {
    return w != nullptr && (w == emetodo || w == eanalista || w == efecha || w == econdicion || w == ereplica ||
                            w == botonok || w == Thojas->tabBar() || stgdatos->Contiene(w));
}

bool TFinforma::eventFilter(QObject* objeto, QEvent* evento) {
    if (tragaClic_ && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonRelease ||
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
        QWidget* siguiente = campo == emetodo     ? static_cast<QWidget*>(eanalista)
                             : campo == eanalista ? static_cast<QWidget*>(efecha)
                             : campo == efecha    ? static_cast<QWidget*>(econdicion)
                             : campo == econdicion ? static_cast<QWidget*>(ereplica)
                                                   : static_cast<QWidget*>(botonok);
        siguiente->setFocus(Qt::TabFocusReason);
        return true;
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
    if (cerrando_ || !EsControl(ahora)) return;
    QWidget* previo = ultimoFoco_;
    // The focus coming back from outside the controls goes back where it
    // was, and no check runs: when another child window closes, or when this
    // window, activated by its frame or title bar, picks a control itself. A
    // click on one of the controls is a move like any other.
    const bool regreso =
        !EsControl(antes) && (EsMio(antes) || QGuiApplication::mouseButtons() == Qt::NoButton);
    if (moviendo_ == 0 && regreso && previo != nullptr && previo->isVisible() &&
        previo != (stgdatos->Contiene(ahora) ? stgdatos : ahora)) {
        ++moviendo_;
        if (previo == stgdatos) stgdatos->EnfocaCelda();
        else previo->setFocus(Qt::OtherFocusReason);
        --moviendo_;
        return;
    }
    ultimoFoco_ = stgdatos->Contiene(ahora) ? stgdatos : ahora;
    if (moviendo_ > 0 || previo == ultimoFoco_) return;
    // A click that gave the focus and was answered by a check sending the
    // focus elsewhere does nothing more: it would move the focus again or
    // press a button the user never reached.
    const bool conRaton = QGuiApplication::mouseButtons() != Qt::NoButton;
    bool sigue = true;
    if (previo == econdicion) sigue = econdicionExit();
    else if (previo == ereplica) sigue = ereplicaExit();
    else if (previo == stgdatos) sigue = stgdatosExit();
    if (sigue && ultimoFoco_ == stgdatos) stgdatosEnter();
    if (conRaton && ultimoFoco_ != (stgdatos->Contiene(ahora) ? stgdatos : ahora)) {
        tragaClic_ = true;
        QTimer::singleShot(0, this, [this] { tragaClic_ = false; });
    }
}

void TFinforma::ClicPestana(int indice) {
    // The click has already given the tab strip the focus, running the exit
    // check of the control left; when that check refused, the focus is back
    // there and the page does not change.
    if (!Thojas->tabBar()->hasFocus()) return;
    if (indice >= 0 && indice != Thojas->currentIndex()) {
        ++moviendo_;
        Thojas->setCurrentIndex(indice);
        --moviendo_;
    }
    if (Thojas->currentIndex() == 0) emetodo->setFocus(Qt::MouseFocusReason);
}

void TFinforma::Lleva(int pagina, QWidget* control) {
    ++moviendo_;
    if (isMinimized()) showNormal();
    if (QMdiArea* area = mdiArea(); area != nullptr && area->currentSubWindow() != this)
        area->setActiveSubWindow(this);
    Thojas->setCurrentIndex(pagina);
    if (control == stgdatos) stgdatos->EnfocaCelda();
    else if (control != nullptr) control->setFocus(Qt::OtherFocusReason);
    // The control named is the one to come back to: after a message box the
    // window is still inactive here, and its reactivation gives the focus
    // back to the control remembered last.
    if (control != nullptr) ultimoFoco_ = control;
    --moviendo_;
}

void TFinforma::LlevaA(FocoCaptura foco) {
    switch (foco) {
    case FocoCaptura::econdicion: Lleva(0, econdicion); break;
    case FocoCaptura::ereplica: Lleva(0, ereplica); break;
    case FocoCaptura::stgdatos: {
        // Coming into the grid from elsewhere runs its entry check.
        const bool dentro = ultimoFoco_ == stgdatos && stgdatos->Contiene(QApplication::focusWidget());
        Lleva(1, stgdatos);
        if (!dentro) stgdatosEnter();
        break;
    }
    case FocoCaptura::Ninguno: break;
    }
}

bool TFinforma::econdicionExit() {
    const auto mensaje = RevisaCuenta(CampoCuenta::Condiciones, econdicion->text().toStdString());
    if (!mensaje) return true;
    ++rechazos_;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(0, econdicion);
    return false;
}

bool TFinforma::ereplicaExit() {
    const auto mensaje = RevisaCuenta(CampoCuenta::Replicas, ereplica->text().toStdString());
    if (!mensaje) return true;
    ++rechazos_;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(0, ereplica);
    return false;
}

void TFinforma::botonokClick() {
    ++moviendo_;
    Thojas->setCurrentIndex(1);
    --moviendo_;
    try {
        estudio_.AceptaReplicaciones();
    } catch (const ErrorEstabilidad& error) {
        MuestraRejilla();
        servicios_.cuadros->Error(error.ConPunto());
        return;
    }
    MuestraRejilla();
    Lleva(1, stgdatos);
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
    ++rechazos_;
    servicios_.cuadros->Mensaje(*mensaje);
    Lleva(1, stgdatos);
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
