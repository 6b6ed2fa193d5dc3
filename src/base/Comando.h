#pragma once
// The commands of the main window (and the study grid's popup item) whose
// state the command table decides.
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
