#pragma once
// The study window: notebook Thojas with page 0 "Información General" (the
// five fields and the accept button) and page 1 "Captura Datos" (the data
// grid stgdatos).
#include "base/EstadoComandos.h"
#include "base/VentanaHija.h"
#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>

class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
struct Servicios;

// The data grid: row 0 and column 0 are title cells that cannot be edited,
// so that grid cell (c + 1, r) is the study's cell (c, r).
class TRejillaDatos : public QTableWidget {
    Q_OBJECT
public:
    explicit TRejillaDatos(QWidget* padre = nullptr);

    void AplicaOpciones(ConjuntoOpciones conjunto);
    ConjuntoOpciones Conjunto() const { return conjunto_; }
    bool ArrastreColumnas() const { return arrastre_; }

    // Makes (columna, renglon) the current cell without opening its editor.
    void PonCeldaActual(int columna, int renglon);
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

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool focusNextPrevChild(bool adelante) override;
    void focusInEvent(QFocusEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) override;
    bool viewportEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* evento) override;


private:
    friend class DelegadoRejilla;
    bool FiltraTecla(QKeyEvent* evento);  // true when refused
    // Mouse on the title cells of `vista` (the grid or one of its title
    // layers): column dragging, and a click that only takes the focus.
    bool Raton(QTableView* vista, QEvent* evento);
    void CreaCapas();
    void ColocaCapas();

    ConjuntoOpciones conjunto_ = ConjuntoOpciones::A;
    bool arrastre_ = true;
    bool enTecla_ = false;
    int columnaArrastre_ = -1;
    QTableView* vistaArrastre_ = nullptr;
    QTableView* capaArriba_ = nullptr;
    QTableView* capaIzquierda_ = nullptr;
    QTableView* capaEsquina_ = nullptr;
};

class TFinforma : public TVentanaHija {
    Q_OBJECT
public:
    TFinforma(Servicios& servicios, TEstudio estudio = TEstudio(), QWidget* padre = nullptr);
    ~TFinforma() override;

    TEstudio& Estudio() { return estudio_; }
    const TEstudio& Estudio() const { return estudio_; }

    // The completeness check: shows its message, moves page and focus, and
    // tells whether the study passed. A count that is not an integer shows
    // the error box and refuses.
    bool ValidaCaptura();

    // Shows the study in the fields, the grid and the caption (after the
    // study has been replaced, as Abrir... does).
    void MuestraEstudio();

    // When the focus is in this window and `tecla` is the access key of one
    // of its labels, moves the focus to that label's field and says so.
    bool TeclaDeAcceso(const QKeySequence& tecla);

    // The popup item "&t de Dunnett" follows the command-state table.
    void PonTDunnettDisponible(bool disponible);

    // The handlers of the window's controls.
    bool econdicionExit();
    bool ereplicaExit();
    void botonokClick();
    void stgdatosEnter();
    bool stgdatosExit();
    void pmnudunetClick();

signals:
    // The text of the main window's modified indicator.
    void EstadoCambia(const QString& texto);
    // An event of the command-state table.
    void EventoComando(EventoComandos evento);
    // Yes to the close question: save through the main window's Guardar.
    void PideGuardar();
    // The popup item: the main window's Intervalo de Confianza.
    void PideDunnett();

protected:
    void ConsultaCierre() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CreaPaginaGeneral(QWidget* pagina);
    void CreaPaginaDatos(QWidget* pagina);
    void MuestraRejilla();
    void MarcaModificado();
    bool EsMio(const QWidget* w) const;
    bool EsControl(const QWidget* w) const;
    void FocoCambia(QWidget* antes, QWidget* ahora);
    void ClicPestana(int indice);
    // Moves page and focus without running the exit or entry checks.
    void Lleva(int pagina, QWidget* control);
    void LlevaA(FocoCaptura foco);
    QLineEdit* CampoSiguiente(QLineEdit* campo, QWidget*& siguiente) const;
    bool TeclaCampo(QLineEdit* campo, QKeyEvent* evento);
    void TeclaRejilla(const QString& texto, bool& rechazar);

    Servicios& servicios_;
    TEstudio estudio_;
    QTabWidget* Thojas = nullptr;
    QLineEdit* emetodo = nullptr;
    QLineEdit* eanalista = nullptr;
    QLineEdit* efecha = nullptr;
    QLineEdit* econdicion = nullptr;
    QLineEdit* ereplica = nullptr;
    QPushButton* botonok = nullptr;
    TRejillaDatos* stgdatos = nullptr;
    QMenu* pmenu = nullptr;
    QAction* pmnudunet = nullptr;

    int moviendo_ = 0;    // > 0 while a check moves page and focus
    int rechazos_ = 0;    // refused exit checks so far
    QPointer<QWidget> ultimoFoco_;  // the control of this window that had the focus last
    bool mostrando_ = false;
    bool cerrando_ = false;
    bool tragaClic_ = false;  // the rest of a click answered by a check
};
