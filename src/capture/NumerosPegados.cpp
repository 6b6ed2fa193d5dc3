#include "capture/NumerosPegados.h"

#include "capture/Conversiones.h"
#include "capture/ValorPegado.h"

NumerosPegados RevisaNumerosPegados(const BloqueCeldas& bloque, char separador) {
    NumerosPegados numeros;
    numeros.celdas = bloque;
    for (std::size_t r = 0; r < bloque.size(); ++r)
        for (std::size_t c = 0; c < bloque[r].size(); ++c) {
            const ValorPegado valor = RevisaValorPegado(bloque[r][c], separador);
            if (valor.clase == ClaseValorPegado::NoNumero) {
                return {{}, 0, 0,
                        "La celda " + std::to_string(r + 1) + ", " + std::to_string(c + 1) + " del bloque ('" +
                            TextoEnMensaje(valor.texto) + "') no es un número. No se pegó nada."};
            }
            numeros.celdas[r][c] = valor.texto;
            if (valor.clase != ClaseValorPegado::Vacio) ++numeros.valores;
            if (valor.clase == ClaseValorPegado::Convertido) ++numeros.convertidos;
        }
    return numeros;
}

std::optional<std::string> AvisoPegado(const NumerosPegados& numeros, char separador) {
    if (numeros.rechazo || numeros.convertidos == 0) return std::nullopt;
    const std::string pegados = numeros.valores == 1 ? "Se pegó 1 valor"
                                                     : "Se pegaron " + std::to_string(numeros.valores) + " valores";
    // Short enough for the status line's hint panel.
    const char* cambio = separador == ',' ? " con el punto cambiado a coma." : " con la coma cambiada a punto.";
    return pegados + "; " + std::to_string(numeros.convertidos) + cambio;
}
