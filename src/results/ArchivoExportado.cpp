#include "results/ArchivoExportado.h"

#include "base/DialogoExportar.h"
#include "capture/Servicios.h"

std::optional<QString> PideArchivoExportado(const Servicios& servicios, QWidget* padre, const char* titulo,
                                            const char* filtro, const char* extension) {
    if (!servicios.exportar) return std::nullopt;
    return servicios.exportar->Guardar(padre, QString::fromUtf8(titulo), QString::fromUtf8(filtro),
                                       QString::fromUtf8(extension));
}
