#include "printing/ImpresionPrincipal.h"

#include "app/Aplicacion.h"
#include "app/Cuadros.h"
#include "app/Main.h"
#include "app/Servicios.h"
#include "capture/Fdatos.h"
#include "printing/Uoprt.h"
#include "printing/Uopprt.h"
#include "printing/uopprt1.h"

#include <QPointer>

EntornoImpresion EntornoDe(TMainForm& principal) {
    QPointer<TMainForm> p(&principal);
    EntornoImpresion e;
    e.dialogo = principal.servicios().impresion;
    // Read at the moment of printing: a closed study window gives no study.
    e.estudio = [p]() -> const TEstudio* {
        if (!p || !p->Finforma()) return nullptr;
        return &p->Finforma()->Estudio();
    };
    e.ajustes = [] { return FOPRT ? FOPRT->Ajustes() : AjustesImpresion{}; };
    e.error = [p](const QString& texto) {
        if (p && p->servicios().cuadros) p->servicios().cuadros->Error(texto.toStdString());
    };
    e.separador = [] { return SeparadorDecimalUsuario(); };
    return e;
}

void CreaDialogosImpresion(TMainForm& principal) {
    FOPRT = new TFOPRT(&principal);
    Fopprt1 = new TFopprt1(EntornoDe(principal), &principal);
    Fopprt = new TFopprt(EntornoDe(principal), &principal);
}

void MuestraNoModal(QDialog* dialogo) {
    if (!dialogo) return;
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
}
