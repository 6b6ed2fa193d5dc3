/*
 * Trims and checks the reason typed for a change, and builds the Spanish texts shown with it. The
 * check works on the trimmed copy, so blanks at the ends neither satisfy it nor use up the limit.
 */
#include "audit/MotivoCambio.h"

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// Characters of UTF-8 text: the bytes that do not continue a character.
std::size_t Caracteres(std::string_view texto) {
    std::size_t n = 0;
    // Continuation bytes have the form 10xxxxxx: "ó" is C3 B3, and B3 & C0 gives 80, so it counts
    // once.
    for (const char c : texto)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string MotivoLimpio(std::string_view motivo) {
    while (!motivo.empty() && EsBlanco(motivo.front())) motivo.remove_prefix(1);
    while (!motivo.empty() && EsBlanco(motivo.back())) motivo.remove_suffix(1);
    return std::string(motivo);
}

std::optional<std::string> FallaMotivo(std::string_view motivo) {
    const std::string limpio = MotivoLimpio(motivo);
    if (limpio.empty()) return "Escriba o elija el motivo del cambio";
    // Without the cast, accented letters would be negative where char is signed and pass for
    // control characters. A tab inside the text is refused, though one at either end was trimmed.
    for (const char c : limpio)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "El motivo del cambio no puede tener saltos de línea";
    if (Caracteres(limpio) > kLargoMaximoMotivo)
        return "El motivo del cambio tiene más de " + std::to_string(kLargoMaximoMotivo) + " caracteres";
    return std::nullopt;
}

std::string TextoCuentaMotivo(std::size_t caracteres) {
    const std::string cuenta =
        std::to_string(caracteres) + " de " + std::to_string(kLargoMaximoMotivo) + " caracteres";
    // Exactly 200 already gets the suffix, although FallaMotivo still accepts it.
    return caracteres >= kLargoMaximoMotivo ? cuenta + ": no caben más" : cuenta;
}

std::string TextoCambiosMotivo(std::size_t cambios) {
    if (cambios == 0) return "No hay cambios que registrar.";
    if (cambios == 1) return "El cambio que se registrará con este motivo (anterior → nuevo):";
    return "Los " + std::to_string(cambios) + " cambios que se registrarán con este motivo (anterior → nuevo):";
}
