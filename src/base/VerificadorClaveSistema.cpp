#include "base/VerificadorClaveSistema.h"

#include "base/Plataforma.h"

bool VerificadorClaveSistema::Verifica(const std::string& usuario, std::string_view clave, std::string& motivo) {
    return CompruebaClaveSistema(servicio_, usuario, clave, motivo);
}
