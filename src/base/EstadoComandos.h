#pragma once
// Which commands of the main window (and the study grid's popup item) are
// available: the commands, the events that change their states and the
// states. What each event does to a command is in that command's row of the
// main window's command table (app/TablaComandos.h).
#include <array>
#include <cstddef>

// The commands whose state the table decides. A menu item and its speed
// button are one command.
enum class Comando {
    Nuevo,
    Abrir,
    Cerrar,
    Guardar,
    GuardarComo,
    RegistroAuditoria,   // mnuauditoria: the audit trail of the open study
    Firmar,              // mnufirmar: sign the open study, saved and unmodified
    Imprimir,            // the submenu "&Imprimir..."
    Lasser,              // PrintLasser and spdprint
    Deskjet,             // PrintDeskjet and spdprint1
    OpcionesImpresion,   // mnuoprt, same state as Lasser
    Calculos,            // the menu "&Cálculos"
    IntervaloConfianza,  // mnudunet
    AnalisisAmpliado,    // mnuanalisis, same state as IntervaloConfianza
    Informe,             // mnuinforme
    TDunnett,            // elementoTDunnett, popup of the study grid
    Mosaico,
    Cascada,
    Calificacion,        // mnucalificacion, always available
    Salir,
    Total,  // no command: how many there are (a new command goes before it)
};
inline constexpr std::size_t kNumeroComandos = static_cast<std::size_t>(Comando::Total);

// Whether the rows of a table keyed by Comando (each with a member `comando`)
// follow the order of Comando, one row each; for checks when compiled.
template <typename Fila, std::size_t N>
constexpr bool EnOrdenDeComando(const Fila (&filas)[N]) {
    if (N != kNumeroComandos) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(filas[i].comando) != i) return false;
    return true;
}

// The events that change command states.
enum class EventoComandos {
    Inicio,            // the main window as first shown
    Nuevo,             // after Nuevo
    Abrir,             // after Abrir... has read the file into the new study window
    RejillaEntrada,    // the data grid receives the focus
    UltimaCelda,       // a character typed in the grid's last cell
    CierraEstudio,     // the study window closes, by any means
    CierraUltimaHija,  // the closing child window is the last one open
    CerrarEstudio,     // after Cerrar has closed the study window
    Modificado,        // the study is marked modified (a key typed, a recovered study)
    Guardado,          // the study was written to its file
    Total,             // no event: how many there are (a new event goes before it)
};
inline constexpr std::size_t kNumeroEventos = static_cast<std::size_t>(EventoComandos::Total);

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
