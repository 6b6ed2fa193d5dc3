#include "base/EstadoComandos.h"

bool VentanaDisponible(const EstadoComandos& estado) {
    return Disponible(estado, Comando::Mosaico) || Disponible(estado, Comando::Cascada);
}
