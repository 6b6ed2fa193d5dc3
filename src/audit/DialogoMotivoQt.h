#pragma once
// Asks for the reason with the modal box "Motivo del cambio".
#include "audit/DialogoMotivo.h"

class DialogoMotivoQt final : public DialogoMotivo {
public:
    std::optional<std::string> Pide(QWidget* padre, const std::vector<CambioCampo>& cambios) override;
};
