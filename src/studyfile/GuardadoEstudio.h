#pragma once
// The write of a study and of the event that records it, as one step under
// the study's lock (audit/BloqueoArchivo.h): the file is compared with the one the
// window last read or wrote at the moment of the write, so that of two
// programs saving the same study at once one writes and the other is told
// that the file changed, and no save is lost.
#include "base/HuellaArchivo.h"
#include "base/Resultado.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class Auditoria;
class Estudio;

enum class DesenlaceGuardado {
    Guardado,         // the study and its event are on the disk
    CambiadoEnDisco,  // the file is no longer `esperada`: nothing was written
};

struct EscrituraEstudio {
    DesenlaceGuardado desenlace = DesenlaceGuardado::Guardado;
    // The file as written, taken under the lock: what the next save expects.
    std::optional<HuellaArchivo> huella;
};

// Under the lock of `ruta`: when the file there is still `esperada` (anything,
// when nothing is remembered), writes `estudio` and records the save through
// `auditoria` (when there is one and it is on), the event before the write; a
// save that cannot be recorded is not written; after a save, what
// interrupted saves left beside the study goes (BorraRestosTrasGuardar).
// `enBloqueo`, when given, runs first thing under the lock. On failure, the
// text of the error box without its full stop.
Resultado<EscrituraEstudio> GuardaBajoBloqueo(const Estudio& estudio, Auditoria* auditoria,
                                              const QString& ruta,
                                              const std::optional<HuellaArchivo>& esperada,
                                              const std::function<void()>& enBloqueo = {});

// The bytes now in the file at `ruta`, or nothing when there is no file (or
// it cannot be read).
std::optional<QByteArray> BytesEnDisco(const QString& ruta);
