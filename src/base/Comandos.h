#pragma once
// The main window's menus, items and speed buttons as data: names, captions,
// shortcuts, help numbers and hints.
#include "base/EstadoComandos.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr const char* kTituloAplicacion = "Estabilidad Análitica para Muestras Independientes";
inline constexpr const char* kTextoPaneld = "F1 <Ayuda>";
inline constexpr const char* kTextoModificado = "Modificado";
inline constexpr const char* kArchivoAyuda = "AYUDA6.HLP";

// Widths of the status panels, in pixels.
inline constexpr int kAnchoStatusLine = 368;
inline constexpr int kAnchoEstado = 116;

struct DatosMenu {
    const char* nombre;  // FileMenu, mnucalculos, WindowMenu, HelpMenu
    const char* titulo;  // caption with the access-key marker
    int ayuda;
    const char* pista;
};

struct DatosElemento {
    const char* menu;    // the menu that holds it
    const char* nombre;  // the item's name; "-" for a separator
    const char* titulo;
    const char* atajo;  // in the toolkit's portable text form ("Ctrl+N"), or ""
    int ayuda;          // help number, 0 for none
    const char* pista;  // "" for none
    bool visible;
    const char* submenu;  // for an item inside a submenu: the submenu item's name, else ""
};

struct DatosBoton {
    const char* nombre;    // spdnuevo ...
    const char* elemento;  // the menu item whose command it runs
    const char* pista;
    int lado;         // pixels (square)
    bool grupoNuevo;  // a gap before it
};

// The effect of each event on a command, in the order of EventoComandos.
using FilaEstados = std::array<Efecto, kNumeroEventos>;

// A command: its name (as code and tests speak of it), the menu or popup item
// that runs it, what each event does to its state, and the caption, shortcut,
// help number and hint of its item (empty for a menu or the grid's popup
// item, which are made elsewhere).
struct DatosComando {
    Comando comando;
    const char* nombre;
    const char* elemento;
    FilaEstados estados;
    const char* titulo = "";
    const char* atajo = "";
    int ayuda = 0;
    const char* pista = "";
};

// Every command, one row each, in the order of Comando (checked when built).
std::span<const DatosComando> TablaComandos();
const DatosComando& DatosDe(Comando comando);

std::span<const DatosMenu> MenusPrincipales();
std::span<const DatosElemento> ElementosMenu();
std::span<const DatosBoton> BotonesRapidos();

// The command-state row of a menu item, when the table has one.
std::optional<Comando> ComandoDeElemento(std::string_view nombre);

// A hint "short|long": the short part (tooltip) and the long part (status
// line). A hint without a bar is both.
std::string PistaCorta(std::string_view pista);
std::string PistaLarga(std::string_view pista);

// The popup item of the study grid.
inline constexpr const char* kTituloTDunnett = "&t de Dunnett";
inline constexpr const char* kPistaTDunnett = "Cálculos|Presenta lista de promedios y t de Dunnett";
