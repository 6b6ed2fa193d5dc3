#include "studyfile/GuardadoEstudio.h"

#include "audit/BloqueoArchivo.h"
#include "capture/Auditoria.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "base/Sha256.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/HuellaDisco.h"

#include <QFile>

namespace {

// A save whose event could not be recorded is undone: the file gets its
// earlier bytes back, or goes when there was none.
void Deshace(const QString& ruta, const std::optional<QByteArray>& anterior) {
    try {
        if (anterior)
            GuardaBytesEnDisco(anterior->toStdString(), ruta);
        else
            QFile::remove(ruta);
    } catch (const ErrorEstabilidad&) {
        // The error box about the trail says the save did not happen; the
        // file's own error adds nothing the user can act on.
    }
}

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

// Writes `estudio` to `ruta`. With the audit trail on, the save is recorded
// before it is reported done, and a save that cannot be recorded is undone.
// On failure, the text of the error box without its full stop.
Resultado<> GuardaYRegistra(const Estudio& estudio, Auditoria* auditoria, const QString& ruta) {
    const bool registra = auditoria && auditoria->Activa();
    try {
        const std::optional<QByteArray> anterior = registra ? BytesEnDisco(ruta) : std::nullopt;
        if (registra)
            if (const Resultado<> anotado = auditoria->Encontrado(ruta.toStdString(), EncontradoEn(anterior)); !anotado)
                return Falla("El registro de auditoría no se pudo escribir: " + anotado.Error() +
                             ". El estudio no se guardó");
        GuardaEstudioEnDisco(estudio, ruta);
        if (!registra) return Exito();
        const std::optional<QByteArray> escritos = BytesEnDisco(ruta);
        const Resultado<> registrado =
            escritos ? auditoria->Guardado(estudio, ruta.toStdString(),
                                           std::string_view(escritos->constData(), escritos->size()))
                     : Falla("el archivo escrito no se pudo leer");
        if (registrado) return Exito();
        Deshace(ruta, anterior);
        return Falla("El registro de auditoría no se pudo escribir: " + registrado.Error() +
                     ". El estudio no se guardó");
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
    return EscrituraEstudio{DesenlaceGuardado::Guardado, HuellaDeDisco(ruta)};
}
