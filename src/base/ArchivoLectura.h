#pragma once
// A plain file opened for reading, a block at a time, for a record that must
// be read whatever its size (an audit trail). Only a plain file is opened:
// a symbolic link, a folder, a FIFO, a device or another special file where
// the file should be is refused at once, never waited on. One form for
// Windows and one for POSIX systems (ArchivosPlataformaWindows.cpp,
// ArchivosPlataformaPosix.cpp).
#include "base/Resultado.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class ArchivoLectura {
public:
    // The file at `ruta` opened; the refusal (ArchivosPlataforma.h,
    // RechazoNoRegular) or the system's text when it cannot be.
    static Resultado<std::unique_ptr<ArchivoLectura>> Abre(const std::filesystem::path& ruta);

    ~ArchivoLectura();
    ArchivoLectura(const ArchivoLectura&) = delete;
    ArchivoLectura& operator=(const ArchivoLectura&) = delete;

    // Up to `capacidad` next bytes into `destino`: how many, 0 at the end or
    // when the system could not read (Error() then says why).
    std::size_t Lee(char* destino, std::size_t capacidad);

    // The system's text for a read that failed; empty when none did.
    const std::string& Error() const { return fallo_; }

private:
    explicit ArchivoLectura(std::intptr_t manejador) : manejador_(manejador) {}

    std::intptr_t manejador_;
    std::string fallo_;
};
