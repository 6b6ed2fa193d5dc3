#include "studyfile/GuardadoEstudio.h"

#include "audit/BloqueoArchivo.h"
#include "capture/Auditoria.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "base/Sha256.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/HuellaDisco.h"
#include "studyfile/RestosEstudio.h"

#include <QFile>

namespace {

// The file about to be written over, with the study it holds.
ArchivoEncontrado EncontradoEn(const std::optional<QByteArray>& bytes) {
    ArchivoEncontrado encontrado;
    if (!bytes) return encontrado;
    const std::string_view vista(bytes->constData(), bytes->size());
    encontrado.sha256 = Sha256Hex(vista);
    try {
        encontrado.estudio = LeeArchivoEstudio(vista);
    } catch (const ErrorEstabilidad&) {
        // Not a study: the trail says so instead of listing changes.
    }
    return encontrado;
}

Resultado<> FallaRegistro(const Resultado<>& registro) {
    return Falla("El registro de auditoría no se pudo escribir: " + registro.Error() + ". El estudio no se guardó");
}

// Writes `bytes` to `ruta` after their event is on the disk. A write that
// fails leaving other bytes than these is recorded as a save that did not
// complete.
void EscribeTrasSuEvento(const std::string& bytes, Auditoria& auditoria, const QString& ruta) {
    try {
        GuardaBytesEnDisco(bytes, ruta);
    } catch (const ErrorEstabilidad&) {
        const ArchivoEncontrado ahora = EncontradoEn(BytesEnDisco(ruta));
        if (ahora.sha256 != Sha256Hex(bytes)) auditoria.NoEscrito(ruta.toStdString(), ahora);
        throw;
    }
}

// Writes `estudio` to `ruta`. With the audit trail on, what the file was
// found to be and the save itself are recorded before the file is written,
// so that a crash at any instant leaves a study its trail accounts for. On
// failure, the text of the error box without its full stop.
Resultado<> GuardaYRegistra(const Estudio& estudio, Auditoria* auditoria, const QString& ruta) {
    try {
        if (!auditoria || !auditoria->Activa()) {
            GuardaEstudioEnDisco(estudio, ruta);
            return Exito();
        }
        const std::string bytes = EscribeArchivoEstudio(estudio);
        const ArchivoEncontrado anterior = EncontradoEn(BytesEnDisco(ruta));
        if (const Resultado<> anotado = auditoria->Encontrado(ruta.toStdString(), anterior); !anotado)
            return FallaRegistro(anotado);
        if (const Resultado<> registrado = auditoria->Guardado(estudio, ruta.toStdString(), bytes); !registrado)
            return FallaRegistro(registrado);
        EscribeTrasSuEvento(bytes, *auditoria, ruta);
        return Exito();
    } catch (const ErrorEstabilidad& error) {
        return Falla(error.what());
    }
}

}  // namespace

std::optional<QByteArray> BytesEnDisco(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.exists() || !archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

Resultado<EscrituraEstudio> GuardaBajoBloqueo(const Estudio& estudio, Auditoria* auditoria,
                                              const QString& ruta,
                                              const std::optional<HuellaArchivo>& esperada,
                                              const std::function<void()>& enBloqueo) {
    const Resultado<BloqueoArchivo> bloqueo = BloqueoArchivo::Toma(ruta);
    if (!bloqueo) return Falla("El estudio no se guardó: " + bloqueo.Error());
    if (enBloqueo) enBloqueo();
    if (CambioEnDisco(esperada, HuellaDeDisco(ruta)))
        return EscrituraEstudio{DesenlaceGuardado::CambiadoEnDisco, std::nullopt};
    if (const Resultado<> guardado = GuardaYRegistra(estudio, auditoria, ruta); !guardado)
        return Falla(guardado.Error());
    BorraRestosTrasGuardar(ruta);
    return EscrituraEstudio{DesenlaceGuardado::Guardado, HuellaDeDisco(ruta)};
}
