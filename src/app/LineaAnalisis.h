#pragma once
// estabilidad --analisis: the extended analysis of many study files as JSON
// Lines, one object per file in the order given.
#include "audit/CadenaAuditoria.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct AnalisisAmpliado;
struct EstudioDeLinea;

// What ties a line to the bytes it was computed from and to the run.
struct OrigenAnalisis {
    std::string ruta;                   // as given
    std::string rutaAbsoluta;           // the same, absolute (UTF-8)
    std::optional<std::string> sha256;  // of the file's bytes, as the audit trail records it
    std::string horaEjecucion;          // when the run began, local time with its offset
};

// The run's settings, the same for every file.
struct CorridaAnalisis {
    std::optional<double> margen;
    char separador = '.';
    std::string horaEjecucion;
    FuncionSha256 sha256;  // the hash of a study's bytes
};

// The object of one analysed file, without the line break.
std::string JsonAnalisis(const OrigenAnalisis& origen, const AnalisisAmpliado& analisis,
                         std::optional<double> margen);
// The object of a file that could not be analysed, with what could be read of it.
std::string JsonErrorAnalisis(const OrigenAnalisis& origen, const EstudioDeLinea& leido,
                              std::optional<double> margen, const std::string& mensaje);

// Reads, checks and analyses one file and writes its line to `salida`; returns
// that file's exit status (as --informe's).
int AnalizaArchivo(const std::string& ruta, const CorridaAnalisis& corrida, std::ostream& salida);

// All the files; the exit status is the worst of theirs. A failure to write
// the output is reported on `errores` and gives kSalidaError.
int EjecutaAnalisis(const std::vector<std::string>& rutas, const CorridaAnalisis& corrida, std::ostream& salida,
                    std::ostream& errores);
