#include "results/ArchivoExportado.h"

#include "base/ArchivosPlataforma.h"
#include "base/DialogoExportar.h"
#include "base/GuardadoSeguro.h"
#include "capture/Servicios.h"

std::optional<QString> PideArchivoExportado(const Servicios& servicios, QWidget* padre, const char* titulo,
                                            const char* filtro, const char* extension) {
    if (!servicios.exportar) return std::nullopt;
    return servicios.exportar->Guardar(padre, QString::fromUtf8(titulo), QString::fromUtf8(filtro),
                                       QString::fromUtf8(extension));
}

Resultado<> EscribeArchivoExportado(const QString& archivo, std::string_view bytes) {
    const ResultadoGuardado r =
        GuardaArchivo(SistemaArchivosDelSistema(), RutaDesdeUtf8(archivo.toStdString()), bytes);
    if (r.bien) return Exito();
    return Falla("No se pudo escribir el archivo '" + archivo.toStdString() + "': " + r.Mensaje() + ".");
}
