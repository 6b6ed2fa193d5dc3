#include "studyfile/ComandosArchivo.h"

#include "audit/EventoAuditoria.h"
#include "base/ArchivosPlataforma.h"
#include "capture/Auditoria.h"
#include "base/Cuadros.h"
#include "base/GuardadoSeguro.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "capture/ErrorArchivo.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/VentanaEstudio.h"
#include "studyfile/ComandosFirma.h"
#include "studyfile/CursorEspera.h"
#include "capture/DialogosArchivo.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/HuellaDisco.h"

#include <QDir>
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

// Writes `estudio` to `ruta`. With the audit trail on, the save is recorded
// before it is reported done, and a save that cannot be recorded is undone.
// On failure, the text of the error box without its full stop.
Resultado<> GuardaYRegistra(const Estudio& estudio, Auditoria* auditoria, const QString& ruta) {
    const bool registra = auditoria && auditoria->Activa();
    try {
        CursorEspera espera;
        const std::optional<QByteArray> anterior = registra ? BytesEnDisco(ruta) : std::nullopt;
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

// Writes the study of the current window to `ruta`. On success the study has
// no unsaved changes; on failure the error box is shown and the study, its
// name and the modified indicator stay as they were.
bool Escribe(Principal& principal, const QString& ruta) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    Auditoria* auditoria = principal.servicios().auditoria;
    if (auditoria && !auditoria->AntesDeGuardar(ventana->estudio(), ruta.toStdString())) return false;
    const Resultado<> guardado = GuardaYRegistra(ventana->estudio(), auditoria, ruta);
    if (!guardado) {
        if (auditoria)
            auditoria->GuardadoFallido(ventana->estudio().NombreArchivo, kAccionGuardadoFallido,
                                       guardado.Error());
        MuestraFallo(principal.servicios().cuadros, guardado);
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

// What the user chose when the file had changed on disk, as the trail records it.
std::string DecisionCambioEnDisco(Respuesta respuesta) {
    switch (respuesta) {
    case Respuesta::Si:
        return "reemplazarlo";
    case Respuesta::No:
        return "guardar con otro nombre";
    case Respuesta::Cancelar:
        break;
    }
    return "cancelar";
}

}  // namespace

void ArchivoAbrir(Principal& principal) {
    const std::optional<QString> ruta = Dialogos(principal).Abrir();
    if (!ruta) return;
    AbreArchivoEstudio(principal, *ruta);
}

namespace {

// What to do with the backup that an interrupted save left beside a study.
enum class UsoRespaldo { Ninguno, Abrir, Cancelar };

// The backup of an interrupted save of `ruta`, when there is one that differs
// from the file, is offered to the user: Sí opens its content, No the file as
// it is (the backup stays, and is offered again, until the study is saved),
// Cancelar nothing.
UsoRespaldo PreguntaPorRespaldo(Principal& principal, const QString& ruta, const QString& respaldo) {
    if (!QFileInfo(respaldo).isFile()) return UsoRespaldo::Ninguno;
    const std::optional<QByteArray> antes = BytesEnDisco(respaldo);
    if (antes && antes == BytesEnDisco(ruta)) return UsoRespaldo::Ninguno;
    switch (principal.servicios().cuadros->Pregunta(
        PreguntaRespaldo(QDir::toNativeSeparators(ruta).toStdString(), QDir::toNativeSeparators(respaldo).toStdString()),
        true)) {
    case Respuesta::Si:
        return UsoRespaldo::Abrir;
    case Respuesta::No:
        return UsoRespaldo::Ninguno;
    case Respuesta::Cancelar:
        break;
    }
    return UsoRespaldo::Cancelar;
}

}  // namespace

std::string PreguntaRespaldo(const std::string& ruta, const std::string& respaldo) {
    return "Se encontró una copia de seguridad de un guardado interrumpido de '" + ruta +
           "': la copia '" + respaldo +
           "' tiene el estudio como estaba antes de ese guardado, y el archivo pudo quedar incompleto.\n\n"
           "¿Abrir la copia de seguridad? El estudio se abre con su contenido, como modificado, y el archivo "
           "no cambia hasta que lo guarde; al guardarlo, la copia se borra.\n"
           "Con «No» se abre el archivo tal como está y la copia se conserva.";
}

bool AbreArchivoEstudio(Principal& principal, const QString& ruta) {
    const QString respaldo = QString::fromStdString(
        Utf8DesdeRuta(RutaRespaldo(SistemaArchivosDelSistema(), QFileInfo(ruta).filesystemFilePath())));
    const UsoRespaldo uso = PreguntaPorRespaldo(principal, ruta, respaldo);
    if (uso == UsoRespaldo::Cancelar) return false;
    const bool delRespaldo = uso == UsoRespaldo::Abrir;
    // The whole file is read before anything is made from it.
    Estudio estudio;
    QByteArray bytes;
    try {
        CursorEspera espera;
        estudio = LeeEstudioDeDisco(delRespaldo ? respaldo : ruta, &bytes);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    // The backup's study is the study of its file, not yet saved there.
    if (delRespaldo) estudio.NombreArchivo = QFileInfo(ruta).absoluteFilePath().toStdString();
    // The trail is checked (and a mismatch shown) before the window opens.
    if (Auditoria* auditoria = principal.servicios().auditoria)
        auditoria->Abierto(estudio.NombreArchivo, std::string_view(bytes.constData(), bytes.size()), estudio);
    CursorEspera espera;
    const QString nombre = QString::fromStdString(estudio.NombreArchivo);
    VentanaEstudio* ventana = principal.CreaVentanaEstudio(std::move(estudio));
    if (ventana != nullptr) ventana->PonHuella(HuellaDeDisco(ruta));
    Dialogos(principal).PonNombreGuardar(nombre);
    principal.AplicaEvento(EventoComandos::Abrir);
    if (delRespaldo && ventana != nullptr) {
        ventana->estudio().Modificado = true;
        principal.PonEstado(QStringLiteral("Modificado"));
    }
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
        const Respuesta respuesta =
            principal.servicios().cuadros->Pregunta(PreguntaCambioEnDisco(ruta.toStdString()), true);
        RegistraAccion(principal.servicios(), ruta.toStdString(), kAccionCambiadoFuera,
                       {{"decisión", DecisionCambioEnDisco(respuesta)}});
        switch (respuesta) {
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
    // As the window shows it everywhere else: the platform's separators.
    ventana->setWindowTitle(QDir::toNativeSeparators(nombre));
}
