#include "app/LineaAuditoria.h"

#include "app/LineaComandos.h"
#include "audit/CabezaRegistro.h"
#include "audit/LecturaArchivoRegistro.h"
#include "audit/ReglasFirma.h"
#include "audit/TextosAuditoria.h"
#include "base/ArchivosPlataforma.h"

#include <new>
#include <ostream>

namespace {

// The trail at `registro`, read and checked; an empty reading (with its
// failure) when there is none or it cannot be read.
LecturaRegistro LeeRegistroDeArchivo(const std::string& registro, const FuncionSha256& sha256,
                                     const char* sinRegistro) {
    Resultado<std::optional<LecturaRegistro>> lectura = LeeArchivoRegistro(RutaDesdeUtf8(registro), sha256, true);
    if (lectura && *lectura) return std::move(**lectura);
    LecturaRegistro vacia;
    vacia.integro = false;
    vacia.falla = lectura ? sinRegistro : lectura.Error();
    return vacia;
}

// Writes the events, then `resumen` (the verdict and what goes with it): on
// `salida` in text, on `errores` with `json`. False when the output failed.
bool EscribeRegistro(const LecturaRegistro& lectura, const std::vector<std::string>& resumen, bool json,
                     std::ostream& salida, std::ostream& errores) {
    for (const EventoAuditoria& e : lectura.eventos) salida << (json ? JsonEvento(e) : LineaTextoEvento(e)) << '\n';
    for (const std::string& linea : resumen) (json ? errores : salida) << linea << '\n';
    salida.flush();
    if (salida) return true;
    errores << kMensajeSalidaFallida << '\n';
    return false;
}

}  // namespace

int EjecutaAuditoria(const std::string& ruta, const std::string& cabezas, bool json, const FuncionSha256& sha256,
                     std::ostream& salida, std::ostream& errores) {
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
    const std::string registro = ruta + kExtensionAuditoria;
    const LecturaRegistro lectura =
        LeeRegistroDeArchivo(registro, sha256, "el estudio no tiene registro de auditoría");
    const std::string estudioSha256 = sha256(bytes);
    const VeredictoAuditoria veredicto =
        ConCabeza(Verifica(lectura, estudioSha256), RevisaCabezaEnArchivos(cabezas, registro, sha256));
    std::vector<std::string> resumen = {TextoVeredicto(veredicto)};
    const std::vector<FirmaEstudio> firmas = FirmasDe(lectura.eventos);
    // A study never signed keeps the output it always had.
    if (!firmas.empty())
        for (std::string& linea : BloqueFirmas(firmas, {veredicto.firmasVerificables, estudioSha256}))
            resumen.push_back(std::move(linea));
    if (!EscribeRegistro(lectura, resumen, json, salida, errores)) return kSalidaError;
    return veredicto.coincide && TodasVigentes(firmas, estudioSha256) ? kSalidaBien : kSalidaError;
}

int EjecutaAuditoriaPrograma(const std::string& registro, bool json, const FuncionSha256& sha256,
                             std::ostream& salida, std::ostream& errores) {
    const std::string sinRegistro = "no existe el registro de auditoría del programa '" + registro + "'";
    const LecturaRegistro lectura = LeeRegistroDeArchivo(registro, sha256, sinRegistro.c_str());
    const VeredictoAuditoria veredicto = VerificaRegistroDelPrograma(lectura);
    if (!EscribeRegistro(lectura, {TextoVeredictoPrograma(veredicto)}, json, salida, errores)) return kSalidaError;
    return veredicto.coincide ? kSalidaBien : kSalidaError;
}
