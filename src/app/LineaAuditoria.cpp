#include "app/LineaAuditoria.h"

#include "app/LineaComandos.h"
#include "audit/ReglasFirma.h"
#include "audit/TextosAuditoria.h"
#include "base/ArchivosPlataforma.h"

#include <fstream>
#include <new>
#include <ostream>

namespace {

// The trail beside the study, read and checked; an empty reading (with its
// failure) when there is none or it cannot be read.
LecturaRegistro LeeRegistroDeArchivo(const std::string& ruta, const FuncionSha256& sha256) {
    const std::filesystem::path registro = RutaDesdeUtf8(ruta + kExtensionAuditoria);
    std::error_code codigo;
    LecturaRegistro sinRegistro;
    sinRegistro.integro = false;
    if (!std::filesystem::exists(registro, codigo)) {
        sinRegistro.falla = "el estudio no tiene registro de auditoría";
        return sinRegistro;
    }
    std::ifstream archivo(registro, std::ios::binary);
    if (!archivo || std::filesystem::is_directory(registro, codigo)) {
        sinRegistro.falla = "no se puede leer el registro de auditoría";
        return sinRegistro;
    }
    return LeeRegistro(
        [&archivo](char* destino, std::size_t capacidad) {
            archivo.read(destino, static_cast<std::streamsize>(capacidad));
            return static_cast<std::size_t>(archivo.gcount());
        },
        sha256);
}

}  // namespace

int EjecutaAuditoria(const std::string& ruta, bool json, const FuncionSha256& sha256, std::ostream& salida,
                     std::ostream& errores) {
    std::string bytes;
    try {
        Resultado<std::string> leido = LeeArchivoCompleto(ruta);
        if (!leido) {
            errores << leido.Error() << '\n';
            return kSalidaRechazo;
        }
        bytes = std::move(leido).Valor();
    } catch (const std::bad_alloc&) {
        errores << MensajeSinMemoria(ruta) << '\n';
        return kSalidaError;
    }
    const LecturaRegistro lectura = LeeRegistroDeArchivo(ruta, sha256);
    for (const EventoAuditoria& e : lectura.eventos) salida << (json ? JsonEvento(e) : LineaTextoEvento(e)) << '\n';
    const std::string estudioSha256 = sha256(bytes);
    const VeredictoAuditoria veredicto = Verifica(lectura, estudioSha256);
    std::ostream& resumen = json ? errores : salida;
    resumen << TextoVeredicto(veredicto) << '\n';
    const std::vector<FirmaEstudio> firmas = FirmasDe(lectura.eventos);
    // A study never signed keeps the output it always had.
    if (!firmas.empty())
        for (const std::string& linea : BloqueFirmas(firmas, estudioSha256)) resumen << linea << '\n';
    salida.flush();
    if (!salida) {
        errores << kMensajeSalidaFallida << '\n';
        return kSalidaError;
    }
    return veredicto.coincide && TodasVigentes(firmas, estudioSha256) ? kSalidaBien : kSalidaError;
}
