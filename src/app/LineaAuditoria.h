#pragma once
// estabilidad --auditoria: the events of a study's audit trail and its
// verification, as text or as JSON Lines.
#include "audit/CadenaAuditoria.h"

#include <iosfwd>
#include <string>

// Writes the events of the trail beside `ruta` (one line each: text, or with
// `json` the events as JSON objects), then the verification and, for a signed
// study, the block "Firmas" (each signature and whether it is in force): on
// `salida` in text,
// on `errores` with `json`. Returns kSalidaBien when the trail is whole, the
// study is the one of its last recorded save and every signature is in force,
// kSalidaError when not (or there is no trail, or the output could not be
// written), and kSalidaRechazo when the study cannot be read. When the file
// of heads at `cabezas` holds a head of the trail that the trail no longer
// holds, the verification says so (CabezaRegistro.h).
int EjecutaAuditoria(const std::string& ruta, const std::string& cabezas, bool json, const FuncionSha256& sha256,
                     std::ostream& salida, std::ostream& errores);

// estabilidad --auditoria --programa: the events of the program's own trail
// at `registro` and whether its chain is whole, as for a study; kSalidaBien
// when it is whole, kSalidaError when not (or it is missing or cannot be
// read, or the output could not be written).
int EjecutaAuditoriaPrograma(const std::string& registro, bool json, const FuncionSha256& sha256,
                             std::ostream& salida, std::ostream& errores);
