#pragma once
// estabilidad --analisis: the extended analysis of many study files as JSON
// Lines, one object per file in the order given.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct AnalisisAmpliado;

// The object of one analysed file, without the line break.
std::string JsonAnalisis(const std::string& ruta, const AnalisisAmpliado& analisis,
                         std::optional<double> margen);
// The object of a file that could not be analysed.
std::string JsonErrorAnalisis(const std::string& ruta, const std::string& mensaje);

// Reads, checks and analyses one file and writes its line to `salida`; returns
// that file's exit status (as --informe's).
int AnalizaArchivo(const std::string& ruta, std::optional<double> margen, char separador,
                   std::ostream& salida);

// All the files; the exit status is the worst of theirs. A failure to write
// the output is reported on `errores` and gives kSalidaError.
int EjecutaAnalisis(const std::vector<std::string>& rutas, std::optional<double> margen, char separador,
                    std::ostream& salida, std::ostream& errores);
