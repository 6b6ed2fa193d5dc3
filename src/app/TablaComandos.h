#pragma once
// The main window's command table: one row per command with all there is to
// it (its name, the item that runs it, what each event does to its state,
// the item's caption, shortcut, help number and hint, what it runs and the
// picture of its speed button), and the menus' items in their order, built
// from those rows.
#include "base/EstadoComandos.h"

#include <optional>
#include <span>
#include <string_view>

class QIcon;
class QStyle;
class VentanaPrincipal;

// What an item runs: a plain function over the main window (most are the
// subsystems' commands, over its interface Principal).
using Manejador = void (*)(VentanaPrincipal& principal);

// The picture of a speed button, `lado` pixels square, in the style `estilo`.
using Dibujo = QIcon (*)(const QStyle& estilo, int lado);

// A command. A menu, a submenu and the study grid's popup item run nothing
// here and have no caption of their own (they are made elsewhere).
struct DatosComando {
    Comando comando;
    const char* nombre;    // as code and tests speak of it
    const char* elemento;  // the menu or popup item that runs it
    FilaEstados estados;
    const char* titulo = "";
    const char* atajo = "";  // in the toolkit's portable text form ("Ctrl+N"), or ""
    int ayuda = 0;           // help number (TemasAyuda.h), 0 for none
    const char* pista = "";  // "short|long", "" for none
    Manejador ejecuta = nullptr;
    Dibujo dibujo = nullptr;  // nullptr: no speed button runs it
};

// A menu item: a command's, a separator, or a help item (always available,
// no command of the state table).
struct DatosElemento {
    const char* menu;    // the menu that holds it
    const char* nombre;  // the item's name; "-" for a separator
    const char* titulo;
    const char* atajo;
    int ayuda;
    const char* pista;
    bool visible;
    const char* submenu;  // for an item inside a submenu: the submenu item's name, else ""
    Manejador ejecuta;
    Dibujo dibujo;
};

// Every command, one row each, in the order of Comando (checked when built).
std::span<const DatosComando> TablaComandos();
const DatosComando& DatosDe(Comando comando);

// The menus' items in their order.
std::span<const DatosElemento> ElementosMenu();

// The command-state row of a menu item, when the table has one.
std::optional<Comando> ComandoDeElemento(std::string_view nombre);

// The table's cell for a command and an event.
Efecto EfectoDe(Comando comando, EventoComandos evento);

// Applies one event to a state.
void AplicaEvento(EstadoComandos& estado, EventoComandos evento);

// The state of the main window as first shown (everything off, then Inicio).
EstadoComandos EstadoInicial();
