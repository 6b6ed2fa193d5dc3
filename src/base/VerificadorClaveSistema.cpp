#include "base/VerificadorClaveSistema.h"

#include "base/ClaveSistema.h"

Resultado<> VerificadorClaveSistema::Verifica(const std::string& usuario, std::string_view clave) {
    return CompruebaClaveSistema(servicio_, usuario, clave);
}
