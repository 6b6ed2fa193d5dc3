#pragma once
// Study files on disk: the whole file is read before anything is built from
// it, and a failed save leaves the old file as it was.
#include "capture/Estudio.h"

#include <QString>

// Reads the file at `ruta` and the study it holds, with NombreArchivo set to
// the file's full path. Throws ErrorArchivo with the system's text when the
// file cannot be read, and what LeeArchivoEstudio throws for its content.
Estudio LeeEstudioDeDisco(const QString& ruta);

// Writes the study to `ruta` through a temporary file in the same folder that
// replaces the old file only when it is complete; over the old file itself,
// keeping its old bytes to write back on failure, when a replacement would
// change its owner or group or cut its other links, or the folder takes no new
// file. Throws ErrorArchivo with the system's text (the old file, if any, is
// then left as it was), and what EscribeArchivoEstudio throws for the study
// (nothing is written then).
void GuardaEstudioEnDisco(const Estudio& estudio, const QString& ruta);

// Shows the wait cursor while it lives.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
