#pragma once
// What the program remembers of the file of the open study, as it last read
// or wrote it, to tell whether somebody else has changed it since.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HuellaArchivo {
    std::int64_t tamano = 0;      // bytes
    std::int64_t modificado = 0;  // last modification, milliseconds since 1970 (UTC)
    std::string sha256;           // of the whole content, in lowercase hexadecimal

    bool operator==(const HuellaArchivo&) const = default;
};

// Whether the file on disk is no longer the one remembered: deleted
// (`actual` is nothing) or holding other bytes. Only the content counts: a
// file written again with the same bytes has not changed. Nothing remembered
// (the study was never read from or written to that file): no change.
bool CambioEnDisco(const std::optional<HuellaArchivo>& recordada, const std::optional<HuellaArchivo>& actual);

// The question asked before Guardar writes over a file that changed.
std::string PreguntaCambioEnDisco(const std::string& ruta);

// What is in the file that changed on disk, as the question shows it.
enum class ArchivoEnDisco { Estudio, Borrado, Ilegible };

// What the question about a changed file shows below it: what replacing the
// file would change (`diferencias`, one line each, from the disk's value to
// the user's), and what each answer does.
std::string DetallesCambioEnDisco(ArchivoEnDisco enDisco, const std::vector<std::string>& diferencias);
