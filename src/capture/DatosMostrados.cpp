#include "capture/DatosMostrados.h"

#include "capture/Estudio.h"
#include "capture/Servicios.h"

bool DatosSinGuardar(const std::string& nombreArchivo, bool modificado) {
    return modificado || nombreArchivo == kNombreNuevo;
}

std::string NombreConDatos(const std::string& nombre, bool sinGuardar) {
    if (!sinGuardar) return nombre;
    return nombre + " (" + kDatosSinGuardar + ")";
}

DetallesEvento DetallesConDatos(DetallesEvento detalles, const DatosMostrados& datos) {
    detalles.emplace_back("datos", datos.sinGuardar ? "sin guardar" : "guardados");
    detalles.emplace_back("sha256_mostrado", datos.sha256);
    return detalles;
}

DatosMostrados DatosDe(const Servicios& servicios, const Estudio& estudio) {
    return {DatosSinGuardar(estudio.NombreArchivo, estudio.Modificado),
            servicios.sha256Estudio ? servicios.sha256Estudio(estudio) : std::string()};
}
