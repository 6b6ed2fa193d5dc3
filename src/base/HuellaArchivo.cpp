#include "base/HuellaArchivo.h"

bool CambioEnDisco(const std::optional<HuellaArchivo>& recordada, const std::optional<HuellaArchivo>& actual) {
    if (!recordada) return false;
    if (!actual) return true;
    return recordada->tamano != actual->tamano || recordada->sha256 != actual->sha256;
}

std::string PreguntaCambioEnDisco(const std::string& ruta) {
    return "El archivo '" + ruta +
           "' cambió en el disco desde que se abrió o guardó (otro usuario u otro programa pudo "
           "modificarlo). ¿Reemplazarlo con su versión?";
}
