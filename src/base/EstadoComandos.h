#pragma once
// Which commands of the main window (and the study grid's popup item) are
// available: the commands, the events that change their states and the
// states. What each event does to a command is in that command's row of the
// main window's command table (app/TablaComandos.h).
#include "base/Comando.h"
#include "base/EventoComandos.h"

#include <array>
#include <cstddef>

enum class Efecto { Activa, Desactiva, Igual };

// The effect of each event on a command, in the order of EventoComandos.
using FilaEstados = std::array<Efecto, kNumeroEventos>;

// One flag per command: true when available.
using EstadoComandos = std::array<bool, kNumeroComandos>;

inline bool Disponible(const EstadoComandos& estado, Comando comando) {
    return estado[static_cast<std::size_t>(comando)];
}

// The menu "&Ventana" follows its items: available while one of them is.
bool VentanaDisponible(const EstadoComandos& estado);
