#pragma once
// The data grid of the study window's page "Captura Datos", its cell
// editor and the helpers the window shares with it.
#include "capture/ReglasCaptura.h"
#include "capture/SeleccionBloque.h"

#include <QStyledItemDelegate>
#include <QTableWidget>

class QKeyEvent;
class QLineEdit;

// A key that produces a character (Tab, Shift+Tab and Ctrl shortcuts such as
// Ctrl+C do not; Enter, Backspace and Escape do).
bool EsCaracter(const QKeyEvent* evento);
// Enter or the keypad's Enter.
bool EsEnter(const QKeyEvent* evento);
// A title cell: row 0 or column 0.
bool EsFija(const QModelIndex& indice);

// The data grid: row 0 and column 0 are title cells that cannot be edited,
// so that grid cell (c + 1, r) is the study's cell (c, r).
class RejillaDatos : public QTableWidget {
    Q_OBJECT
public:
    explicit RejillaDatos(QWidget* padre = nullptr);

    void AplicaOpciones(ConjuntoOpciones conjunto);
    ConjuntoOpciones Conjunto() const { return conjunto_; }
    bool ArrastreColumnas() const { return arrastre_; }

    // Makes (columna, renglon) the current cell without opening its editor.
    void PonCeldaActual(int columna, int renglon);
    // Enter: the current cell keeps what was typed and the cursor goes down
    // (CeldaTrasEnter), with the editor of the new cell open.
    void BajaConEnter();
    // Puts the focus in the grid with the editor of the current cell open.
    void EnfocaCelda();
    // Keeps a data cell clear of the fixed titles.
    void scrollTo(const QModelIndex& indice, ScrollHint pista = EnsureVisible) override;
    // Whether the widget is the grid or its cell editor.
    bool Contiene(const QWidget* w) const;

signals:
    // A key that produces a character, before it reaches the cell; `rechazar`
    // set by the receiver refuses it.
    void TeclaCaracter(const QString& texto, bool& rechazar);
    // The user typed into a data cell (grid coordinates).
    void CeldaEditada(int columna, int renglon, const QString& texto);
    // The focus leaves the grid by Tab when Tab does not move between cells.
    void SalePorTab(bool adelante);
    // Ctrl+V with a block (tabs or line breaks) on the clipboard.
    void PegaBloque(const QString& texto);

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool adelante) override;
    void focusInEvent(QFocusEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;
    void currentChanged(const QModelIndex& actual, const QModelIndex& previo) override;
    bool viewportEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    friend class DelegadoRejilla;
    bool FiltraTecla(QKeyEvent* evento);  // true when refused
    // Ctrl+V of a block and Ctrl+C of the current cell or the selected
    // block; true when handled here. `editor` is the open cell's editor, if any.
    bool Portapapeles(QKeyEvent* evento, const QLineEdit* editor);
    QString TextoCopiado() const;
    // Block selection (when the option set allows it): the current cell is
    // the anchor and keeps its editor; Shift+arrow, Shift+click and a drag
    // move the other corner. True when the key or the mouse was taken here.
    // F2 in the open cell edits its text (the arrows move within it).
    bool TeclaDeSeleccion(const QKeyEvent* evento, QLineEdit* editor);
    bool ExtiendeConRaton(QEvent* evento);
    // Mouse events over the open cell's editor: a drag that leaves the cell
    // selects cells, a double click edits the text.
    bool RatonEnEditor(QWidget* editor, QEvent* evento);
    void SeleccionaHasta(PosicionCelda extremo);
    // The data cell under a point of the viewport, or the nearest one.
    PosicionCelda CeldaEn(QPoint punto) const;
    // Mouse on the title cells of `vista` (the grid or one of its title
    // layers): column dragging, and a click that only takes the focus.
    bool Raton(QTableView* vista, QEvent* evento);
    void CreaCapas();
    void ColocaCapas();

    ConjuntoOpciones conjunto_ = ConjuntoOpciones::A;
    bool editandoTexto_ = false;     // F2 or a double click in the current cell
    bool arrastreEditor_ = false;    // a drag from the open cell left it
    PosicionCelda extremo_;          // the moving corner of the selected block
    bool arrastre_ = true;
    bool enTecla_ = false;
    int columnaArrastre_ = -1;
    QTableView* vistaArrastre_ = nullptr;
    QTableView* capaArriba_ = nullptr;
    QTableView* capaIzquierda_ = nullptr;
    QTableView* capaEsquina_ = nullptr;
};
