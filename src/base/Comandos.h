#pragma once
// The main window's texts, its menus and speed buttons as data, and the parts
// of a hint. The commands and the menus' items, with what each runs, are the
// main window's command table (app/TablaComandos.h).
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

// A speed button; its picture is its item's (app/TablaComandos.h).
struct DatosBoton {
    const char* nombre;    // spdnuevo ...
    const char* elemento;  // the menu item whose command it runs
    const char* pista;
    int lado;         // pixels (square)
    bool grupoNuevo;  // a gap before it
};

std::span<const DatosMenu> MenusPrincipales();
std::span<const DatosBoton> BotonesRapidos();

// A hint "short|long": the short part (tooltip) and the long part (status
// line). A hint without a bar is both.
std::string PistaCorta(std::string_view pista);
std::string PistaLarga(std::string_view pista);

// The popup item of the study grid.
inline constexpr const char* kTituloTDunnett = "&t de Dunnett";
inline constexpr const char* kPistaTDunnett = "Cálculos|Presenta lista de promedios y t de Dunnett";
