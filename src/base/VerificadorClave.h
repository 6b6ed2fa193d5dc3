#pragma once
// The operating system's own check of a user's password, asked when a study
// is signed. The password is only passed through: it is neither kept nor
// written anywhere, and the caller wipes its own copy after the check.
#include "base/Resultado.h"

#include <string>
#include <string_view>

class VerificadorClave {
public:
    virtual ~VerificadorClave() = default;

    // Whether the system accepts `clave` as the password of `usuario`. When it
    // does not, the failure says why, in Spanish ("contraseña incorrecta").
    virtual Resultado<> Verifica(const std::string& usuario, std::string_view clave) = 0;
};

// The PAM service used when the settings name none.
inline constexpr const char* kServicioPamPredeterminado = "login";
