#pragma once
// The recovery copy of a study with unsaved changes: everything the study
// window holds (every field, title and cell, complete or not, and the name of
// its file), kept by the program while the user types so that a crash, a
// power cut or a killed process loses nothing. Text in JSON, UTF-8.
#include "base/HuellaArchivo.h"
#include "capture/Estudio.h"

#include <optional>
#include <string>
#include <string_view>

// The ending of a recovery copy's file name.
inline constexpr const char* kExtensionRecuperacion = ".recuperacion";

struct CopiaRecuperacion {
    Estudio estudio;                     // NombreArchivo: "Nuevo" or the path of its file
    std::string guardada;                 // date and time of the copy, as shown to the user
    std::optional<HuellaArchivo> huella;  // the study's file as last read or written, if any
};

// The text of a copy.
std::string EscribeCopiaRecuperacion(const CopiaRecuperacion& copia);

// The copy in a text; nothing when the text is damaged (not the JSON of a
// copy, a field missing or of the wrong kind, cells that do not fill the
// matrix). The study read is marked modified.
std::optional<CopiaRecuperacion> LeeCopiaRecuperacion(std::string_view texto);

// The question that offers a copy back at start-up: the copy's date and the
// study's file, or for a study never saved its method when it has one.
std::string PreguntaRecuperar(const CopiaRecuperacion& copia);
