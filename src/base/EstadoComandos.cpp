#include "base/EstadoComandos.h"

#include "base/Comandos.h"

Efecto EfectoDe(Comando comando, EventoComandos evento) {
    return DatosDe(comando).estados[static_cast<std::size_t>(evento)];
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
