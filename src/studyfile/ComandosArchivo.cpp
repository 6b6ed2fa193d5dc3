#include "studyfile/ComandosArchivo.h"

#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/VentanaEstudio.h"
#include "studyfile/DialogosArchivo.h"
#include "studyfile/DiscoEstudio.h"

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
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    try {
        CursorEspera espera;
        GuardaEstudioEnDisco(ventana->estudio(), ruta);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    ventana->estudio().Modificado = false;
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
    Estudio estudio;
    try {
        CursorEspera espera;
        estudio = LeeEstudioDeDisco(ruta);
    } catch (const ErrorEstabilidad& error) {
        MuestraError(principal, error);
        return false;
    }
    CursorEspera espera;
    const QString nombre = QString::fromStdString(estudio.NombreArchivo);
    principal.CreaVentanaEstudio(std::move(estudio));
    Dialogos(principal).PonNombreGuardar(nombre);
    principal.AplicaEvento(EventoComandos::Abrir);
    return true;
}

void ArchivoGuardar(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr || !principal.ValidaCaptura()) return;
    if (ventana->estudio().NombreArchivo == kNombreNuevo) {
        Dialogos(principal).PonNombreGuardar(QString::fromUtf8(kNombreNuevo));
        ArchivoGuardarComo(principal);
        return;
    }
    Escribe(principal, QString::fromStdString(ventana->estudio().NombreArchivo));
}

void ArchivoGuardarComo(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr || !principal.ValidaCaptura()) return;
    const std::optional<QString> ruta = Dialogos(principal).Guardar();
    if (!ruta) return;
    const QString nombre = QFileInfo(*ruta).absoluteFilePath();
    if (!Escribe(principal, nombre)) return;
    ventana->estudio().NombreArchivo = nombre.toStdString();
    ventana->setWindowTitle(nombre);
}
