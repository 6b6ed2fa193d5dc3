#include "printing/PapelImpresion.h"

#include <algorithm>
#include <array>

namespace {

struct PalabraPapel {
    std::string_view palabra;
    PapelImpresion papel;
};
constexpr std::array<PalabraPapel, 3> kPalabras{{{"carta", PapelImpresion::Carta},
                                                 {"a4", PapelImpresion::A4},
                                                 {"oficio", PapelImpresion::Oficio}}};

// CLDR's "US-Letter" territories.
constexpr std::array<std::string_view, 14> kPaisesCarta{"BZ", "CA", "CL", "CO", "CR", "GT", "MX",
                                                        "NI", "PA", "PH", "PR", "SV", "US", "VE"};

}  // namespace

std::optional<PapelImpresion> PapelDePalabra(std::string_view palabra) {
    for (const PalabraPapel& p : kPalabras)
        if (p.palabra == palabra) return p.papel;
    return std::nullopt;
}

PapelImpresion PapelDePais(std::string_view pais) {
    if (pais.empty()) return PapelImpresion::Carta;
    return std::find(kPaisesCarta.begin(), kPaisesCarta.end(), pais) != kPaisesCarta.end() ? PapelImpresion::Carta
                                                                                           : PapelImpresion::A4;
}
