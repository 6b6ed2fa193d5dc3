#include "printing/ImpresionPrincipal.h"

#include "base/Principal.h"
#include "printing/DialogoAjustesImpresion.h"
#include "printing/DialogoPaginaDeskJet.h"
#include "printing/DialogoPaginaLaser.h"

void CreaDialogosImpresion(Principal& principal) {
    QWidget* dueno = principal.Ventana();
    FOPRT = new DialogoAjustesImpresion(dueno);
    Fopprt1 = new DialogoPaginaLaser(&principal, dueno);
    Fopprt = new DialogoPaginaDeskJet(&principal, dueno);
}

void MuestraNoModal(QDialog* dialogo) {
    if (!dialogo) return;
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
}
