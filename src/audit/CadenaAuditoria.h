#pragma once
// The audit trail as a hash chain: each line carries the SHA-256 of the line
// before it (the first one a fixed value), so that an edited, removed or
// reordered line breaks the chain. The hash function comes from the caller.
#include "audit/EventoAuditoria.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// SHA-256 of the bytes, as 64 lowercase hexadecimal digits.
using FuncionSha256 = std::function<std::string(std::string_view)>;

// What the first line chains from.
inline constexpr std::string_view kHashInicial =
    "0000000000000000000000000000000000000000000000000000000000000000";

// The trail file of a study: its path followed by ".auditoria".
inline constexpr const char* kExtensionAuditoria = ".auditoria";

// A line longer than this is not read: no event needs it.
inline constexpr std::size_t kLargoMaximoLinea = 1 << 20;

// Who records, with what program: the same for every event of a run.
struct ContextoAuditoria {
    std::string usuario;
    std::string nombreUsuario;
    std::string equipo;
    std::string version;
    std::string programaSha256;
};

// An instant: milliseconds since 1970-01-01 UTC and the local offset then.
struct Momento {
    std::int64_t milisegundosUtc = 0;
    long desplazamientoSegundos = 0;
};

// 2026-03-04T10:11:12.345Z and 2026-03-04T11:11:12.345+01:00.
std::string HoraUtc(const Momento& momento);
std::string HoraLocal(const Momento& momento);

// A new event of `accion` made now by this context (no sequence or chain yet).
EventoAuditoria NuevoEvento(const ContextoAuditoria& contexto, const Momento& momento, std::string accion);

// Where a trail ends: the number of its lines, the SHA-256 of the last one (the
// fixed value for an empty trail; empty when it could not be read) and whether
// the file ends at a line end.
struct FinCadena {
    std::int64_t lineas = 0;
    std::string ultimoHash = std::string(kHashInicial);
    bool terminaEnSalto = true;
};

// The bytes to append for `evento` after `fin`: its number and chain set, one
// JSON line ending in LF (after a LF that closes a cut last line).
std::string LineaParaAnadir(EventoAuditoria evento, const FinCadena& fin);

// After appending `linea` (as LineaParaAnadir gave it).
FinCadena FinTrasAnadir(const FinCadena& fin, std::string_view linea, const FuncionSha256& sha256);

// The bytes of a trail, a block at a time: the number of bytes put into the
// buffer, 0 at the end.
using FuenteBytes = std::function<std::size_t(char* destino, std::size_t capacidad)>;

// What the reading of a trail found.
struct LecturaRegistro {
    std::vector<EventoAuditoria> eventos;  // those that could be read, in order
    FinCadena fin;
    bool integro = true;            // every line an event in its place in the chain
    std::int64_t lineaFalla = 0;    // the first line that is not (1 = first)
    std::string falla;              // why
    std::int64_t eventoFija = 0;    // the last event that fixed the study's bytes
    std::string estudioSha256;      // and those bytes' SHA-256
    std::int64_t eventoFuera = 0;   // the first event that records changes made outside the program
    std::string accionFija;         // the action of the last event that fixed the study's bytes
    std::string estudioSha256Previo;  // the bytes fixed before it (empty: none)
};

// What the event at line `numero`, in its place in the chain, adds to the
// reading's account of the study (the bytes it fixes, changes made outside).
void CuentaEvento(LecturaRegistro& lectura, const EventoAuditoria& evento, std::int64_t numero);

// Whether the study, whose bytes have `estudioSha256`, is still the version
// before the trail's last save, whose event is the trail's last line: that
// event went to the trail, and the program stopped before the study was
// written (or the write failed and its "guardado no completado" could not be
// recorded).
bool GuardadoSinCompletar(const LecturaRegistro& lectura, std::string_view estudioSha256);
// Which events a reading keeps (the verdict needs none of them).
using FiltroEventos = std::function<bool(const EventoAuditoria&)>;

// Reads a whole trail and checks its chain. `guardaEventos` false keeps only
// the verdict (for a trail too large to show); `guarda` keeps the events it
// accepts.
LecturaRegistro LeeRegistro(const FuenteBytes& fuente, const FuncionSha256& sha256, const FiltroEventos& guarda);
LecturaRegistro LeeRegistro(const FuenteBytes& fuente, const FuncionSha256& sha256, bool guardaEventos = true);
LecturaRegistro LeeRegistro(std::string_view bytes, const FuncionSha256& sha256, bool guardaEventos = true);

// The filter of a reading that keeps every event, or none.
FiltroEventos TodosONinguno(bool todos);

// The verdict on a study and its trail.
struct VeredictoAuditoria {
    bool coincide = false;
    std::int64_t evento = 0;  // the event at which it stops matching (or the last one that fixed the study)
    std::string motivo;       // Spanish, for "no coincide: <motivo>"
    // Whether what the study's signatures stand on holds: the chain whole and
    // the study's bytes those of its last recorded save. True where the trail
    // only tells of changes once made outside the program and since recorded.
    bool firmasVerificables = false;
};

// Whether the trail is whole, the study's bytes (their SHA-256) are those of
// its last recorded save (or of the one before a save that did not complete),
// and no save found the study changed outside the program (that stays on
// record: the verdict keeps naming its event).
VeredictoAuditoria Verifica(const LecturaRegistro& lectura, std::string_view estudioSha256);

// Whether the program's own trail (which fixes no study) is whole: the
// verdict names its last event, or the first line that breaks it.
VeredictoAuditoria VerificaRegistroDelPrograma(const LecturaRegistro& lectura);

// The message shown when a study does not match its trail.
std::string MensajeNoCoincide(std::string_view archivo, std::string_view motivo);

// One line for the verdict: "Verificación: ...".
std::string TextoVeredicto(const VeredictoAuditoria& veredicto);

// The same for the program's own trail.
std::string TextoVeredictoPrograma(const VeredictoAuditoria& veredicto);
