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

// The study before anything was typed: what a creation compares with.
Estudio EstudioVacio();

// One change as a line a person reads, from the value before to the value
// after; a cell with the titles of its condition and replicate in `estudio`,
// as the trail's viewer shows it: "Dato[4,6] (40 °C 6M, Muestra 6): 100.2 →
// 100.9". An empty value reads "(vacío)".
std::string TextoCambio(const CambioCampo& cambio, const Estudio& estudio);

// The changes as such lines, at most `maximo` of them and then one that says
// how many more there are.
std::vector<std::string> LineasCambios(const std::vector<CambioCampo>& cambios, const Estudio& estudio,
                                       std::size_t maximo);
