#pragma once
// The ".w06" study file: one value per line, Windows-1252, every line ending
// in CR LF.
#include "capture/Estudio.h"

#include <string>
#include <string_view>

inline constexpr int kMaxCondicionesArchivo = kCuentaMaxima;
inline constexpr int kMaxReplicasArchivo = 20;

// Reads a study from the bytes of a file. Lines end at CR (a LF right after it
// is skipped); a 1A byte ends the file; lines beyond the end read empty.
// Throws ErrorConversion when a count line is not an integer and ErrorArchivo
// when the counts give more than 10 conditions or more than 20 replicates.
// The study's NombreArchivo is left "Nuevo"; the caller sets it.
Estudio LeeArchivoEstudio(std::string_view bytes);

// The bytes of the study's file. Throws ErrorConversion when a count is not an
// integer and ErrorArchivo when a value holds a character that the file cannot
// keep (outside Windows-1252, a line break or the end-of-file mark).
std::string EscribeArchivoEstudio(const Estudio& estudio);
