#pragma once
// What the commands tell the audit trail kept beside each saved study. The
// start-up passes the real trail; without one (tests, or the trail turned
// off) nothing is recorded.
#include "base/AccionesAuditoria.h"
#include "base/Resultado.h"

#include "capture/Estudio.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct Servicios;

// The file a save is about to write over, as read under the study's lock.
struct ArchivoEncontrado {
    std::optional<std::string> sha256;  // its bytes' SHA-256; nothing when there is no file
    std::optional<Estudio> estudio;     // the study they hold; nothing when they hold none
};

class Auditoria {
public:
    using Detalles = std::vector<std::pair<std::string, std::string>>;

    virtual ~Auditoria() = default;

    // Whether events are written at all.
    virtual bool Activa() const = 0;

    // A study was read from `ruta` (its full path, UTF-8) with these bytes:
    // checks its trail, shows a mismatch to the user, and records the
    // opening. Called before the study window is made.
    virtual void Abierto(const std::string& ruta, std::string_view bytes, const Estudio& estudio) = 0;

    // Before `estudio` is written to `ruta`: asks the reason of a change where
    // one is needed and makes sure the trail can be written. False when the
    // user cancelled or the trail cannot be written (the error box has been
    // shown); nothing may be written then.
    virtual bool AntesDeGuardar(const Estudio& estudio, const std::string& ruta) = 0;

    // The user chose to write over the study at `ruta`, which somebody else
    // changed: the next save's changes are counted from `enDisco`, the study
    // in the file it replaces (from nothing when that file cannot be read:
    // null), so that what it undoes is recorded too.
    virtual void Reemplaza(const std::string& ruta, const Estudio* enDisco) = 0;

    // Under the study's lock, before the study is written to `ruta`: when the
    // file found there is not the version the trail last recorded (it was
    // changed without the program), records what differs, with the reason
    // given for the save; when it is the version before a save whose event
    // is in the trail but whose write never happened, records that instead. The system's text when that could not be recorded
    // (nothing may be written then).
    virtual Resultado<> Encontrado(const std::string& ruta, const ArchivoEncontrado& enDisco) = 0;

    // Before the study's `bytes` are written to `ruta` (its event is on the
    // disk first, so that no crash leaves a save without its event): records
    // the creation, the save or the save under another name. The system's
    // text when the event could not be written (nothing may be written then).
    virtual Resultado<> Guardado(const Estudio& estudio, const std::string& ruta, std::string_view bytes) = 0;

    // The save just recorded by Guardado did not reach the file, which is
    // still `enDisco`: records that, and the next save counts from before it.
    virtual void NoEscrito(const std::string& ruta, const ArchivoEncontrado& enDisco) = 0;

    // A save of the study at `ruta` that failed or was refused, and why.
    virtual void GuardadoFallido(const std::string& ruta, const char* accion, const std::string& porque) = 0;

    // Any other action on the study saved at `ruta` (printing, report,
    // analysis, export); nothing for a study never saved. The system's text
    // when the event could not be written.
    virtual Resultado<> Registra(const std::string& ruta, const char* accion, const Detalles& detalles) = 0;

    // A signature of the study saved at `ruta`, or a refused attempt to sign
    // it, with the SHA-256 of the study's bytes as signed. The reason when
    // the event could not be written or the trail is off (a signature is an
    // event of the trail: none is made without it).
    virtual Resultado<> RegistraFirma(const std::string& ruta, const char* accion, const Detalles& detalles,
                                      const std::string& estudioSha256) = 0;
    // The status line of the signatures of the study saved at `ruta`, whose
    // bytes have `estudioSha256`, when this trail knows it without reading
    // the file again (nothing changed it since it was last read or written).
    virtual std::optional<std::string> LineaFirmasConocida(const std::string& ruta,
                                                           const std::string& estudioSha256) const {
        (void)ruta;
        (void)estudioSha256;
        return std::nullopt;
    }
};

// Records `accion` on the study saved at `ruta` through the services' trail
// (nothing without one). When the event cannot be written the error box says
// so and the result is false.
bool RegistraAccion(Servicios& servicios, const std::string& ruta, const char* accion,
                    const Auditoria::Detalles& detalles);
