#pragma once
// The stability evaluation of one study by Dunnett's many-to-one procedure.
#include "capture/Estudio.h"

#include <array>
#include <cstdint>

inline constexpr int kMaxColumnas = kCuentaMaxima + 1;  // initial column + the most conditions

struct TResultados {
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

enum class TInterpretacion { Estable, Inestable };

// The verdict of one condition: unstable when the interval lies wholly above or
// wholly below zero; stable when it contains zero (an endpoint of exactly 0
// counts as containing it).
TInterpretacion Interpretacion(double lic, double lsc);

// Zeroes the running sums of the computation.
void LimpiaAcumuladores();

// Evaluates the study. `separador` is the decimal separator of the cells.
// Throws ErrorConversion for a cell that is not a number and ErrorAritmetico
// for a division by zero, an invalid operation, an overflow or an underflow; throws
// ErrorEstabilidad when the counts lie outside 2..10 or do not match the
// matrix (callers run the completeness check first).
TResultados CalculaEstabilidad(const TEstudio& estudio, char separador);
