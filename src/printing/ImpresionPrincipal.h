#pragma once
// The print dialogs of the main window: made once at start-up, owned by the
// main window and kept for the run. The content dialogs read the main
// window's open study and the settings of the settings dialog.
#include "printing/DialogoAjustesImpresion.h"
#include "printing/DialogoContenidoImpresion.h"

#include <QPointer>

class Principal;
class QDialog;

struct ImpresionPrincipal {
    QPointer<DialogoAjustesImpresion> ajustes;    // "Opciones de impresión"
    QPointer<DialogoContenidoImpresion> laser;    // the laser layout
    QPointer<DialogoContenidoImpresion> deskjet;  // the DeskJet layout
};

// Creates the settings dialog, the laser and the DeskJet dialog, in that
// order, owned by the main window.
ImpresionPrincipal CreaDialogosImpresion(Principal& principal);

// Shows a dialog without blocking the main window.
void MuestraNoModal(QDialog* dialogo);
