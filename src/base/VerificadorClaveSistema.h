#pragma once
#include "base/VerificadorClave.h"

#include <string>
#include <utility>

// The check of the system the program runs on: PAM with the service
// `servicioPam` on Linux, a network logon (LogonUserW) on Windows.
class VerificadorClaveSistema final : public VerificadorClave {
public:
    explicit VerificadorClaveSistema(std::string servicioPam) : servicio_(std::move(servicioPam)) {}
    Resultado<> Verifica(const std::string& usuario, std::string_view clave) override;

private:
    std::string servicio_;
};
