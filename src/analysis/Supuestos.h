#pragma once
// The checks of the assumptions Dunnett's procedure rests on: normal errors
// (Shapiro–Wilk on the residuals) and equal variances (Brown–Forsythe).
#include "analysis/ConstantesShapiroWilk.h"

#include <optional>
#include <string>
#include <vector>

// A test that may not be computable: then `estadistico` and `p` are empty and
// `motivo` says why, in Spanish.
struct PruebaSupuesto {
    std::optional<double> estadistico;
    std::optional<double> p;
    std::string motivo;
};

// Shapiro–Wilk W and its p-value by Royston's algorithm (Applied Statistics
// algorithm AS R94, 1995): 3 to 5000 values, in any order. `escala` is the
// size of the data the values come from (residuals are tested against the
// data they were taken from): values whose spread is rounding noise at that
// scale count as all equal and are not tested. `constantes`: the algorithm's
// (the program's own unless a qualification check passes others).
PruebaSupuesto ShapiroWilk(std::vector<double> valores, double escala = 0,
                           const ConstantesShapiroWilk& constantes = ConstantesShapiroWilk{});

// Where the Brown–Forsythe deviations are taken from: each group's median (the
// test's own), or its mean (Levene's original form).
enum class CentroDesviaciones { Mediana, Media };

// Brown–Forsythe test of equal variances: the one-way analysis of variance F of
// |value − its group's median| across the groups, with its p-value from
// F(g − 1, N − g). Needs two or more groups and more values than groups.
PruebaSupuesto BrownForsythe(const std::vector<std::vector<double>>& grupos,
                             CentroDesviaciones centro = CentroDesviaciones::Mediana);
