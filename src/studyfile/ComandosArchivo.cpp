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
#include "studyfile/GuardadoEstudio.h"
#include "studyfile/HuellaDisco.h"
#include "studyfile/PreguntasAbrir.h"
#include "studyfile/RestosEstudio.h"
#include "audit/CambiosEstudio.h"
#include "base/Sha256.h"
#include "studyfile/ArchivoEstudio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The differences the question about a changed file lists, at most.
constexpr std::size_t kDiferenciasMostradas = 20;

DialogosArchivo& Dialogos(Principal& principal) { return *principal.servicios().dialogosArchivo; }

void MuestraError(Principal& principal, const ErrorEstabilidad& error) {
    principal.servicios().cuadros->Error(error.ConPunto());
}

// How a write of the open study ended.
enum class FinEscritura { Escrito, Fallido, CambiadoEnDisco };

// Writes the study of the current window to `ruta`, when the file there is
// still `esperada` at the moment of the write. On success the study has no
// unsaved changes; on failure the error box is shown and the study, its name
// and the modified indicator stay as they were.
FinEscritura Escribe(Principal& principal, const QString& ruta, const std::optional<HuellaArchivo>& esperada) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    Auditoria* auditoria = principal.servicios().auditoria;
    if (auditoria && !auditoria->AntesDeGuardar(ventana->estudio(), ruta.toStdString()))
        return FinEscritura::Fallido;
    const Resultado<EscrituraEstudio> guardado = [&] {
        CursorEspera espera;
        return GuardaBajoBloqueo(ventana->estudio(), auditoria, ruta, esperada);
    }();
    if (!guardado) {
        if (auditoria)
            auditoria->GuardadoFallido(ventana->estudio().NombreArchivo, kAccionGuardadoFallido,
                                       guardado.Error());
        MuestraFallo(principal.servicios().cuadros, guardado);
        return FinEscritura::Fallido;
    }
    if (guardado->desenlace == DesenlaceGuardado::CambiadoEnDisco) return FinEscritura::CambiadoEnDisco;
    ventana->PonHuella(guardado->huella);
    ventana->estudio().Modificado = false;
    principal.PonEstado(QString());
    principal.AplicaEvento(EventoComandos::Guardado);
    MuestraFirmas(principal);
    return FinEscritura::Escrito;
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

// The study in `bytes`; nothing without bytes or when they hold no study the
// program can read.
std::optional<Estudio> EstudioDeBytes(const std::optional<QByteArray>& bytes) {
    if (!bytes) return std::nullopt;
    try {
        return LeeArchivoEstudio(std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size())));
    } catch (const ErrorEstabilidad&) {
        return std::nullopt;
    }
}

// The question about the file at `ruta`, which is no longer `esperada`: it
// shows what replacing it would change, and is recorded with the answer. On
// Sí, `esperada` becomes the file as shown, and the trail counts the save's
// changes from it.
Respuesta PreguntaPorReemplazo(Principal& principal, const QString& ruta, std::optional<HuellaArchivo>& esperada) {
    const Estudio& mio = principal.VentanaEstudioActual()->estudio();
    const std::optional<QByteArray> bytes = BytesEnDisco(ruta);
    const std::optional<Estudio> suyo = EstudioDeBytes(bytes);
    const ArchivoEnDisco enDisco =
        !bytes ? ArchivoEnDisco::Borrado : suyo ? ArchivoEnDisco::Estudio : ArchivoEnDisco::Ilegible;
    const std::vector<std::string> diferencias =
        suyo ? LineasCambios(CambiosEntre(*suyo, mio), mio, kDiferenciasMostradas) : std::vector<std::string>{};
    Servicios& s = principal.servicios();
    const Respuesta respuesta = s.cuadros->PreguntaCuidadosa(PreguntaCambioEnDisco(ruta.toStdString()),
                                                             DetallesCambioEnDisco(enDisco, diferencias));
    RegistraAccion(s, ruta.toStdString(), kAccionCambiadoFuera, {{"decisión", DecisionCambioEnDisco(respuesta)}});
    if (respuesta != Respuesta::Si) return respuesta;
    if (!bytes) {
        esperada.reset();  // nothing there to be overwritten
        return respuesta;
    }
    const std::string_view leidos(bytes->constData(), static_cast<std::size_t>(bytes->size()));
    esperada = HuellaArchivo{static_cast<std::int64_t>(leidos.size()), 0, Sha256Hex(leidos)};
    if (s.auditoria) s.auditoria->Reemplaza(mio.NombreArchivo, suyo ? &*suyo : nullptr);
    return respuesta;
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

// The file `texto` offers to open instead of the study: Sí opens its
// content, No the study's file as it is (the other stays, and is offered
// again, until the study is saved), Cancelar nothing.
UsoRespaldo Ofrece(Principal& principal, const std::string& texto) {
    switch (principal.servicios().cuadros->Pregunta(texto, true)) {
    case Respuesta::Si:
        return UsoRespaldo::Abrir;
    case Respuesta::No:
        return UsoRespaldo::Ninguno;
    case Respuesta::Cancelar:
        break;
    }
    return UsoRespaldo::Cancelar;
}

std::string Nativa(const QString& ruta) { return QDir::toNativeSeparators(ruta).toStdString(); }

// The backup of an interrupted save of `ruta`, when there is one that differs
// from the file, is offered to the user.
UsoRespaldo PreguntaPorRespaldo(Principal& principal, const QString& ruta, const QString& respaldo) {
    if (!QFileInfo(respaldo).isFile()) return UsoRespaldo::Ninguno;
    const std::optional<QByteArray> antes = BytesEnDisco(respaldo);
    if (antes && antes == BytesEnDisco(ruta)) return UsoRespaldo::Ninguno;
    return Ofrece(principal, PreguntaRespaldo(Nativa(ruta), Nativa(respaldo)));
}

// The file whose content opens as a study, and what it is to that study.
struct OrigenEstudio {
    enum class Tipo { Propio, Respaldo, Resto } tipo = Tipo::Propio;
    QString archivo;
};

// The file whose content opens as the study at `ruta`: the study's own, the
// backup of an interrupted save in place, or the newer study that an
// interrupted save left beside it (the others it left are removed first);
// nothing when the user cancels.
std::optional<OrigenEstudio> OrigenAlAbrir(Principal& principal, const QString& ruta) {
    const std::optional<QString> resto = LimpiaRestosAlAbrir(ruta);
    const QString respaldo = QString::fromStdString(
        Utf8DesdeRuta(RutaRespaldo(SistemaArchivosDelSistema(), QFileInfo(ruta).filesystemFilePath(),
                                   CarpetaRespaldos(ruta))));
    UsoRespaldo uso = PreguntaPorRespaldo(principal, ruta, respaldo);
    if (uso == UsoRespaldo::Abrir) return OrigenEstudio{OrigenEstudio::Tipo::Respaldo, respaldo};
    if (uso == UsoRespaldo::Ninguno && resto) uso = Ofrece(principal, PreguntaResto(Nativa(ruta), Nativa(*resto)));
    if (uso == UsoRespaldo::Cancelar) return std::nullopt;
    if (uso == UsoRespaldo::Abrir) return OrigenEstudio{OrigenEstudio::Tipo::Resto, *resto};
    return OrigenEstudio{OrigenEstudio::Tipo::Propio, ruta};
}

// Tells the trail what was opened. The newer study that a save cut before
// its rename left beside the file never reached it: the file is whole and
// is what the trail is told of, and the newer content that opens is a change
// not yet saved, listed at the next save. A backup holds the study as the
// trail last recorded it (the file itself may be cut short): the trail is
// told of the backup.
void AnotaApertura(Auditoria& auditoria, const QString& ruta, const Estudio& abierto, const QByteArray& bytes,
                   OrigenEstudio::Tipo origen) {
    if (origen == OrigenEstudio::Tipo::Resto) {
        try {
            QByteArray enDisco;
            Estudio delDisco = LeeEstudioDeDisco(ruta, &enDisco);
            delDisco.NombreArchivo = abierto.NombreArchivo;
            auditoria.Abierto(delDisco.NombreArchivo, std::string_view(enDisco.constData(), enDisco.size()),
                              delDisco);
            return;
        } catch (const ErrorEstabilidad&) {
            // (the file cannot be read: what opens is all there is)
        }
    }
    auditoria.Abierto(abierto.NombreArchivo, std::string_view(bytes.constData(), bytes.size()), abierto);
}

}  // namespace

bool AbreArchivoEstudio(Principal& principal, const QString& ruta) {
    const std::optional<OrigenEstudio> origen = OrigenAlAbrir(principal, ruta);
    if (!origen) return false;
    const bool delRespaldo = origen->tipo != OrigenEstudio::Tipo::Propio;
    // The whole file is read before anything is made from it.
    Estudio estudio;
    QByteArray bytes;
    try {
        CursorEspera espera;
        estudio = LeeEstudioDeDisco(origen->archivo, &bytes);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    // The backup's (or the leftover's) study is the study of its file, not yet saved there.
    if (delRespaldo) estudio.NombreArchivo = QFileInfo(ruta).absoluteFilePath().toStdString();
    // The trail is checked (and a mismatch shown) before the window opens.
    if (Auditoria* auditoria = principal.servicios().auditoria)
        AnotaApertura(*auditoria, ruta, estudio, bytes, origen->tipo);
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
    // Somebody else may have written the file since this window read or
    // wrote it: the user is asked before the reason of the change, and again
    // when it happened meanwhile, as the write finds it under the lock.
    std::optional<HuellaArchivo> esperada = ventana->Huella();
    for (;;) {
        if (CambioEnDisco(esperada, HuellaDeDisco(ruta))) {
            switch (PreguntaPorReemplazo(principal, ruta, esperada)) {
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
        if (Escribe(principal, ruta, esperada) != FinEscritura::CambiadoEnDisco) return;
    }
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
    // Written over whatever is there: the dialog asked about a file there.
    if (Escribe(principal, nombre, std::nullopt) != FinEscritura::Escrito) return;
    ventana->estudio().NombreArchivo = nombre.toStdString();
    // As the window shows it everywhere else: the platform's separators.
    ventana->setWindowTitle(QDir::toNativeSeparators(nombre));
}
