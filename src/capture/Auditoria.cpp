#include "capture/Auditoria.h"

#include "base/Cuadros.h"
#include "capture/Servicios.h"

bool RegistraAccion(Servicios& servicios, const std::string& ruta, const char* accion,
                    const Auditoria::Detalles& detalles) {
    if (!servicios.auditoria) return true;
    const Resultado<> registrado = servicios.auditoria->Registra(ruta, accion, detalles);
    if (registrado) return true;
    if (servicios.cuadros)
        servicios.cuadros->Error("El registro de auditoría no se pudo escribir: " + registrado.Error() + ".");
    return false;
}
