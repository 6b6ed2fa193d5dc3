#pragma once
// The print dialogs of the main window: made once at start-up and kept for
// the run; they read the main window's open study and FOPRT's settings.
class Principal;
class QDialog;

// Creates FOPRT, Fopprt1 and Fopprt, in that order, owned by the main window.
void CreaDialogosImpresion(Principal& principal);

// Shows a dialog without blocking the main window.
void MuestraNoModal(QDialog* dialogo);
