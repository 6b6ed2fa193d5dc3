#pragma once
// Steel's many-to-one rank test (Steel, 1959), two-sided, of every condition
// against the initial column, with n values in every column.
//
// For condition i the 2n values of the initial column and condition i are
// ranked together (tied values share their mean rank) and Rᵢ is the sum of
// condition i's ranks; under the null hypothesis its mean is E = n(2n + 1)/2.
//
// Which form is used is a rule stated to the user: when the number of ways the
// (k + 1)·n values can be dealt into the k + 1 columns, (k + 1)n! / (n!)^(k+1),
// is at most kArreglosExactosMaximos, the test is exact: the adjusted p-value
// of condition i is the fraction of all those deals (the values as observed,
// ties included) in which max_j |Rⱼ − E| ≥ |Rᵢ − E|. Otherwise it takes the
// large-sample form: zᵢ = (Rᵢ − E)/√Vᵢ with Vᵢ the variance of Rᵢ corrected
// for the ties of that pair, and the adjusted p-value P(max_j |Zⱼ| ≥ |zᵢ|) for
// normal Zⱼ with the rank sums' correlation n/(2n + 1).
#include <cstdint>
#include <optional>
#include <vector>

enum class FormaSteel { Exacta, MuestraGrande };

inline constexpr std::uint64_t kArreglosExactosMaximos = 200000;

struct ComparacionSteel {
    double sumaRangos = 0;  // Rᵢ
    double z = 0;           // (Rᵢ − E)/√Vᵢ, 0 when Rᵢ = E (also when every value of the pair is equal)
    double pAjustado = 1;
};

struct PruebaSteel {
    FormaSteel forma = FormaSteel::MuestraGrande;
    // (k + 1)n! / (n!)^(k+1); none when it does not fit in 64 bits.
    std::optional<std::uint64_t> arreglos;
    // Values that share their value with another one in the pooled data (0: no ties).
    int valoresEmpatados = 0;
    // The exact form only: the smallest adjusted p-value these data can give
    // (the share of deals that reach the largest max |Rⱼ − E|).
    std::optional<double> pMinimo;
    std::vector<ComparacionSteel> comparaciones;  // one per condition, in order
};

// `columnas[0]` holds the initial column's values and `columnas[i]` condition
// i's, all of the same size n (2..10), 1 to 20 conditions. Values are compared
// exactly as doubles. Throws std::invalid_argument for sizes outside those
// ranges or a value that is not finite.
PruebaSteel CalculaPruebaSteel(const std::vector<std::vector<double>>& columnas);
