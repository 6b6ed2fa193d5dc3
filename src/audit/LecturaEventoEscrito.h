#pragma once
// The quick reading of an event line in the one form JsonEvento writes it
// (the keys in its order, no spaces, strings without \u escapes). A trail of
// 100 000 events is read at every opening; this reading takes each line
// straight into the event, without the general JSON reader. Any other form,
// and anything doubtful in this one, is left to the general reading
// (LeeEvento), which decides.
#include "audit/EventoAuditoria.h"

#include <optional>
#include <string_view>

// The event of `linea` when it is written exactly as JsonEvento writes an
// event; nothing otherwise (then it may still be an event in another form,
// or not be one).
std::optional<EventoAuditoria> LeeEventoEscrito(std::string_view linea);
