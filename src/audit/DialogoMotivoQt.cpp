#include "audit/DialogoMotivoQt.h"

#include "audit/CuadroMotivo.h"

std::optional<std::string> DialogoMotivoQt::Pide(QWidget* padre) {
    CuadroMotivo dialogo(padre);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Motivo();
}
