#include "studyfile/ComandosArchivo.h"

#include "audit/EventoAuditoria.h"
#include "base/Auditoria.h"
#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/VentanaEstudio.h"
#include "studyfile/ComandosFirma.h"
#include "studyfile/DialogosArchivo.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/HuellaDisco.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

DialogosArchivo& Dialogos(Principal& principal) { return *principal.servicios().dialogosArchivo; }

void MuestraError(Principal& principal, const ErrorEstabilidad& error) {
    principal.servicios().cuadros->Error(error.ConPunto());
}

// The bytes now in the file at `ruta`, or nothing when there is no file (or
// it cannot be read).
std::optional<QByteArray> BytesEnDisco(const QString& ruta) {
    QFile archivo(ruta);
    if (!archivo.exists() || !archivo.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// A save whose event could not be recorded is undone: the file gets its
// earlier bytes back, or goes when there was none.
void Deshace(const QString& ruta, const std::optional<QByteArray>& anterior) {
    try {
        if (anterior) GuardaBytesEnDisco(anterior->toStdString(), ruta);
        else QFile::remove(ruta);
    } catch (const ErrorEstabilidad&) {
        // The error box about the trail says the save did not happen; the
        // file's own error adds nothing the user can act on.
    }
}

// Writes the study of the current window to `ruta`. On success the study has
// no unsaved changes; on failure the error box is shown and the study, its
// name and the modified indicator stay as they were. With the audit trail on,
// the save is recorded before it is reported done, and a save that cannot be
// recorded is undone.
bool Escribe(Principal& principal, const QString& ruta) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    Auditoria* auditoria = principal.servicios().auditoria;
    const std::string rutaUtf8 = ruta.toStdString();
    if (auditoria && !auditoria->AntesDeGuardar(ventana->estudio(), rutaUtf8)) return false;
    const bool registra = auditoria && auditoria->Activa();
    try {
        CursorEspera espera;
        const std::optional<QByteArray> anterior = registra ? BytesEnDisco(ruta) : std::nullopt;
        GuardaEstudioEnDisco(ventana->estudio(), ruta);
        if (registra) {
            const std::optional<QByteArray> escritos = BytesEnDisco(ruta);
            std::string error = "el archivo escrito no se pudo leer";
            if (!escritos || !auditoria->Guardado(ventana->estudio(), rutaUtf8,
                                                  std::string_view(escritos->constData(), escritos->size()), error)) {
                Deshace(ruta, anterior);
                throw ErrorArchivo("El registro de auditoría no se pudo escribir: " + error +
                                   ". El estudio no se guardó");
            }
        }
    } catch (const ErrorEstabilidad& error) {
        if (auditoria) auditoria->GuardadoFallido(ventana->estudio().NombreArchivo, kAccionGuardadoFallido, error.what());
        MuestraError(principal, error);
        return false;
    }
    ventana->PonHuella(HuellaDeDisco(ruta));
    ventana->estudio().Modificado = false;
    principal.PonEstado(QString());
    principal.AplicaEvento(EventoComandos::Guardado);
    MuestraFirmas(principal);
    return true;
}

// A save refused by the completeness check, in the trail of a study saved before.
void RegistraRechazo(Principal& principal) {
    if (Auditoria* auditoria = principal.servicios().auditoria)
        auditoria->GuardadoFallido(principal.VentanaEstudioActual()->estudio().NombreArchivo, kAccionGuardadoRechazado,
                                   "el estudio no pasó la revisión de captura");
}

}  // namespace

void ArchivoAbrir(Principal& principal) {
    const std::optional<QString> ruta = Dialogos(principal).Abrir();
    if (!ruta) return;
    AbreArchivoEstudio(principal, *ruta);
}

bool AbreArchivoEstudio(Principal& principal, const QString& ruta) {
    // The whole file is read before anything is made from it.
    Estudio estudio;
    QByteArray bytes;
    try {
        CursorEspera espera;
        estudio = LeeEstudioDeDisco(ruta, &bytes);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    // The trail is checked (and a mismatch shown) before the window opens.
    if (Auditoria* auditoria = principal.servicios().auditoria)
        auditoria->Abierto(estudio.NombreArchivo, std::string_view(bytes.constData(), bytes.size()), estudio);
    CursorEspera espera;
    const QString nombre = QString::fromStdString(estudio.NombreArchivo);
    VentanaEstudio* ventana = principal.CreaVentanaEstudio(std::move(estudio));
    if (ventana != nullptr) ventana->PonHuella(HuellaDeDisco(ruta));
    Dialogos(principal).PonNombreGuardar(nombre);
    principal.AplicaEvento(EventoComandos::Abrir);
    MuestraFirmas(principal);
    return true;
}

void ArchivoGuardar(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr) return;
    if (!principal.ValidaCaptura()) {
        RegistraRechazo(principal);
        return;
    }
    if (ventana->estudio().NombreArchivo == kNombreNuevo) {
        Dialogos(principal).PonNombreGuardar(QString::fromUtf8(kNombreNuevo));
        ArchivoGuardarComo(principal);
        return;
    }
    const QString ruta = QString::fromStdString(ventana->estudio().NombreArchivo);
    // Somebody else may have written the file since this window read or wrote it.
    if (CambioEnDisco(ventana->Huella(), HuellaDeDisco(ruta))) {
        switch (principal.servicios().cuadros->Pregunta(PreguntaCambioEnDisco(ruta.toStdString()), true)) {
        case Respuesta::Si:
            break;
        case Respuesta::No:
            Dialogos(principal).PonNombreGuardar(ruta);
            ArchivoGuardarComo(principal);
            return;
        case Respuesta::Cancelar:
            return;
        }
    }
    Escribe(principal, ruta);
}

void ArchivoGuardarComo(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr) return;
    if (!principal.ValidaCaptura()) {
        RegistraRechazo(principal);
        return;
    }
    const std::optional<QString> ruta = Dialogos(principal).Guardar();
    if (!ruta) return;
    const QString nombre = QFileInfo(*ruta).absoluteFilePath();
    if (!Escribe(principal, nombre)) return;
    ventana->estudio().NombreArchivo = nombre.toStdString();
    ventana->setWindowTitle(nombre);
}
