#include "capture/ValorPegado.h"

#include "capture/Conversiones.h"

#include <algorithm>

char OtroSeparador(char separador) {
    if (separador == '.') return ',';
    if (separador == ',') return '.';
    return '\0';
}

namespace {
bool EsNumero(std::string_view texto, char separador) {
    double valor = 0;
    return IntentaLeeReal(texto, separador, valor);
}
}  // namespace

ValorPegado RevisaValorPegado(std::string_view texto, char separador) {
    ValorPegado valor{ClaseValorPegado::NoNumero, std::string(texto)};
    if (texto.empty()) {
        valor.clase = ClaseValorPegado::Vacio;
        return valor;
    }
    if (EsNumero(texto, separador)) {
        valor.clase = ClaseValorPegado::Numero;
        return valor;
    }
    const char otro = OtroSeparador(separador);
    if (otro == '\0' || std::ranges::count(texto, otro) != 1 || std::ranges::count(texto, separador) != 0)
        return valor;
    std::string convertido(texto);
    std::ranges::replace(convertido, otro, separador);
    if (!EsNumero(convertido, separador)) return valor;
    valor.clase = ClaseValorPegado::Convertido;
    valor.texto = std::move(convertido);
    return valor;
}
