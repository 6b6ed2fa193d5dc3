#pragma once
// The questions Abrir... asks about what an interrupted save left beside a
// study, before the study opens.
#include <string>

// The question that offers the backup `respaldo` of an interrupted save of `ruta`.
std::string PreguntaRespaldo(const std::string& ruta, const std::string& respaldo);

// The question that offers `resto`, the newer study that an interrupted save
// of `ruta` left beside it.
std::string PreguntaResto(const std::string& ruta, const std::string& resto);
