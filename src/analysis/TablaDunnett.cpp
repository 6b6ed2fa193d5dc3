#include "analysis/TablaDunnett.h"

double TablaDunnett[kFilasDunnett + 1][kColumnasDunnett + 1] = {};

namespace {

// By k = 2..10 (rows) and n = 2..10 (columns); the cell sits at df = (k+1)(n-1).
// Each value is Dunnett's published two-sided 5% value at the largest tabulated
// df (5..20, 24, 30, 40, 60, 120) not above the study's df; for df 3 and 4,
// below the first tabulated df, the exact value rounded to two decimals.
constexpr double kValores[9][9] = {
    // n = 2     3     4     5     6     7     8     9    10
    {3.87, 2.86, 2.61, 2.50, 2.44, 2.40, 2.38, 2.35, 2.35},  // k = 2
    {3.62, 2.88, 2.68, 2.59, 2.54, 2.51, 2.51, 2.47, 2.47},  // k = 3
    {3.48, 2.89, 2.73, 2.65, 2.61, 2.58, 2.58, 2.54, 2.54},  // k = 4
    {3.39, 2.90, 2.76, 2.70, 2.66, 2.66, 2.62, 2.62, 2.62},  // k = 5
    {3.33, 2.91, 2.80, 2.76, 2.72, 2.68, 2.68, 2.68, 2.64},  // k = 6
    {3.29, 2.92, 2.81, 2.77, 2.73, 2.73, 2.73, 2.69, 2.69},  // k = 7
    {3.26, 2.94, 2.86, 2.82, 2.77, 2.77, 2.73, 2.73, 2.73},  // k = 8
    {3.24, 2.95, 2.86, 2.81, 2.81, 2.77, 2.77, 2.77, 2.77},  // k = 9
    {3.23, 2.98, 2.89, 2.85, 2.85, 2.80, 2.80, 2.80, 2.80},  // k = 10
};

}  // namespace

void CargaTablaDunnett() {
    for (int k = 2; k <= 10; ++k)
        for (int n = 2; n <= 10; ++n)
            TablaDunnett[k][(k + 1) * (n - 1)] = kValores[k - 2][n - 2];
}
