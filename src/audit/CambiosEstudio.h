#pragma once
// What changed in a study between two saves: every field, title and cell whose
// text differs, with the text before and after.
#include "audit/EventoAuditoria.h"
#include "capture/Estudio.h"

#include <vector>

// The changes from `antes` to `despues`, in the order of the study file:
// Metodo, Analista, Fecha, Condiciones, Replicas, TituloColumna[c],
// TituloMuestra[r], then Dato[c,r] column by column (c = 0 is the initial
// column, r counts from 1). A title or cell that exists in only one of them
// reads as empty in the other.
std::vector<CambioCampo> CambiosEntre(const Estudio& antes, const Estudio& despues);
