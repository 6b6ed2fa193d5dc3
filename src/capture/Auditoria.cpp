#include "capture/Auditoria.h"

#include "base/Cuadros.h"
#include "capture/Servicios.h"

bool RegistraAccion(Servicios& servicios, const std::string& ruta, const char* accion,
                    const Auditoria::Detalles& detalles) {
    if (!servicios.auditoria) return true;
    std::string error;
    if (servicios.auditoria->Registra(ruta, accion, detalles, error)) return true;
    if (servicios.cuadros) servicios.cuadros->Error("El registro de auditoría no se pudo escribir: " + error + ".");
    return false;
}
