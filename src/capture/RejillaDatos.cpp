#include "capture/RejillaDatos.h"

#include "capture/PegadoBloque.h"
#include "capture/Cp1252.h"
#include "capture/ValidadorCp1252.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <optional>

bool EsCaracter(const QKeyEvent* evento) {
    const QString texto = evento->text();
    if (texto.isEmpty() || evento->key() == Qt::Key_Tab || evento->key() == Qt::Key_Backtab) return false;
    // Ctrl with a key (copy, select all...) is a shortcut, not a character
    // typed, whatever text the platform gives it (a control code on X11).
    // Ctrl+Alt (AltGr on Windows) that gives a printable character types it.
    const Qt::KeyboardModifiers teclas = evento->modifiers();
    if (!teclas.testFlag(Qt::ControlModifier)) return true;
    return teclas.testFlag(Qt::AltModifier) && !EsControl(texto.front().unicode());
}

bool EsEnter(const QKeyEvent* evento) {
    return evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
}

bool EsFija(const QModelIndex& indice) { return indice.row() == 0 || indice.column() == 0; }

namespace {
QString Texto(const char* utf8) { return QString::fromUtf8(utf8); }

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
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override {
        if (EsFija(indice))
            PintaTitulo(pintor, opcion, indice);
        else
            QStyledItemDelegate::paint(pintor, opcion, indice);
    }
};
}  // namespace

// The cells' editor: a line that writes every change straight into the cell,
// and the title cells drawn like the fixed cells of a string grid.
class DelegadoRejilla : public QStyledItemDelegate {
public:
    explicit DelegadoRejilla(RejillaDatos* rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&,
                          const QModelIndex& indice) const override {
        auto* editor = new QLineEdit(padre);
        editor->setFrame(false);
        editor->setValidator(new ValidadorCp1252(editor));
        const QPersistentModelIndex celda(indice);
        RejillaDatos* rejilla = rejilla_;
        // The right button over the open cell shows the grid's popup, not
        // the editor's own edit menu.
        editor->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(
            editor, &QWidget::customContextMenuRequested, rejilla, [rejilla, editor](const QPoint& punto) {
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

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override {
        if (EsFija(indice))
            PintaTitulo(pintor, opcion, indice);
        else
            QStyledItemDelegate::paint(pintor, opcion, indice);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress && !rejilla_->enTecla_) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (rejilla_->TeclaDeSeleccion(tecla, qobject_cast<QLineEdit*>(objeto)) || rejilla_->FiltraTecla(tecla) ||
                rejilla_->Portapapeles(tecla, qobject_cast<const QLineEdit*>(objeto)))
                return true;
            if (EsEnter(tecla)) {
                rejilla_->BajaConEnter();
                return true;
            }
        }
        auto* editor = qobject_cast<QWidget*>(objeto);
        if (editor != nullptr && rejilla_->RatonEnEditor(editor, evento)) return true;
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    RejillaDatos* rejilla_;
};

RejillaDatos::RejillaDatos(QWidget* padre) : QTableWidget(padre) {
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

void RejillaDatos::AplicaOpciones(ConjuntoOpciones conjunto) {
    conjunto_ = conjunto;
    const OpcionesRejilla opciones = OpcionesDe(conjunto);
    setShowGrid(opciones.lineas);
    for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_})
        capa->setShowGrid(opciones.lineas);
    setSelectionMode(opciones.seleccionBloque ? QAbstractItemView::ContiguousSelection
                                              : QAbstractItemView::SingleSelection);
    arrastre_ = opciones.arrastreColumnas;
    setEditTriggers(opciones.edicion ? QAbstractItemView::AllEditTriggers
                                     : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(opciones.tabEntreCeldas);
}

void RejillaDatos::PonCeldaActual(int columna, int renglon) {
    if (columna >= columnCount() || renglon >= rowCount()) return;
    const EditTriggers disparadores = editTriggers();
    setEditTriggers(disparadores & ~QAbstractItemView::CurrentChanged);
    setCurrentCell(renglon, columna);
    setEditTriggers(disparadores);
}

void RejillaDatos::EnfocaCelda() {
    setFocus(Qt::OtherFocusReason);
    const QModelIndex actual = currentIndex();
    if (actual.isValid() && !EsFija(actual) && state() != EditingState &&
        editTriggers() != QAbstractItemView::NoEditTriggers)
        edit(actual);
}

void RejillaDatos::BajaConEnter() {
    const QModelIndex actual = currentIndex();
    if (!actual.isValid() || EsFija(actual)) return;
    const PosicionCelda desde{actual.column(), actual.row()};
    const PosicionCelda hacia = CeldaTrasEnter(desde, columnCount(), rowCount());
    if (hacia == desde) return;
    // Leaving the cell writes its editor's text; the cell below opens its own.
    setCurrentCell(hacia.renglon, hacia.columna);
    EnfocaCelda();
}

bool RejillaDatos::Contiene(const QWidget* w) const { return w != nullptr && (w == this || isAncestorOf(w)); }

bool RejillaDatos::FiltraTecla(QKeyEvent* evento) {
    if (!EsCaracter(evento)) return false;
    bool rechazar = false;
    emit TeclaCaracter(evento->text(), rechazar);
    return rechazar;
}

bool RejillaDatos::Portapapeles(QKeyEvent* evento, const QLineEdit* editor) {
    if (evento->matches(QKeySequence::Paste)) {
        const QString texto = QGuiApplication::clipboard()->text();
        if (!EsBloque(texto.toStdString())) return false;
        emit PegaBloque(texto);
        return true;
    }
    if (!evento->matches(QKeySequence::Copy)) return false;
    const QList<QTableWidgetSelectionRange> rangos = selectedRanges();
    const bool variasCeldas =
        rangos.size() == 1 && rangos.front().rowCount() * rangos.front().columnCount() > 1;
    // Text selected inside the open cell is copied by the cell itself.
    if (!variasCeldas && editor != nullptr && editor->hasSelectedText()) return false;
    QGuiApplication::clipboard()->setText(TextoCopiado());
    return true;
}

QString RejillaDatos::TextoCopiado() const {
    int c0 = currentColumn(), c1 = currentColumn(), r0 = currentRow(), r1 = currentRow();
    const QList<QTableWidgetSelectionRange> rangos = selectedRanges();
    if (rangos.size() == 1) {
        const QTableWidgetSelectionRange& rango = rangos.front();
        c0 = std::max(rango.leftColumn(), 1);
        c1 = rango.rightColumn();
        r0 = std::max(rango.topRow(), 1);
        r1 = rango.bottomRow();
    }
    BloqueCeldas bloque;
    for (int r = r0; r <= r1; ++r) {
        std::vector<std::string> fila;
        for (int c = c0; c <= c1; ++c) {
            const QTableWidgetItem* celda = item(r, c);
            fila.push_back(celda != nullptr ? celda->text().toStdString() : std::string());
        }
        bloque.push_back(std::move(fila));
    }
    return QString::fromStdString(TextoDeBloque(bloque));
}

namespace {
struct TeclaFlecha {
    Qt::Key tecla;
    Flecha flecha;
};
constexpr TeclaFlecha kFlechas[] = {
    {Qt::Key_Left, Flecha::Izquierda},
    {Qt::Key_Right, Flecha::Derecha},
    {Qt::Key_Up, Flecha::Arriba},
    {Qt::Key_Down, Flecha::Abajo},
};

// Shift with an arrow key (of the keypad too), and no other modifier.
std::optional<Flecha> MayusFlecha(const QKeyEvent* evento) {
    if ((evento->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return std::nullopt;
    for (const TeclaFlecha& t : kFlechas)
        if (evento->key() == t.tecla) return t.flecha;
    return std::nullopt;
}
}  // namespace

bool RejillaDatos::TeclaDeSeleccion(const QKeyEvent* evento, QLineEdit* editor) {
    if (evento->key() == Qt::Key_F2 && evento->modifiers() == Qt::NoModifier) {
        editandoTexto_ = true;
        if (editor == nullptr) return false;  // the grid opens the cell's editor
        editor->deselect();
        editor->end(false);
        return true;
    }
    const std::optional<Flecha> flecha = MayusFlecha(evento);
    const QModelIndex actual = currentIndex();
    if (!flecha || !actual.isValid() || EsFija(actual)) return false;
    if (DestinoMayusFlecha(OpcionesDe(conjunto_).seleccionBloque, editandoTexto_, *flecha) != DestinoFlecha::Bloque)
        return false;
    SeleccionaHasta(ExtremoTrasFlecha(extremo_, *flecha, columnCount(), rowCount()));
    return true;
}

bool RejillaDatos::ExtiendeConRaton(QEvent* evento) {
    const QModelIndex actual = currentIndex();
    if (!OpcionesDe(conjunto_).seleccionBloque || !actual.isValid() || EsFija(actual)) return false;
    if (evento->type() != QEvent::MouseButtonPress && evento->type() != QEvent::MouseMove) return false;
    auto* raton = static_cast<QMouseEvent*>(evento);
    const QPoint punto = raton->position().toPoint();
    if (evento->type() == QEvent::MouseMove) {
        if (!raton->buttons().testFlag(Qt::LeftButton)) return false;
        SeleccionaHasta(CeldaEn(punto));
        return true;
    }
    // Shift+click: the block from the current cell, which keeps the focus.
    const bool mayus = raton->modifiers().testFlag(Qt::ShiftModifier);
    if (raton->button() != Qt::LeftButton || !mayus || !Contiene(QApplication::focusWidget())) return false;
    SeleccionaHasta(CeldaEn(punto));
    // The click gave the focus to the grid, which closed the cell's editor:
    // the current cell opens it again.
    EnfocaCelda();
    return true;
}

bool RejillaDatos::RatonEnEditor(QWidget* editor, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::MouseButtonDblClick:
        editandoTexto_ = true;
        return false;
    case QEvent::MouseButtonPress:
        arrastreEditor_ = false;
        return false;
    case QEvent::MouseMove: {
        auto* raton = static_cast<QMouseEvent*>(evento);
        const QPoint punto = raton->position().toPoint();
        if (!OpcionesDe(conjunto_).seleccionBloque || !raton->buttons().testFlag(Qt::LeftButton)) return false;
        // Within the cell the drag selects text; once out, cells.
        if (!arrastreEditor_ && editor->rect().contains(punto)) return false;
        arrastreEditor_ = true;
        SeleccionaHasta(CeldaEn(editor->mapTo(viewport(), punto)));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool arrastrando = arrastreEditor_;
        arrastreEditor_ = false;
        return arrastrando;
    }
    default:
        return false;
    }
}

void RejillaDatos::SeleccionaHasta(PosicionCelda extremo) {
    const QModelIndex actual = currentIndex();
    extremo_ = extremo;
    const SeleccionBloque bloque{{actual.column(), actual.row()}, extremo};
    const PosicionCelda inicio = bloque.Inicio();
    const PosicionCelda fin = bloque.Fin();
    selectionModel()->select(QItemSelection(model()->index(inicio.renglon, inicio.columna),
                                            model()->index(fin.renglon, fin.columna)),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(extremo.renglon, extremo.columna));
}

PosicionCelda RejillaDatos::CeldaEn(QPoint punto) const {
    int c = columnAt(punto.x());
    if (c < 0) c = punto.x() < 0 ? 0 : columnCount();
    int r = rowAt(punto.y());
    if (r < 0) r = punto.y() < 0 ? 0 : rowCount();
    return CeldaDeDatos({c, r}, columnCount(), rowCount());
}

void RejillaDatos::currentChanged(const QModelIndex& actual, const QModelIndex& previo) {
    QTableWidget::currentChanged(actual, previo);
    extremo_ = {actual.column(), actual.row()};
    editandoTexto_ = false;
}

QModelIndex RejillaDatos::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) {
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

void RejillaDatos::keyPressEvent(QKeyEvent* evento) {
    if (TeclaDeSeleccion(evento, nullptr) || FiltraTecla(evento) || Portapapeles(evento, nullptr)) {
        evento->accept();
        return;
    }
    if (EsEnter(evento)) {
        BajaConEnter();
        evento->accept();
        return;
    }
    enTecla_ = true;
    QTableWidget::keyPressEvent(evento);
    enTecla_ = false;
}

bool RejillaDatos::focusNextPrevChild(bool adelante) {
    if (!tabKeyNavigation()) {
        emit SalePorTab(adelante);
        return true;
    }
    return QTableWidget::focusNextPrevChild(adelante);
}

void RejillaDatos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) {
    const bool tab =
        pista == QAbstractItemDelegate::EditNextItem || pista == QAbstractItemDelegate::EditPreviousItem;
    if (tab && !tabKeyNavigation()) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        emit SalePorTab(pista == QAbstractItemDelegate::EditNextItem);
        return;
    }
    QTableWidget::closeEditor(editor, pista);
}

void RejillaDatos::focusInEvent(QFocusEvent* evento) {
    QTableWidget::focusInEvent(evento);
    const Qt::FocusReason razon = evento->reason();
    if (razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
        razon == Qt::ShortcutFocusReason) {
        if (!currentIndex().isValid() || EsFija(currentIndex())) PonCeldaActual(1, 1);
        if (razon != Qt::MouseFocusReason) EnfocaCelda();
    }
}

bool RejillaDatos::Raton(QTableView* vista, QEvent* evento) {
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
            setColumnWidth(columnaArrastre_,
                           std::max(8, x - vista->columnViewportPosition(columnaArrastre_)));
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
    default:
        return false;
    }
}

bool RejillaDatos::viewportEvent(QEvent* evento) {
    if (Raton(this, evento) || ExtiendeConRaton(evento)) return true;
    return QTableWidget::viewportEvent(evento);
}

bool RejillaDatos::eventFilter(QObject* objeto, QEvent* evento) {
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
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    return QTableWidget::eventFilter(objeto, evento);
}

// The title row and column stay in place while the cells scroll: three
// views of the same cells lie over the grid's top row, left column and
// corner.
void RejillaDatos::CreaCapas() {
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
        for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_})
            capa->setColumnWidth(seccion, ancho);
        ColocaCapas();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int seccion, int, int alto) {
        for (QTableView* capa : {capaArriba_, capaIzquierda_, capaEsquina_})
            capa->setRowHeight(seccion, alto);
        ColocaCapas();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, capaArriba_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, capaIzquierda_->verticalScrollBar(),
            &QScrollBar::setValue);
}

void RejillaDatos::ColocaCapas() {
    if (capaArriba_ == nullptr) return;
    const QRect vista = viewport()->geometry();
    const bool titulos = rowCount() > 0 && columnCount() > 0;
    const int ancho = titulos ? columnWidth(0) : 0;
    const int alto = titulos ? rowHeight(0) : 0;
    capaArriba_->setGeometry(vista.x(), vista.y(), vista.width(), std::min(alto, vista.height()));
    capaIzquierda_->setGeometry(vista.x(), vista.y(), std::min(ancho, vista.width()), vista.height());
    capaEsquina_->setGeometry(vista.x(), vista.y(), std::min(ancho, vista.width()),
                              std::min(alto, vista.height()));
    for (QTableView* capa : {capaIzquierda_, capaArriba_, capaEsquina_}) {
        capa->setVisible(titulos);
        capa->raise();
    }
    capaArriba_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    capaIzquierda_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void RejillaDatos::updateGeometries() {
    QTableWidget::updateGeometries();
    ColocaCapas();
}

void RejillaDatos::resizeEvent(QResizeEvent* evento) {
    QTableWidget::resizeEvent(evento);
    ColocaCapas();
}

void RejillaDatos::scrollTo(const QModelIndex& indice, ScrollHint pista) {
    QTableWidget::scrollTo(indice, pista);
    if (!indice.isValid() || EsFija(indice) || rowCount() == 0 || columnCount() == 0) return;
    // A data cell must not hide under the titles.
    const QRect celda = visualRect(indice);
    if (celda.left() < columnWidth(0))
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (columnWidth(0) - celda.left()));
    if (celda.top() < rowHeight(0))
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (rowHeight(0) - celda.top()));
}
