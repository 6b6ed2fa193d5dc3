#pragma once
// The box "Motivo del cambio" as the commands see it: a reason picked from a
// short list or typed, required, at most 200 characters; behind this small
// interface so that the commands can be driven without blocking.
#include "audit/EventoAuditoria.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

class DialogoMotivo {
public:
    virtual ~DialogoMotivo() = default;
    // The reason given for `cambios` (shown as the trail will record them),
    // or nothing when the user cancels.
    virtual std::optional<std::string> Pide(QWidget* padre, const std::vector<CambioCampo>& cambios) = 0;
};
