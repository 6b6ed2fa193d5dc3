#pragma once
// One event of a study's audit trail: who did what to the study, when, where
// and why, as one line of the trail file (a JSON object).
#include "base/AccionesAuditoria.h"
#include "base/Resultado.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether the action records the bytes of the study as they are on disk from
// then on (the reference that a later opening compares with).
bool AccionFijaEstudio(std::string_view accion);

// A field, title or cell of the study that changed between two saves.
struct CambioCampo {
    std::string campo;
    std::string anterior;
    std::string nuevo;
    bool operator==(const CambioCampo&) const = default;
};

using Detalles = std::vector<std::pair<std::string, std::string>>;

struct EventoAuditoria {
    std::int64_t secuencia = 0;   // 1 for the first line of the file
    std::string utc;              // 2026-03-04T10:11:12.345Z
    std::string local;            // 2026-03-04T11:11:12.345+01:00
    std::string usuario;          // login
    std::string nombreUsuario;    // full name, where the system keeps one
    std::string equipo;           // computer name
    std::string version;          // the program's version
    std::string programaSha256;   // the running executable
    std::string accion;
    Detalles detalles;            // name and value, in order
    std::vector<CambioCampo> cambios;
    std::string motivo;           // the reason given for a change
    std::string estudioSha256;    // the study's bytes, for the actions that fix them
    std::string anteriorSha256;   // SHA-256 of the previous line's bytes
    bool operator==(const EventoAuditoria&) const = default;
};

// The event as one JSON object on one line, without its line end.
std::string JsonEvento(const EventoAuditoria& evento);

// The event of one line, or why the line is not a JSON object with the fields
// of an event. (The program's own lines are read by LeeEventoEscrito; any
// other form by LeeEventoJson.)
Resultado<EventoAuditoria> LeeEvento(std::string_view linea);

// The same through the general JSON reader alone, whatever the line's form.
Resultado<EventoAuditoria> LeeEventoJson(std::string_view linea);

// The value of a detail, or empty.
std::string Detalle(const EventoAuditoria& evento, std::string_view nombre);
