#pragma once
// What the stability evaluation of one study gives: the statistics per
// column, the totals and the error terms of the comparison.
#include "capture/Estudio.h"

#include <array>
#include <cstdint>

inline constexpr int kMaxColumnas = kCuentaMaxima + 1;  // initial column + the most conditions

struct ResultadosEstabilidad {
    std::array<double, kMaxColumnas> Media{};
    std::array<double, kMaxColumnas> DesvEst{};
    std::array<double, kMaxColumnas> CoefVar{};
    std::array<double, kMaxColumnas> DifAbs{};  // slots 1..k
    std::array<double, kMaxColumnas> LIC{};     // slots 1..k
    std::array<double, kMaxColumnas> LSC{};     // slots 1..k
    double PromedioTotal = 0;
    double DesvEstTotal = 0;
    double CoefVarTotal = 0;
    double CMError = 0;
    std::int32_t GLError = 0;
    double TCritico = 0;

    double DesvEstInicial() const { return DesvEst[0]; }
    double CoefVarInicial() const { return CoefVar[0]; }
};
