#pragma once
// Reading a trail file from the disk: only a plain file is read, so that a
// FIFO, a device, a folder or a symbolic link where the trail should be is
// refused at once (never waited on) with a message that names it.
#include "audit/CadenaAuditoria.h"
#include "base/Resultado.h"

#include <filesystem>
#include <optional>

// The trail at `registro` read and checked; nothing when no file is there;
// why it cannot be read (in Spanish, naming the file) when it is not a plain
// file or the system refuses it.
Resultado<std::optional<LecturaRegistro>> LeeArchivoRegistro(const std::filesystem::path& registro,
                                                             const FuncionSha256& sha256, bool guardaEventos);
Resultado<std::optional<LecturaRegistro>> LeeArchivoRegistro(const std::filesystem::path& registro,
                                                             const FuncionSha256& sha256,
                                                             const FiltroEventos& guarda);
