#pragma once
// The names a person reads beside a cell's coordinates: "Dato[1,3]" is shown
// as "Dato[1,3] (CondTiemp1, Muestra 3)", with the titles of its column and
// row. Only what is shown changes: the trail keeps the coordinates alone.
#include "audit/EventoAuditoria.h"
#include "capture/Estudio.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Titles by the name of their field in the trail: "TituloColumna[c]" and
// "TituloMuestra[r]".
using TitulosCampos = std::map<std::string, std::string, std::less<>>;

// The titles of `estudio`, every column and row it has.
TitulosCampos TitulosDe(const Estudio& estudio);

// A cell's field with the titles of its column and row in brackets (blanks
// around a title left out, an empty or unknown title left out); any other
// field as it is.
std::string CampoConNombres(const std::string& campo, const TitulosCampos& titulos);

// The changes with their cells named by `titulos`.
std::vector<CambioCampo> CambiosConNombres(std::vector<CambioCampo> cambios, const TitulosCampos& titulos);

// The events of a trail with their cells named by the titles each save left:
// the titles recorded as changed by the trail up to that event, before their
// first recorded change the value they had then, and a title the trail never
// changed as `estudio` has it.
std::vector<EventoAuditoria> EventosConNombres(std::vector<EventoAuditoria> eventos, const Estudio& estudio);
