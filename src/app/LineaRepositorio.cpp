#include "app/LineaRepositorio.h"

#include "app/LineaComandos.h"
#include "base/ConexionServidor.h"
#include "server/RepositorioServidor.h"

#include <ostream>

namespace {

int Creado(ConexionServidor& conexion, std::ostream& salida, std::ostream& errores) {
    const Resultado<int> version = CreaRepositorio(conexion);
    if (!version) {
        errores << "No se creó el esquema: " << version.Error() << ".\n";
        return kSalidaError;
    }
    salida << "Esquema de estabilidad creado en " << conexion.Descripcion() << ": versión " << *version << ".\n";
    return kSalidaBien;
}

int Actualizado(ConexionServidor& conexion, std::ostream& salida, std::ostream& errores) {
    const Resultado<int> antes = VersionEsquemaEnServidor(conexion);
    const Resultado<int> version = antes ? ActualizaRepositorio(conexion) : antes;
    if (!version) {
        errores << "No se actualizó el esquema: " << version.Error() << ".\n";
        return kSalidaError;
    }
    if (*version == *antes)
        salida << "El esquema de " << conexion.Descripcion() << " ya está en la versión " << *version << ".\n";
    else
        salida << "Esquema de " << conexion.Descripcion() << " actualizado de la versión " << *antes << " a la "
               << *version << ".\n";
    return kSalidaBien;
}

int Comprobado(ConexionServidor& conexion, std::ostream& salida, std::ostream& errores) {
    const Resultado<ComprobacionRepositorio> c = CompruebaRepositorio(conexion);
    if (!c) {
        errores << "No se pudo comprobar el servidor: " << c.Error() << ".\n";
        return kSalidaError;
    }
    salida << "Servidor: " << conexion.Descripcion() << "\n"
           << "Esquema: versión " << c->version << " (la de este programa: " << VersionEsquemaDelPrograma()
           << ").\n"
           << "Estudios: " << c->estudios << "; versiones: " << c->versiones << "; eventos: " << c->eventos
           << ".\n";
    if (c->problemas.empty()) {
        salida << "Comprobación: bien.\n";
        return kSalidaBien;
    }
    salida << "Comprobación: " << c->problemas.size() << (c->problemas.size() == 1 ? " problema:\n" : " problemas:\n");
    for (const std::string& p : c->problemas) salida << "  " << p << "\n";
    return kSalidaError;
}

}  // namespace

int EjecutaRepositorio(const std::string& accion, const std::string& conexion, std::ostream& salida,
                       std::ostream& errores) {
    Resultado<std::unique_ptr<ConexionServidor>> c = ConectaServidor(conexion);
    if (!c) {
        errores << "No se pudo conectar con el servidor: " << c.Error() << "\n";
        return kSalidaRechazo;
    }
    ConexionServidor& servidor = **c;
    int estado = kSalidaError;
    if (accion == "crear") estado = Creado(servidor, salida, errores);
    else if (accion == "actualizar") estado = Actualizado(servidor, salida, errores);
    else estado = Comprobado(servidor, salida, errores);
    salida.flush();
    if (!salida && estado == kSalidaBien) return kSalidaError;
    return estado;
}
