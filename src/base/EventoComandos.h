#pragma once
// The events that change which commands of the main window are available.
#include <cstddef>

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
