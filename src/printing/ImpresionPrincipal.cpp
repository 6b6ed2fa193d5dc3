#include "printing/ImpresionPrincipal.h"

#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Fdatos.h"
#include "printing/Uoprt.h"
#include "printing/Uopprt.h"
#include "printing/uopprt1.h"

#include <QPointer>

EntornoImpresion EntornoDe(Principal& principal) {
    // The dialogs live as long as the main window, which owns them; the
    // guard keeps a late call from reaching a main window already gone.
    QPointer<QWidget> vive(principal.Ventana());
    Principal* p = &principal;
    EntornoImpresion e;
    e.dialogo = principal.servicios().impresion;
    // Read at the moment of printing: a closed study window gives no study.
    e.estudio = [vive, p]() -> const TEstudio* {
        if (!vive || !p->Finforma()) return nullptr;
        return &p->Finforma()->Estudio();
    };
    e.ajustes = [] { return FOPRT ? FOPRT->Ajustes() : AjustesImpresion{}; };
    e.error = [vive, p](const QString& texto) {
        if (vive && p->servicios().cuadros) p->servicios().cuadros->Error(texto.toStdString());
    };
    e.separador = [vive, p] { return vive ? p->SeparadorDecimal() : SeparadorDecimalUsuario(); };
    return e;
}

void CreaDialogosImpresion(Principal& principal) {
    QWidget* dueno = principal.Ventana();
    FOPRT = new TFOPRT(dueno);
    Fopprt1 = new TFopprt1(EntornoDe(principal), dueno);
    Fopprt = new TFopprt(EntornoDe(principal), dueno);
}

void MuestraNoModal(QDialog* dialogo) {
    if (!dialogo) return;
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
}
