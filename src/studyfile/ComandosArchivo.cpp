#include "studyfile/ComandosArchivo.h"

#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/Fdatos.h"
#include "studyfile/DialogosArchivo.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/HuellaDisco.h"

#include <QFileInfo>

#include <optional>

namespace {

DialogosArchivo& Dialogos(Principal& principal) { return *principal.servicios().dialogosArchivo; }

void MuestraError(Principal& principal, const ErrorEstabilidad& error) {
    principal.servicios().cuadros->Error(error.ConPunto());
}

// Writes the study of the current window to `ruta`. On success the study has
// no unsaved changes; on failure the error box is shown and the study, its
// name and the modified indicator stay as they were.
bool Escribe(Principal& principal, const QString& ruta) {
    TFinforma* ventana = principal.Finforma();
    try {
        CursorEspera espera;
        GuardaEstudioEnDisco(ventana->Estudio(), ruta);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    ventana->PonHuella(HuellaDeDisco(ruta));
    ventana->Estudio().Modificado = false;
    principal.PonEstado(QString());
    return true;
}

}  // namespace

void ArchivoAbrir(Principal& principal) {
    const std::optional<QString> ruta = Dialogos(principal).Abrir();
    if (!ruta) return;
    AbreArchivoEstudio(principal, *ruta);
}

bool AbreArchivoEstudio(Principal& principal, const QString& ruta) {
    // The whole file is read before anything is made from it.
    TEstudio estudio;
    try {
        CursorEspera espera;
        estudio = LeeEstudioDeDisco(ruta);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    CursorEspera espera;
    const QString nombre = QString::fromStdString(estudio.NombreArchivo);
    TFinforma* ventana = principal.CreaVentanaEstudio(std::move(estudio));
    if (ventana != nullptr) ventana->PonHuella(HuellaDeDisco(ruta));
    Dialogos(principal).PonNombreGuardar(nombre);
    principal.AplicaEvento(EventoComandos::Abrir);
    return true;
}

void ArchivoGuardar(Principal& principal) {
    TFinforma* ventana = principal.Finforma();
    if (ventana == nullptr || !principal.ValidaCaptura()) return;
    if (ventana->Estudio().NombreArchivo == kNombreNuevo) {
        Dialogos(principal).PonNombreGuardar(QString::fromUtf8(kNombreNuevo));
        ArchivoGuardarComo(principal);
        return;
    }
    const QString ruta = QString::fromStdString(ventana->Estudio().NombreArchivo);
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
    TFinforma* ventana = principal.Finforma();
    if (ventana == nullptr || !principal.ValidaCaptura()) return;
    const std::optional<QString> ruta = Dialogos(principal).Guardar();
    if (!ruta) return;
    const QString nombre = QFileInfo(*ruta).absoluteFilePath();
    if (!Escribe(principal, nombre)) return;
    ventana->Estudio().NombreArchivo = nombre.toStdString();
    ventana->setWindowTitle(nombre);
}
