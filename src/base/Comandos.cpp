#include "base/Comandos.h"

#include <array>

namespace {
constexpr std::array<DatosMenu, 4> kMenus = {{
    {"FileMenu", "&Archivo", 1, "Crea,abre,guarda e imrpime un archivo"},
    {"mnucalculos", "&Cálculos", 10, "Cálculos de Precisión del sistema"},
    {"WindowMenu", "&Ventana", 20, "Arregla las ventanas presentes"},
    {"HelpMenu", "A&yuda", 30, "Ayuda del módulo NOXB"},
}};

constexpr Efecto S = Efecto::Activa;
constexpr Efecto N = Efecto::Desactiva;
constexpr Efecto I = Efecto::Igual;

// What each event does, in the columns Inicio, Nuevo, Abrir, RejillaEntrada,
// UltimaCelda, CierraEstudio, CierraUltimaHija, CerrarEstudio, Modificado,
// Guardado. The print items go together, and so do the window items.
constexpr FilaEstados kImpresion = {N, I, S, I, S, N, N, N, I, I};
constexpr FilaEstados kVentana = {N, I, S, I, I, I, N, N, I, I};
constexpr FilaEstados kSiempre = {S, I, I, I, I, I, I, I, I, I};

// One row per command, in the order of Comando: its name, the item that runs
// it, its states, and its item's caption, shortcut, help number and hint.
constexpr DatosComando kComandos[] = {
    {Comando::Nuevo, "Nuevo", "FileNewItem", {S, N, N, I, I, I, S, S, I, I},
     "&Nuevo", "Ctrl+N", 2, "Archivo|Crea un nuevo archivo"},
    {Comando::Abrir, "Abrir", "FileOpenItem", {N, N, N, I, I, I, S, N, I, I},
     "&Abrir...", "Ctrl+A", 3, "Archivo|Abre un archivo ya existente"},
    {Comando::Cerrar, "Cerrar", "mnuclose", {N, S, S, I, I, I, N, N, I, I},
     "C&errar", "", 4, "Archivo|Cierra la ventana activa"},
    {Comando::Guardar, "Guardar", "FileSaveItem", {N, N, N, S, S, N, N, N, I, I},
     "&Guardar", "Ctrl+G", 5, "Archivo|Guarda el archivo"},
    {Comando::GuardarComo, "GuardarComo", "FileSaveAsItem", {N, N, N, S, S, N, N, N, I, I},
     "Guardar &como...", "", 6, "Archivo|Guarda el archivo con un nuevo nombre y/o trayectoria"},
    {Comando::RegistroAuditoria, "RegistroAuditoria", "mnuauditoria", {N, S, S, I, I, N, N, N, I, I},
     "&Registro de auditoría...", "", 13,
     "Archivo|Muestra quién hizo qué al estudio, cuándo y por qué, y si el registro está íntegro"},
    {Comando::Firmar, "Firmar", "mnufirmar", {N, N, S, I, I, N, N, N, N, S},
     "&Firmar estudio...", "", 14,
     "Archivo|Firma el estudio guardado como elaborado, revisado o aprobado, con su contraseña del sistema"},
    {Comando::Imprimir, "Imprimir", "FilePrintItem", kImpresion,
     "&Imprimir...", "", 7, "Archivo|Imprime el archivo actual"},
    {Comando::Lasser, "Lasser", "PrintLasser", kImpresion, "Lasser"},
    {Comando::Deskjet, "Deskjet", "PrintDeskjet", kImpresion, "Deskjet"},
    {Comando::OpcionesImpresion, "OpcionesImpresion", "mnuoprt", kImpresion, "&Opciones de impresión..."},
    {Comando::Calculos, "Calculos", "mnucalculos", {N, I, I, S, S, I, I, I, I, I}},
    {Comando::IntervaloConfianza, "IntervaloConfianza", "mnudunet", {N, I, S, I, S, N, N, N, I, I},
     "&Intervalo de Confianza", "", 11, "Cálculos|Presenta lista de promedios y t de Dunnett"},
    {Comando::AnalisisAmpliado, "AnalisisAmpliado", "mnuanalisis", {N, I, S, I, S, N, N, N, I, I},
     "&Análisis ampliado...", "", 12, "Cálculos|Presenta t exacta, p ajustados, equivalencia y supuestos"},
    {Comando::Informe, "Informe", "mnuinforme", {N, I, S, I, S, N, N, N, I, I},
     "&Informe", "", 19, "Cálculos|Presenta datos y resultados"},
    {Comando::TDunnett, "TDunnett", "pmnudunet", {N, N, S, I, S, I, I, I, I, I}},
    {Comando::Mosaico, "Mosaico", "WindowTileItem", kVentana,
     "&Mosaico", "", 20, "Ventana|Arregla las ventanas en mosaico"},
    {Comando::Cascada, "Cascada", "WindowCascadeItem", kVentana,
     "&Cascada", "", 20, "Ventana|Arregla las ventanas en cascada"},
    {Comando::Calificacion, "Calificacion", "mnucalificacion", kSiempre,
     "Ca&lificación de la instalación...", "", 34,
     "Ayuda|Comprueba los archivos instalados y los cálculos con casos de respuesta conocida"},
    {Comando::Salir, "Salir", "FileExitItem", kSiempre, "&Salir", "", 8, "Salir del módulo NOXB"},
};
static_assert(EnOrdenDeComando(kComandos), "one row per command, in the order of Comando");

// A menu item that runs a command, as its row describes it; `submenu` names
// the submenu item it goes into.
constexpr DatosElemento ElementoDe(const char* menu, Comando comando, const char* submenu = "") {
    const DatosComando& d = kComandos[static_cast<std::size_t>(comando)];
    return {menu, d.elemento, d.titulo, d.atajo, d.ayuda, d.pista, true, submenu};
}
constexpr DatosElemento Separador(const char* menu) { return {menu, "-", "", "", 0, "", true, ""}; }

// The menus' items in their order: the commands' items, the separators, and
// the help items, which are always available and no commands of the table.
constexpr std::array<DatosElemento, 27> kElementos = {{
    ElementoDe("FileMenu", Comando::Nuevo),
    ElementoDe("FileMenu", Comando::Abrir),
    ElementoDe("FileMenu", Comando::Cerrar),
    Separador("FileMenu"),
    ElementoDe("FileMenu", Comando::Guardar),
    ElementoDe("FileMenu", Comando::GuardarComo),
    ElementoDe("FileMenu", Comando::RegistroAuditoria),
    ElementoDe("FileMenu", Comando::Firmar),
    Separador("FileMenu"),
    ElementoDe("FileMenu", Comando::Imprimir),
    ElementoDe("FileMenu", Comando::Lasser, "FilePrintItem"),
    ElementoDe("FileMenu", Comando::Deskjet, "FilePrintItem"),
    ElementoDe("FileMenu", Comando::OpcionesImpresion, "FilePrintItem"),
    Separador("FileMenu"),
    ElementoDe("FileMenu", Comando::Salir),
    ElementoDe("mnucalculos", Comando::IntervaloConfianza),
    ElementoDe("mnucalculos", Comando::AnalisisAmpliado),
    ElementoDe("mnucalculos", Comando::Informe),
    ElementoDe("WindowMenu", Comando::Mosaico),
    ElementoDe("WindowMenu", Comando::Cascada),
    {"HelpMenu", "HelpContentsItem", "&Contenido", "F1", 31, "Ayuda|Presenta el contenido de la ayuda", true,
     ""},
    {"HelpMenu", "HelpSearchItem", "&Buscar ayuda sobre...", "Ctrl+F1", 32, "Ayuda|Busca ayuda sobre", true,
     ""},
    {"HelpMenu", "HelpHowToUseItem", "Como &usar  la ayuda", "", 0, "Ayuda|Como usar la ayuda", false, ""},
    Separador("HelpMenu"),
    ElementoDe("HelpMenu", Comando::Calificacion),
    Separador("HelpMenu"),
    {"HelpMenu", "HelpAboutItem", "&Acerca...", "", 33, "Ayuda|Presenta información del programa", true, ""},
}};

constexpr std::array<DatosBoton, 10> kBotones = {{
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
}};

}  // namespace

std::span<const DatosMenu> MenusPrincipales() { return kMenus; }
std::span<const DatosElemento> ElementosMenu() { return kElementos; }
std::span<const DatosBoton> BotonesRapidos() { return kBotones; }

std::span<const DatosComando> TablaComandos() { return kComandos; }

const DatosComando& DatosDe(Comando comando) { return kComandos[static_cast<std::size_t>(comando)]; }

std::optional<Comando> ComandoDeElemento(std::string_view nombre) {
    for (const DatosComando& datos : kComandos)
        if (nombre == datos.elemento) return datos.comando;
    return std::nullopt;
}

std::string PistaCorta(std::string_view pista) {
    const auto barra = pista.find('|');
    return std::string(barra == std::string_view::npos ? pista : pista.substr(0, barra));
}

std::string PistaLarga(std::string_view pista) {
    const auto barra = pista.find('|');
    return std::string(barra == std::string_view::npos ? pista : pista.substr(barra + 1));
}
