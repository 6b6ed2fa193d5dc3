#include "base/Comandos.h"

#include <array>
#include <cstring>
#include <iterator>

namespace {
constexpr std::array<DatosMenu, 4> kMenus = {{
    {"FileMenu", "&Archivo", 1, "Crea,abre,guarda e imrpime un archivo"},
    {"mnucalculos", "&Cálculos", 10, "Cálculos de Precisión del sistema"},
    {"WindowMenu", "&Ventana", 20, "Arregla las ventanas presentes"},
    {"HelpMenu", "A&yuda", 30, "Ayuda del módulo NOXB"},
}};

constexpr std::array<DatosElemento, 27> kElementos = {{
    {"FileMenu", "FileNewItem", "&Nuevo", "Ctrl+N", 2, "Archivo|Crea un nuevo archivo", true, ""},
    {"FileMenu", "FileOpenItem", "&Abrir...", "Ctrl+A", 3, "Archivo|Abre un archivo ya existente", true, ""},
    {"FileMenu", "mnuclose", "C&errar", "", 4, "Archivo|Cierra la ventana activa", true, ""},
    {"FileMenu", "-", "", "", 0, "", true, ""},
    {"FileMenu", "FileSaveItem", "&Guardar", "Ctrl+G", 5, "Archivo|Guarda el archivo", true, ""},
    {"FileMenu", "FileSaveAsItem", "Guardar &como...", "", 6,
     "Archivo|Guarda el archivo con un nuevo nombre y/o trayectoria", true, ""},
    {"FileMenu", "mnuauditoria", "&Registro de auditoría...", "", 13,
     "Archivo|Muestra quién hizo qué al estudio, cuándo y por qué, y si el registro está íntegro", true, ""},
    {"FileMenu", "mnufirmar", "&Firmar estudio...", "", 14,
     "Archivo|Firma el estudio guardado como elaborado, revisado o aprobado, con su contraseña del sistema", true,
     ""},
    {"FileMenu", "-", "", "", 0, "", true, ""},
    {"FileMenu", "FilePrintItem", "&Imprimir...", "", 7, "Archivo|Imprime el archivo actual", true, ""},
    {"FileMenu", "PrintLasser", "Lasser", "", 0, "", true, "FilePrintItem"},
    {"FileMenu", "PrintDeskjet", "Deskjet", "", 0, "", true, "FilePrintItem"},
    {"FileMenu", "mnuoprt", "&Opciones de impresión...", "", 0, "", true, "FilePrintItem"},
    {"FileMenu", "-", "", "", 0, "", true, ""},
    {"FileMenu", "FileExitItem", "&Salir", "", 8, "Salir del módulo NOXB", true, ""},
    {"mnucalculos", "mnudunet", "&Intervalo de Confianza", "", 11,
     "Cálculos|Presenta lista de promedios y t de Dunnett", true, ""},
    {"mnucalculos", "mnuanalisis", "&Análisis ampliado...", "", 12,
     "Cálculos|Presenta t exacta, p ajustados, equivalencia y supuestos", true, ""},
    {"mnucalculos", "mnuinforme", "&Informe", "", 19, "Cálculos|Presenta datos y resultados", true, ""},
    {"WindowMenu", "WindowTileItem", "&Mosaico", "", 20, "Ventana|Arregla las ventanas en mosaico", true, ""},
    {"WindowMenu", "WindowCascadeItem", "&Cascada", "", 20, "Ventana|Arregla las ventanas en cascada", true,
     ""},
    {"HelpMenu", "HelpContentsItem", "&Contenido", "F1", 31, "Ayuda|Presenta el contenido de la ayuda", true,
     ""},
    {"HelpMenu", "HelpSearchItem", "&Buscar ayuda sobre...", "Ctrl+F1", 32, "Ayuda|Busca ayuda sobre", true,
     ""},
    {"HelpMenu", "HelpHowToUseItem", "Como &usar  la ayuda", "", 0, "Ayuda|Como usar la ayuda", false, ""},
    {"HelpMenu", "-", "", "", 0, "", true, ""},
    {"HelpMenu", "mnucalificacion", "Ca&lificación de la instalación...", "", 34,
     "Ayuda|Comprueba los archivos instalados y los cálculos con casos de respuesta conocida", true, ""},
    {"HelpMenu", "-", "", "", 0, "", true, ""},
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

// One row per command, in the order of Comando: its name and the item that runs it.
constexpr DatosComando kComandos[] = {
    {Comando::Nuevo, "Nuevo", "FileNewItem"},
    {Comando::Abrir, "Abrir", "FileOpenItem"},
    {Comando::Cerrar, "Cerrar", "mnuclose"},
    {Comando::Guardar, "Guardar", "FileSaveItem"},
    {Comando::GuardarComo, "GuardarComo", "FileSaveAsItem"},
    {Comando::RegistroAuditoria, "RegistroAuditoria", "mnuauditoria"},
    {Comando::Firmar, "Firmar", "mnufirmar"},
    {Comando::Imprimir, "Imprimir", "FilePrintItem"},
    {Comando::Lasser, "Lasser", "PrintLasser"},
    {Comando::Deskjet, "Deskjet", "PrintDeskjet"},
    {Comando::OpcionesImpresion, "OpcionesImpresion", "mnuoprt"},
    {Comando::Calculos, "Calculos", "mnucalculos"},
    {Comando::IntervaloConfianza, "IntervaloConfianza", "mnudunet"},
    {Comando::AnalisisAmpliado, "AnalisisAmpliado", "mnuanalisis"},
    {Comando::Informe, "Informe", "mnuinforme"},
    {Comando::TDunnett, "TDunnett", "pmnudunet"},
    {Comando::Mosaico, "Mosaico", "WindowTileItem"},
    {Comando::Cascada, "Cascada", "WindowCascadeItem"},
    {Comando::Calificacion, "Calificacion", "mnucalificacion"},
    {Comando::Salir, "Salir", "FileExitItem"},
};
static_assert(std::size(kComandos) == kNumeroComandos, "one row per command");
constexpr bool EnOrdenDeComando() {
    for (std::size_t i = 0; i < std::size(kComandos); ++i)
        if (static_cast<std::size_t>(kComandos[i].comando) != i) return false;
    return true;
}
static_assert(EnOrdenDeComando(), "the rows follow the order of Comando");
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
