#pragma once
// The chain of a trail protects every line but its last one: nothing comes
// after it to carry its SHA-256. So each account keeps, in its own data
// folder, the head of every study trail it appended to (the file of heads:
// one line per trail, "<sha256>\t<lines>\t<absolute path>"). A trail whose
// line at that number no longer has that SHA-256, or that has fewer lines,
// lost or changed the last event this account wrote. A trail that grew
// (others appended) still holds it.
#include "audit/CadenaAuditoria.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file of heads in the user's data folder.
inline constexpr const char* kArchivoCabezas = "estabilidad.cabezas";

struct CabezaRegistro {
    std::string registro;     // the trail's absolute path, UTF-8
    std::int64_t lineas = 0;  // its number of lines after the append
    std::string sha256;       // the SHA-256 of its last line then
};

// The heads in the text of the file of heads; a line that is not one is
// skipped (a damaged file only loses what it lost).
std::vector<CabezaRegistro> LeeCabezas(std::string_view texto);

// The text of the file of heads with `cabeza` in place of the one held for
// its trail (or added), every other head kept in its place; damaged lines
// are left out, and a trail whose path has a line end gets no head.
std::string TextoConCabeza(std::string_view texto, const CabezaRegistro& cabeza);

// The head held for the trail at `registro` (as CabezaRegistro::registro).
std::optional<CabezaRegistro> CabezaDe(std::string_view texto, std::string_view registro);

// Where `registro`, a path in UTF-8, is named in the file of heads: absolute,
// through its folders' links, so the program and the command line agree.
std::string ClaveRegistro(const std::string& registro);

// The text of the file of heads at `ruta` (UTF-8); empty when it is missing,
// cannot be read or is too large to be one.
std::string LeeArchivoCabezas(const std::string& ruta);

// The verdict when the trail read from `fuente` no longer holds the head held
// for it in `textoCabezas`; nothing when it does, or when no head is held.
std::optional<VeredictoAuditoria> RevisaCabeza(std::string_view textoCabezas, std::string_view registro,
                                               const FuenteBytes& fuente, const FuncionSha256& sha256);

// The same on the files: the file of heads at `cabezas` and the trail at
// `registro` (both UTF-8). A file of heads missing or unreadable, or a trail
// that cannot be read (its own verdict says so), gives nothing; a missing
// trail of which a head is held, the verdict.
std::optional<VeredictoAuditoria> RevisaCabezaEnArchivos(const std::string& cabezas, const std::string& registro,
                                                         const FuncionSha256& sha256);

// Whichever verdict comes first: `veredicto` when it already fails, else the
// head's when it fails, else `veredicto`.
VeredictoAuditoria ConCabeza(VeredictoAuditoria veredicto, std::optional<VeredictoAuditoria> cabeza);
