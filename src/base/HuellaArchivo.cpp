/*
 * Decides whether the open study's file still holds the content remembered, and builds the Spanish
 * texts that ask whether to write over it.
 */
#include "base/HuellaArchivo.h"

bool CambioEnDisco(const std::optional<HuellaArchivo>& recordada, const std::optional<HuellaArchivo>& actual) {
    if (!recordada) return false;
    if (!actual) return true;
    // `modificado` is left out: the same 120 bytes saved an hour later give an equal size and
    // hash, so false. The size goes first because it is cheaper to compare.
    return recordada->tamano != actual->tamano || recordada->sha256 != actual->sha256;
}

std::string PreguntaCambioEnDisco(const std::string& ruta) {
    return "El archivo '" + ruta +
           "' cambió en el disco desde que se abrió o guardó (otro usuario u otro programa pudo "
           "modificarlo). ¿Reemplazarlo con su versión?";
}

std::string DetallesCambioEnDisco(ArchivoEnDisco enDisco, const std::vector<std::string>& diferencias) {
    std::string texto;
    // A deleted or unreadable file offers no values to compare, so `diferencias` is not looked at
    // in either case.
    if (enDisco == ArchivoEnDisco::Borrado) texto = "El archivo ya no está en el disco.";
    else if (enDisco == ArchivoEnDisco::Ilegible)
        texto = "El archivo del disco no es un estudio que el programa pueda leer; al reemplazarlo, el registro "
                "anota todos los valores de su versión como cambios.";
    else if (diferencias.empty()) texto = "Su versión y la del disco tienen los mismos valores.";
    else {
        texto = "Al reemplazarlo, estos valores del disco pasan a los de su versión:";
        for (const std::string& linea : diferencias) texto += "\n  " + linea;
    }
    return texto +
           "\n\n«Sí» escribe su versión sobre la del disco; «No» la guarda con otro nombre; «Cancelar» no escribe "
           "nada.";
}
