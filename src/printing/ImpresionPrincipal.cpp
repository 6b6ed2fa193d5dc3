#include "printing/ImpresionPrincipal.h"

#include "base/Principal.h"
#include "printing/Uopprt.h"
#include "printing/Uoprt.h"
#include "printing/uopprt1.h"

void CreaDialogosImpresion(Principal& principal) {
    QWidget* dueno = principal.Ventana();
    FOPRT = new TFOPRT(dueno);
    Fopprt1 = new TFopprt1(&principal, dueno);
    Fopprt = new TFopprt(&principal, dueno);
}

void MuestraNoModal(QDialog* dialogo) {
    if (!dialogo) return;
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
}
