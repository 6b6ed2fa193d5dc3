#pragma once
// The qualification run by the program itself: the installation check of the
// folder the program runs from (SHA-256 by QCryptographicHash), the known-answer
// cases, and the facts of the computer it runs on. Shared by
// `estabilidad --calificacion` and the window "Calificación de la instalación".
#include "base/Resultado.h"
#include "qualification/InformeCalificacion.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QPrinter;

// The operating system, Qt version, computer, user, version and revision.
DatosEquipo DatosDelEquipo();

// What the program was built with, the C and C++ libraries it runs with and
// the shared libraries it loaded from outside its folder.
EntornoPrograma EntornoDelPrograma();

// The folder of the running program (needs the application object).
std::filesystem::path CarpetaDelPrograma();

// Why the program's own audit trail does not verify; empty when it does or
// there is none yet.
std::string FallaRegistroDelPrograma();

// Runs the whole qualification. `avance(hechos, total)` is called after each step.
Calificacion EjecutaCalificacion(const std::function<void(int, int)>& avance = {});

// Prints the report's page on `impresora`; throws ErrorEstabilidad when the printer fails.
void ImprimeCalificacion(QPrinter& impresora, const Calificacion& calificacion);

// Writes the report's page as a PDF file, whole or not at all: drawn into a
// draft that is checked before it replaces `destino`. The reason when it fails.
Resultado<> EscribePdfCalificacion(const Calificacion& calificacion, const std::filesystem::path& destino);
