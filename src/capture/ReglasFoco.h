#pragma once
// The focus rules of the study window, in one place: the page of every
// control, the chain that Enter follows, which check runs when the focus
// leaves or enters a control, where a refused check sends the focus, and
// what the tab strip and the grid's Tab do. The window asks these rules and
// only moves widgets.
//
// A refused check shows its message and takes the user to a control: an
// exit check back to the control that was left, the grid's entry check and
// the completeness check to the control they name. The page of that control
// is shown first, then it takes the focus; such a move runs no check.
#include "capture/ReglasCaptura.h"
#include "capture/ValidaCaptura.h"

#include <optional>

// The notebook's pages, in their order.
enum class PaginaCaptura { General, Datos };

// The checks that run on a move of the focus.
enum class RevisionFoco {
    Ninguna,
    CuentaCondiciones,  // RevisaCuenta of econdicion's text
    CuentaReplicas,     // RevisaCuenta of ereplica's text
    SalidaRejilla,      // the grid's exit check
    EntradaRejilla,     // the grid's entry check
};

// One control of the window and its rules.
struct ReglaControl {
    FocoCaptura control;
    std::optional<PaginaCaptura> pagina;  // none: the tab strip, shown with every page
    RevisionFoco alSalir;                 // when the focus leaves it for another control
    RevisionFoco alEntrar;                // when the focus comes into it from another control
    FocoCaptura conEnter;                 // Enter in the field, with text, moves here (Ninguno: stays)
};

inline constexpr ReglaControl kReglasControl[] = {
    {FocoCaptura::Metodo, PaginaCaptura::General, RevisionFoco::Ninguna, RevisionFoco::Ninguna,
     FocoCaptura::Analista},
    {FocoCaptura::Analista, PaginaCaptura::General, RevisionFoco::Ninguna, RevisionFoco::Ninguna,
     FocoCaptura::Fecha},
    {FocoCaptura::Fecha, PaginaCaptura::General, RevisionFoco::Ninguna, RevisionFoco::Ninguna,
     FocoCaptura::Condiciones},
    {FocoCaptura::Condiciones, PaginaCaptura::General, RevisionFoco::CuentaCondiciones, RevisionFoco::Ninguna,
     FocoCaptura::Replicas},
    {FocoCaptura::Replicas, PaginaCaptura::General, RevisionFoco::CuentaReplicas, RevisionFoco::Ninguna,
     FocoCaptura::Aceptar},
    {FocoCaptura::Aceptar, PaginaCaptura::General, RevisionFoco::Ninguna, RevisionFoco::Ninguna,
     FocoCaptura::Ninguno},
    {FocoCaptura::Pestanas, std::nullopt, RevisionFoco::Ninguna, RevisionFoco::Ninguna, FocoCaptura::Ninguno},
    {FocoCaptura::Rejilla, PaginaCaptura::Datos, RevisionFoco::SalidaRejilla, RevisionFoco::EntradaRejilla,
     FocoCaptura::Ninguno},
};

// The row of a control; Ninguno has a row of its own with no page and no check.
const ReglaControl& ReglaDe(FocoCaptura control);
std::optional<PaginaCaptura> PaginaDe(FocoCaptura control);

// The count field that a count check reads and sends the focus back to.
FocoCaptura CampoDe(CampoCuenta cuenta);

// A move of the focus onto one of the window's controls, as the window sees it.
struct MovimientoFoco {
    FocoCaptura previo = FocoCaptura::Ninguno;  // the control that had the focus last
    FocoCaptura ahora = FocoCaptura::Ninguno;   // the control taking it
    bool previoVisible = false;                 // the page of `previo` is shown
    // The focus comes from outside the controls: from the window itself or
    // its notebook (another child window closed, the window was activated
    // by its frame), or from another window with no mouse button down (a
    // message box closed). A click on a control is a move like any other.
    bool desdeFuera = false;
    bool moviendo = false;  // the window itself is moving page and focus
    bool cerrando = false;  // the window is closing
};

// What the window does about a move.
struct PasoFoco {
    bool ignora = false;    // nothing at all: the last control stays as it was
    bool devuelve = false;  // give the focus back to `previo`, running no check
    // Otherwise `ahora` becomes the last control and these run in order; the
    // entry check only when the exit check passed and the focus is still there.
    RevisionFoco salida = RevisionFoco::Ninguna;
    RevisionFoco entrada = RevisionFoco::Ninguna;
};
PasoFoco DecideFoco(const MovimientoFoco& movimiento);

// Where the focus goes after a click on a tab, the page shown: page
// "Información General" puts it on emetodo, page "Captura Datos" leaves it on
// the tab strip (the grid takes it when the user clicks or tabs into it).
FocoCaptura FocoTrasPestana(PaginaCaptura pagina);

// Tab in the grid when Tab does not move between cells: the tab strip.
inline constexpr FocoCaptura kFocoSalidaPorTab = FocoCaptura::Pestanas;

// A click that gave the focus to `pedido` and was answered by a check that
// sent the focus to `final` does nothing more: it would move the focus again
// or press a button the user never reached.
bool ClicRespondido(bool conRaton, FocoCaptura pedido, FocoCaptura final);
