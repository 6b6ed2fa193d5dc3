#include "printing/ImpresionPrincipal.h"

#include "capture/Principal.h"

ImpresionPrincipal CreaDialogosImpresion(Principal& principal) {
    QWidget* dueno = principal.Ventana();
    ImpresionPrincipal dialogos;
    auto* ajustes = new DialogoAjustesImpresion(dueno);
    dialogos.ajustes = ajustes;
    const QPointer<DialogoAjustesImpresion> lector = ajustes;
    const LectorAjustes leeAjustes = [lector] { return lector ? lector->Ajustes() : AjustesImpresion{}; };
    dialogos.laser = new DialogoContenidoImpresion(DisenoImpresion::Laser, &principal, leeAjustes, dueno);
    dialogos.deskjet = new DialogoContenidoImpresion(DisenoImpresion::DeskJet, &principal, leeAjustes, dueno);
    return dialogos;
}

void MuestraNoModal(QDialog* dialogo) {
    if (!dialogo) return;
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
}
