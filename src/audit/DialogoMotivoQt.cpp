#include "audit/DialogoMotivoQt.h"

#include "audit/CuadroMotivo.h"

std::optional<std::string> DialogoMotivoQt::Pide(QWidget* padre, const std::vector<CambioCampo>& cambios) {
    CuadroMotivo dialogo(padre, cambios);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Motivo();
}
