/*
 * In a build without libpq, each attempt to connect fails at once.
 */
#include "base/ConexionServidor.h"

Resultado<std::unique_ptr<ConexionServidor>> ConectaServidor(const std::string&) {
    return Falla("esta compilación del programa no tiene el cliente del servidor de registros (libpq)");
}
