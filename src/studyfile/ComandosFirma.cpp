/*
 * Signs the open study by recording an event in its audit trail, and builds the status line that
 * shows the signatures. A first check fixes the SHA-256 of the bytes on disk, and that hash then
 * ties the trail, the signing rules and the new event to the same content. The dialog is given
 * `intento`, which checks trail, rules, file and password in that order and sends both outcomes of
 * the password check through `registraBajoBloqueo`. That step takes the study's lock and repeats
 * the checks that could have gone stale while the dialog was open.
 */
#include "studyfile/ComandosFirma.h"

#include "audit/CadenaAuditoria.h"
#include "audit/DialogoFirma.h"
#include "audit/RegistroAuditoria.h"
#include "audit/ReglasFirma.h"
#include "capture/Auditoria.h"
#include "base/Cuadros.h"
#include "base/IdentidadSistema.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "base/Sha256.h"
#include "base/VerificadorClave.h"
#include "capture/Estudio.h"
#include "capture/VentanaEstudio.h"
#include "audit/BloqueoArchivo.h"
#include "studyfile/HuellaDisco.h"

#include <QDir>
#include <QFile>

#include <optional>

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string Nativa(const std::string& ruta) { return QDir::toNativeSeparators(Q(ruta)).toStdString(); }

// Nothing means the file could not be opened or read; an empty file gives an empty array instead.
// The error is looked at after readAll because readAll returns what it got and does not report a
// failure itself.
std::optional<QByteArray> BytesDe(const std::string& ruta) {
    QFile archivo(Q(ruta));
    if (!archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

std::string Sha256De(const QByteArray& bytes) {
    return Sha256Hex(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The signatures in the trail of the study at `ruta` as it is now, in
// `firmas`, when the trail is whole and ends with the study whose bytes have
// `sha256`; else why the study cannot be signed.
std::string FirmasVerificadas(const std::string& ruta, const std::string& sha256, std::vector<FirmaEstudio>& firmas) {
    // A failed read and a study without a trail both become a negative verdict with its reason, so
    // the single test below covers them as well as a trail that does not match.
    const Resultado<std::optional<LecturaRegistro>> lectura = LeeRegistroDe(ruta, true);
    const std::string& error = lectura.Error();
    const VeredictoAuditoria v =
        lectura && *lectura
            ? Verifica(**lectura, sha256)
            : VeredictoAuditoria{false, 0,
                                 error.empty() ? "el estudio no tiene registro de auditoría" : error};
    if (!v.firmasVerificables) return MensajeNoCoincide(Nativa(ruta), v.motivo) + ". El estudio no se puede firmar.";
    firmas = FirmasDe((*lectura)->eventos);
    return {};
}

// Why the study of `ventana` cannot be signed now; empty when it can. On
// success `sha256` and `firmas` hold the study's bytes' hash and the
// signatures of its trail.
std::string RazonParaNoFirmar(Servicios& s, VentanaEstudio& ventana, std::string& sha256,
                              std::vector<FirmaEstudio>& firmas) {
    const Estudio& estudio = ventana.estudio();
    // A signature covers the bytes on disk, so what the window holds must already be there: a
    // study without a file or with unsaved changes stops here.
    if (estudio.NombreArchivo == kNombreNuevo || estudio.Modificado) return "Guarde el estudio antes de firmarlo.";
    // This test and the next are what let the signing lambdas use `auditoria` and
    // `verificadorClave` later without testing them for null.
    if (!s.auditoria || !s.auditoria->Activa())
        return "El registro de auditoría está desactivado: el estudio no se puede firmar.";
    if (!s.verificadorClave) return "El programa no tiene con qué comprobar contraseñas: el estudio no se puede firmar.";
    const std::string& ruta = estudio.NombreArchivo;
    // Compared before the bytes are read: a file changed since the window loaded it would
    // otherwise be hashed and signed with content the user has not seen.
    if (CambioEnDisco(ventana.Huella(), HuellaDeDisco(Q(ruta))))
        return "El archivo '" + Nativa(ruta) +
               "' cambió en el disco desde que se abrió o guardó: ábralo de nuevo antes de firmarlo.";
    const std::optional<QByteArray> bytes = BytesDe(ruta);
    if (!bytes) return "No se pudo leer el archivo '" + Nativa(ruta) + "': el estudio no se puede firmar.";
    sha256 = Sha256De(*bytes);
    return FirmasVerificadas(ruta, sha256, firmas);
}

RespuestaFirma CambiadoMientrasSeFirmaba(const std::string& ruta) {
    return {ResultadoFirma::Error,
            "El archivo '" + Nativa(ruta) + "' cambió en el disco mientras se firmaba: el estudio no se firmó."};
}

RespuestaFirma NoRegistrado(const std::string& error) {
    return {ResultadoFirma::Error, "El registro de auditoría no se pudo escribir: " + error + ". El estudio no se firmó."};
}

}  // namespace

void FirmaEstudioAbierto(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr) return;
    Servicios& s = principal.servicios();
    std::string sha256;
    std::vector<FirmaEstudio> firmas;
    if (const std::string razon = RazonParaNoFirmar(s, *ventana, sha256, firmas); !razon.empty()) {
        if (s.cuadros) s.cuadros->Error(razon);
        return;
    }
    const std::string ruta = ventana->estudio().NombreArchivo;
    const IdentidadSistema firmante = IdentidadDelSistema();
    const std::optional<HuellaArchivo> huella = ventana->Huella();
    // Signing is one step with the rules, under the study's lock: the rules
    // are checked against the trail as it is at that moment (another
    // instance may have signed since the dialog opened), and the file must
    // still be the one shown.
    auto registraBajoBloqueo = [&](const SolicitudFirma& solicitud, const char* accion,
                                   const Detalles& detalles) -> RespuestaFirma {
        // The lock is held until this lambda returns, so no other holder of it can add an event
        // between the checks and the append. The password is checked before it is taken, so a slow
        // check does not keep other instances waiting.
        const Resultado<BloqueoArchivo> bloqueo = BloqueoArchivo::Toma(Q(ruta));
        if (!bloqueo) return {ResultadoFirma::Error, "El estudio no se firmó: " + bloqueo.Error() + "."};
        if (CambioEnDisco(huella, HuellaDeDisco(Q(ruta)))) return CambiadoMientrasSeFirmaba(ruta);
        std::vector<FirmaEstudio> ahora;
        if (std::string razon = FirmasVerificadas(ruta, sha256, ahora); !razon.empty())
            return {ResultadoFirma::Error, std::move(razon)};
        // Callers must pass the constant itself, since this compares pointers and not text. The
        // rules apply to a signature only: a refused password is recorded without asking them.
        if (accion == kAccionFirmado)
            if (std::string rechazo = RechazoFirma(ahora, firmante.usuario, solicitud.significado, sha256);
                !rechazo.empty())
                return {ResultadoFirma::Rechazado, std::move(rechazo)};
        const Resultado<> registrado = s.auditoria->RegistraFirma(ruta, accion, detalles, sha256);
        if (!registrado) return NoRegistrado(registrado.Error());
        // Firmado here means that the event was written, whichever `accion` it was; for a refused
        // password the caller turns it into ClaveRechazada.
        return {ResultadoFirma::Firmado, {}};
    };
    auto intento = [&](const SolicitudFirma& solicitud, std::string_view clave) -> RespuestaFirma {
        // A refusal by the rules asks no password; they are checked again at the append.
        std::vector<FirmaEstudio> ahora;
        if (std::string razon = FirmasVerificadas(ruta, sha256, ahora); !razon.empty())
            return {ResultadoFirma::Error, std::move(razon)};
        const std::string rechazo = RechazoFirma(ahora, firmante.usuario, solicitud.significado, sha256);
        if (!rechazo.empty()) return {ResultadoFirma::Rechazado, rechazo};
        // The file may have been written by someone else while the dialog was open.
        if (CambioEnDisco(huella, HuellaDeDisco(Q(ruta)))) return CambiadoMientrasSeFirmaba(ruta);
        // The password comes after the checks that can refuse without it. The event of a refused
        // one is built from the meaning and the reason, not from the password.
        if (const Resultado<> aceptada = s.verificadorClave->Verifica(firmante.usuario, clave); !aceptada) {
            const std::string& motivo = aceptada.Error();
            const RespuestaFirma anotada = registraBajoBloqueo(solicitud, kAccionFirmaFallida,
                                                               DetallesFirmaFallida(solicitud.significado, motivo));
            // If the refused attempt could not be recorded, that failure is the answer and not the
            // refusal, so ClaveRechazada is given only for attempts that are in the trail.
            if (anotada.resultado != ResultadoFirma::Firmado) return anotada;
            return {ResultadoFirma::ClaveRechazada, "La contraseña no se aceptó: " + motivo + "."};
        }
        return registraBajoBloqueo(solicitud, kAccionFirmado,
                                   DetallesFirma(solicitud.significado, solicitud.comentario));
    };
    DialogoFirma dialogo(ruta, firmante.usuario, firmante.nombreCompleto, intento, principal.Ventana());
    dialogo.exec();
    if (dialogo.Agotado() && s.cuadros)
        s.cuadros->Error("La contraseña no se aceptó " + std::to_string(kIntentosFirma) +
                         " veces: el estudio no se firmó.");
    else if (dialogo.UltimaRespuesta().resultado == ResultadoFirma::Error && s.cuadros)
        s.cuadros->Error(dialogo.UltimaRespuesta().mensaje);
    MuestraFirmas(principal);
}

std::string LineaFirmasDeArchivo(const std::string& ruta, const Auditoria* auditoria) {
    const std::optional<QByteArray> bytes = BytesDe(ruta);
    if (!bytes) return {};
    const std::string sha256 = Sha256De(*bytes);
    // The hash is taken before asking, so a known line is looked up for the bytes now on disk and
    // not just for the path. Without one, the trail is read and verified.
    if (auditoria)
        if (std::optional<std::string> conocida = auditoria->LineaFirmasConocida(ruta, sha256)) return *conocida;
    const Resultado<std::optional<LecturaRegistro>> lectura = LeeRegistroDe(ruta, true);
    if (!lectura || !*lectura) return {};
    // Unlike signing, a trail that does not verify still gives a line here: its signatures are
    // passed on together with the verdict.
    return LineaEstadoFirmas(FirmasDe((*lectura)->eventos), {Verifica(**lectura, sha256).firmasVerificables, sha256});
}

void MuestraFirmas(Principal& principal) {
    const Estudio* estudio = principal.EstudioAbierto();
    std::string texto;
    if (estudio != nullptr && estudio->NombreArchivo != kNombreNuevo)
        texto = LineaFirmasDeArchivo(estudio->NombreArchivo, principal.servicios().auditoria);
    principal.PonFirmas(Q(texto));
}
