#pragma once
// The study as its trail last recorded it, rebuilt from the trail alone: the
// values of a creation (every field, from nothing) and every recorded change
// after it. A file on disk that differs from it was changed without the
// program, and those differences are what a save must put on record.
#include "audit/EventoAuditoria.h"
#include "capture/Estudio.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The value of every field, title and cell that is not empty, by its name in
// the trail ("Metodo", "Dato[0,1]").
using ValoresEstudio = std::map<std::string, std::string>;

// The values of the last recorded version; nothing when the trail does not
// hold a whole version to start from (a trail begun by "guardado como" or by
// "abierto sin registro previo" records changes only).
std::optional<ValoresEstudio> VersionRegistrada(const std::vector<EventoAuditoria>& eventos);

// What differs from the recorded `registrada` to the study `enDisco`, as
// changes (recorded value → value found), in the order the trail lists
// changes.
std::vector<CambioCampo> CambiosNoRegistrados(const ValoresEstudio& registrada, const Estudio& enDisco);
