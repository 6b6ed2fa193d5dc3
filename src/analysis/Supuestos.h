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
// algorithm AS R94, 1995): 3 to 5000 values, in any order. For values that
// carry rounding noise: `escala` is the size of the data the values come from
// (residuals are tested against the data they were taken from), and values
// whose range is below 1e-12 of that scale (or of their own largest size) count
// as all equal and are not tested. 1e-12 is some thousands of units in the last
// place: as wide as the noise of residuals about a mean formed in doubles.
// `constantes`: the algorithm's (the program's own unless a qualification
// check passes others).
PruebaSupuesto ShapiroWilk(std::vector<double> valores, double escala = 0,
                           const ConstantesShapiroWilk& constantes = ConstantesShapiroWilk{});

// Where the Brown–Forsythe deviations are taken from: each group's median (the
// test's own), or its mean (Levene's original form).
enum class CentroDesviaciones { Mediana, Media };

// The same test for values known to their last bit (residuals formed from the
// exact means of the decimals typed): only values all exactly equal are not
// tested.
PruebaSupuesto ShapiroWilkExacto(std::vector<double> valores,
                                 const ConstantesShapiroWilk& constantes = ConstantesShapiroWilk{});

// Brown–Forsythe test of equal variances: the one-way analysis of variance F of
// |value − its group's median| across the groups, with its p-value from
// F(g − 1, N − g). Needs two or more groups and more values than groups.
PruebaSupuesto BrownForsythe(const std::vector<std::vector<double>>& grupos,
                             CentroDesviaciones centro = CentroDesviaciones::Mediana);

// The same test from the absolute deviations of each group's values from the
// group's median, already formed (the extended analysis forms them from the
// exact decimals). The test has no value when every deviation is exactly 0.
PruebaSupuesto BrownForsytheDeDesviaciones(const std::vector<std::vector<double>>& desviaciones);
