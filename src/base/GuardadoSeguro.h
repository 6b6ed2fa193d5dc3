#pragma once
// A file saved so that a crash or a power cut at any instant leaves its old or
// its new content whole, never a mix, and that reports success only once the
// new bytes are on the disk.
//
// Where a new file renamed over the old one keeps what the old one has (its
// owner, group and other names), the bytes go to a new file beside it, which
// is synced, renamed over it, and the folder synced. Otherwise the file is
// written in place: its old bytes go first to a synced backup "NAME.respaldo"
// beside it, then the new bytes over the file, synced, and the backup goes. A
// backup found later is what an interrupted save left: the old content whole.
//
// A folder that takes new files but lets none be removed or renamed (an
// append-only folder) would keep every new file made there for good: its
// files are written in place, their backup kept in the folder the caller
// names (the user's own data), or in memory only when none is named; a file
// new to it is made with its name. Where the system does not tell such a
// folder, a refused rename whose new file cannot be removed either leads to
// the same. A refusal there names the file and the folder.
// Through a symbolic link the link's target is written; the link stays.
#include "base/Resultado.h"
#include "base/SistemaArchivos.h"

#include <filesystem>
#include <string>
#include <string_view>

struct ResultadoGuardado {
    bool bien = true;
    std::string error;                    // the system's text for the failed step
    CausaFallo causa = CausaFallo::Otra;  // a full folder, or one that takes no new file
    std::filesystem::path carpeta;        // the folder of the file written

    // The error, saying so when the folder is full or takes no new file.
    std::string Mensaje() const;
};

inline constexpr const char* kExtensionRespaldo = ".respaldo";

// The backup that a save in place of `ruta` keeps while it writes: beside the
// file written (a link's target), named after it with ".respaldo"; in a
// folder that lets nothing be removed, in `carpetaRespaldos` when one is named.
std::filesystem::path RutaRespaldo(SistemaArchivos& sistema, const std::filesystem::path& ruta,
                                   const std::filesystem::path& carpetaRespaldos = {});

// Makes `ruta` hold `bytes`. On failure the old file is as it was (or, when
// even putting it back failed, its old content is in the backup, which the
// error names).
// `carpetaRespaldos` is where a backup goes when none can be kept beside the
// file (a folder that lets nothing be removed).
ResultadoGuardado GuardaArchivo(SistemaArchivos& sistema, const std::filesystem::path& ruta,
                                std::string_view bytes, const std::filesystem::path& carpetaRespaldos = {});

// Puts `borrador`, a file already written (made by CreaJunto beside `ruta`'s
// target), in `ruta`'s place the same way. The draft is gone afterwards,
// whatever the outcome.
ResultadoGuardado InstalaBorrador(SistemaArchivos& sistema, const std::filesystem::path& borrador,
                                  const std::filesystem::path& ruta);

// GuardaArchivo on the platform's files; on failure the system's text.
Resultado<> EscribeArchivoEntero(const std::filesystem::path& ruta, std::string_view bytes);
