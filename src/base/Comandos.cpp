/*
 * Keeps the main window's menus and speed buttons as constant tables and splits hints at their
 * bar. The accessors return spans over static arrays, so callers get the rows in the order written
 * here, without a copy, and may hold them for the whole run.
 */
#include "base/Comandos.h"

#include "base/TemasAyuda.h"

namespace {
constexpr DatosMenu kMenus[] = {
    {"FileMenu", "&Archivo", kAyudaMenuArchivo, "Crea,abre,guarda e imrpime un archivo"},
    {"mnucalculos", "&Cálculos", kAyudaMenuCalculos, "Cálculos de Precisión del sistema"},
    {"WindowMenu", "&Ventana", kAyudaMenuVentana, "Arregla las ventanas presentes"},
    {"HelpMenu", "A&yuda", kAyudaMenuAyuda, "Ayuda del módulo NOXB"},
};

constexpr DatosBoton kBotones[] = {
    {"spdnuevo", "FileNewItem", "Nuevo|Crea un nuevo archivo", 25, false},
    {"spdabrir", "FileOpenItem", "Abrir|Abre un archivo ya existente", 25, false},
    {"spdguardar", "FileSaveItem", "Guardar|Guarda el archivo", 25, false},
    {"spdprint", "PrintLasser", "Imprimir en Lasser", 23, true},
    {"spdprint1", "PrintDeskjet", "Imprimir en Deskjet", 23, false},
    {"spdclose", "mnuclose", "Cerrar|Cierra la ventana activa", 25, true},
    {"spdexit", "FileExitItem", "Salir|Salir de \"Estabilidad Analítica para Muestras Independientes\"", 25,
     false},
    {"spdmosaico", "WindowTileItem", "Mosaico|Arregla las ventanas en mosaico", 25, true},
    {"spdcascada", "WindowCascadeItem", "Cascada|Arregla las ventanas en cascada", 25, false},
    {"spdcontenido", "HelpContentsItem", "Contenido|Presenta el contenido de la ayuda", 25, true},
};
}  // namespace

std::span<const DatosMenu> MenusPrincipales() { return kMenus; }
std::span<const DatosBoton> BotonesRapidos() { return kBotones; }

// "Nuevo|Crea un nuevo archivo" gives "Nuevo" here and "Crea un nuevo archivo" in PistaLarga.
std::string PistaCorta(std::string_view pista) {
    const auto barra = pista.find('|');
    return std::string(barra == std::string_view::npos ? pista : pista.substr(0, barra));
}

// Only the first bar divides the hint; a later one stays in the long part. A bar at the very end
// gives an empty text.
std::string PistaLarga(std::string_view pista) {
    const auto barra = pista.find('|');
    return std::string(barra == std::string_view::npos ? pista : pista.substr(barra + 1));
}
