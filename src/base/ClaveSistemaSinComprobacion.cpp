/*
 * For systems without a password check: each request is refused, whatever its arguments.
 */
#include "base/ClaveSistema.h"

Resultado<> CompruebaClaveSistema(const std::string&, const std::string&, std::string_view) {
    return Falla("este sistema no ofrece la comprobación de contraseñas");
}

void BorraMemoria(void* memoria, std::size_t largo) {
    // Writes through volatile must be carried out even if the memory is not read again.
    volatile unsigned char* p = static_cast<volatile unsigned char*>(memoria);
    while (largo-- > 0) *p++ = 0;
}
