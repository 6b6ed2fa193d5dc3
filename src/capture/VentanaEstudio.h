#pragma once
// The study window: notebook hojas_ with page "Información General" (the
// five fields and the accept button) and page "Captura Datos" (the data grid
// rejilla_). Where the focus goes and which check runs on each move is told
// by the focus rules (capture/ReglasFoco.h); the window wires them.
#include "base/EstadoComandos.h"
#include "base/HuellaArchivo.h"
#include "base/VentanaHija.h"
#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"
#include "capture/ReglasFoco.h"
#include "capture/RejillaDatos.h"

#include <QPointer>

#include <optional>

class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class Principal;
struct Servicios;

class VentanaEstudio : public VentanaHija {
    Q_OBJECT
public:
    // The boxes and the decimal separator come from `principal`.
    VentanaEstudio(Principal& principal, Estudio estudio = Estudio(), QWidget* padre = nullptr);
    ~VentanaEstudio() override;

    Estudio& estudio() { return estudio_; }
    const Estudio& estudio() const { return estudio_; }

    // The study's file as this window last read or wrote it (nothing for a
    // study never read from or written to a file).
    const std::optional<HuellaArchivo>& Huella() const { return huella_; }
    void PonHuella(std::optional<HuellaArchivo> huella) { huella_ = std::move(huella); }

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

    // The handlers of the window's controls (the two count fields share one check).
    bool SaleCondiciones();
    bool SaleReplicas();
    void AceptaInformacion();
    void EntraRejilla();
    bool SaleRejilla();
    void EligeTDunnett();

signals:
    // The text of the main window's modified indicator.
    void EstadoCambia(const QString& texto);
    // An event of the command-state table.
    void EventoComando(EventoComandos evento);
    // Sí to the close question: save through the main window's Guardar
    // (which clears Modificado only when it wrote the file).
    void PideGuardar();
    // The popup item: the main window's Intervalo de Confianza.
    void PideDunnett();

protected:
    bool ConsultaCierre() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CreaPaginaGeneral(QWidget* pagina);
    void CreaPaginaDatos(QWidget* pagina);
    void MuestraRejilla();
    void MarcaModificado();
    bool EsMio(const QWidget* w) const;
    // The widget of a control, and the control a widget is (the grid's cell
    // editor counts as the grid; Ninguno for anything else).
    QWidget* Widget(FocoCaptura control) const;
    FocoCaptura ControlDe(const QWidget* w) const;
    PaginaCaptura PaginaActual() const;
    // Shows a page without running the exit or entry checks.
    void MuestraPagina(PaginaCaptura pagina);
    void FocoCambia(QWidget* antes, QWidget* ahora);
    void ClicPestana(int indice);
    // Runs a check of the focus rules; false when it refused.
    bool Revisa(RevisionFoco revision);
    // The count check of campoCondiciones_ or campoReplicas_.
    bool CuentaExit(CampoCuenta cuenta);
    // Moves page and focus to a control without running the exit or entry checks.
    void Lleva(FocoCaptura control);
    // The same, followed by the control's entry check when the focus comes from elsewhere.
    void LlevaA(FocoCaptura foco);
    bool TeclaCampo(QLineEdit* campo, QKeyEvent* evento);
    void TeclaRejilla(const QString& texto, bool& rechazar);
    // The key rule's effect on the option sets and commands of a character
    // typed into grid cell (columna, renglon).
    void ReglaTecla(int columna, int renglon);
    // A block from the clipboard, each piece into its cell from the current
    // one on, as if typed there; refused whole when it does not fit or a
    // value is not a number (a number written with the other decimal
    // separator is converted, and the status line says so).
    void PegaBloque(const QString& texto);

    Principal& principal_;
    Servicios& servicios_;
    Estudio estudio_;
    std::optional<HuellaArchivo> huella_;
    QTabWidget* hojas_ = nullptr;
    QLineEdit* campoMetodo_ = nullptr;
    QLineEdit* campoAnalista_ = nullptr;
    QLineEdit* campoFecha_ = nullptr;
    QLineEdit* campoCondiciones_ = nullptr;
    QLineEdit* campoReplicas_ = nullptr;
    QPushButton* botonAceptar_ = nullptr;
    RejillaDatos* rejilla_ = nullptr;
    QMenu* menuRejilla_ = nullptr;
    QAction* elementoTDunnett_ = nullptr;

    int moviendo_ = 0;                           // > 0 while a check moves page and focus
    FocoCaptura ultimo_ = FocoCaptura::Ninguno;  // the control of this window that had the focus last
    bool mostrando_ = false;
    bool cerrando_ = false;
    bool tragaClic_ = false;  // the rest of a click answered by a check
};
