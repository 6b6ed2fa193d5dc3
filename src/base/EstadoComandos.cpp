#include "base/EstadoComandos.h"

#include <iterator>

namespace {
constexpr Efecto S = Efecto::Activa;
constexpr Efecto N = Efecto::Desactiva;
constexpr Efecto I = Efecto::Igual;

// Columns: Inicio, Nuevo, Abrir, RejillaEntrada, UltimaCelda, CierraEstudio,
// CierraUltimaHija, CerrarEstudio, Modificado, Guardado.
using Fila = std::array<Efecto, kNumeroEventos>;
constexpr Fila kImpresion = {N, I, S, I, S, N, N, N, I, I};
constexpr Fila kVentana = {N, I, S, I, I, I, N, N, I, I};

// One row per command, in the order of Comando.
constexpr Fila kTabla[] = {
    /* Nuevo              */ {S, N, N, I, I, I, S, S, I, I},
    /* Abrir              */ {N, N, N, I, I, I, S, N, I, I},
    /* Cerrar             */ {N, S, S, I, I, I, N, N, I, I},
    /* Guardar            */ {N, N, N, S, S, N, N, N, I, I},
    /* GuardarComo        */ {N, N, N, S, S, N, N, N, I, I},
    /* RegistroAuditoria  */ {N, S, S, I, I, N, N, N, I, I},
    /* Firmar             */ {N, N, S, I, I, N, N, N, N, S},
    /* Imprimir           */ kImpresion,
    /* Lasser             */ kImpresion,
    /* Deskjet            */ kImpresion,
    /* OpcionesImpresion  */ kImpresion,
    /* Calculos           */ {N, I, I, S, S, I, I, I, I, I},
    /* IntervaloConfianza */ {N, I, S, I, S, N, N, N, I, I},
    /* AnalisisAmpliado   */ {N, I, S, I, S, N, N, N, I, I},
    /* Informe            */ {N, I, S, I, S, N, N, N, I, I},
    /* TDunnett           */ {N, N, S, I, S, I, I, I, I, I},
    /* Mosaico            */ kVentana,
    /* Cascada            */ kVentana,
    /* Calificacion       */ {S, I, I, I, I, I, I, I, I, I},
    /* Salir              */ {S, I, I, I, I, I, I, I, I, I},
};
static_assert(std::size(kTabla) == kNumeroComandos, "one row per command");
}  // namespace

Efecto EfectoDe(Comando comando, EventoComandos evento) {
    return kTabla[static_cast<std::size_t>(comando)][static_cast<std::size_t>(evento)];
}

void AplicaEvento(EstadoComandos& estado, EventoComandos evento) {
    for (std::size_t c = 0; c < kNumeroComandos; ++c) {
        switch (EfectoDe(static_cast<Comando>(c), evento)) {
        case Efecto::Activa:
            estado[c] = true;
            break;
        case Efecto::Desactiva:
            estado[c] = false;
            break;
        case Efecto::Igual:
            break;
        }
    }
}

EstadoComandos EstadoInicial() {
    EstadoComandos estado{};
    AplicaEvento(estado, EventoComandos::Inicio);
    return estado;
}

bool VentanaDisponible(const EstadoComandos& estado) {
    return Disponible(estado, Comando::Mosaico) || Disponible(estado, Comando::Cascada);
}
