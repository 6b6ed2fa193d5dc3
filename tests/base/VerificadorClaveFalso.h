#pragma once
// A password check for tests: accepts one password, refuses every other, and
// records who was checked (never the passwords themselves).
#include "base/VerificadorClave.h"

#include <string>
#include <vector>

class VerificadorClaveFalso final : public VerificadorClave {
public:
    std::string buena = "clave-buena";
    std::vector<std::string> usuarios;  // one per call

    Resultado<> Verifica(const std::string& usuario, std::string_view clave) override {
        usuarios.push_back(usuario);
        if (clave == buena) return Exito();
        return Falla("contraseña incorrecta");
    }
};
