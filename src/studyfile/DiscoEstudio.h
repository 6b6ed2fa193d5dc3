#pragma once
// Study files on disk: the whole file is read before anything is built from
// it, and a failed save leaves the old file as it was.
#include "capture/Estudio.h"

#include <QString>

#include <filesystem>

// Reads the file at `ruta` and the study it holds, with NombreArchivo set to
// the file's full path. Throws ErrorArchivo with the system's text when the
// file cannot be read, and what LeeArchivoEstudio throws for its content.
// `bytes`, when given, gets the file's bytes as read.
Estudio LeeEstudioDeDisco(const QString& ruta, QByteArray* bytes = nullptr);

// Writes the study to `ruta` by the safe save (GuardadoSeguro.h): the new
// bytes are on the disk when it returns, and a crash at any instant leaves the
// old or the new study, never a mix. Throws ErrorArchivo with the system's
// text (the old file, if any, is then left as it was), and what
// EscribeArchivoEstudio throws for the study (nothing is written then).
void GuardaEstudioEnDisco(const Estudio& estudio, const QString& ruta);

// The same for bytes already made (a file's earlier content put back).
void GuardaBytesEnDisco(const std::string& bytes, const QString& ruta);

// Where the backup of the study at `ruta` is kept while it is saved in place,
// when its own folder lets nothing be removed (GuardadoSeguro.h): the
// "respaldos" folder in the user's data, made when needed. Empty for any
// other folder (the backup goes beside the study).
std::filesystem::path CarpetaRespaldos(const QString& ruta);

// The SHA-256 of the bytes the study's file would have if it were saved now;
// empty when the study cannot be written as it is.
std::string Sha256DelEstudio(const Estudio& estudio);
