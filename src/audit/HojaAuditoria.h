#pragma once
// The audit trail on paper: a title, the study, the verification, then every
// event (its heading line, then its details and reason wrapped to the page),
// on as many pages as it needs, each with its number at the foot.
#include "audit/EscritorHoja.h"
#include "audit/EventoAuditoria.h"

#include <functional>
#include <string>
#include <vector>

class Lienzo;

inline constexpr const char* kTituloHojaAuditoria = "Registro de auditoría";

// Draws on `lienzo` (its job already open) pages of `altoPagina` pixels;
// `nuevaPagina` is called between two pages; `impresion` adds the lab's name,
// the print date and the total of pages. Returns the number of pages.
int ImprimeHojaAuditoria(Lienzo& lienzo, const std::string& estudio, const std::string& verificacion,
                         const std::vector<EventoAuditoria>& eventos, int altoPagina,
                         const std::function<void()>& nuevaPagina, const ImpresionHoja& impresion = {});
