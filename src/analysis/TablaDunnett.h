#pragma once
// Two-sided 5% critical values of Dunnett's many-to-one comparison, indexed
// directly by k (storage conditions, 1..12) and error degrees of freedom (1..104).

inline constexpr int kFilasDunnett = 12;
inline constexpr int kColumnasDunnett = 104;

// TablaDunnett[k][df]; index 0 of each dimension is unused. Every cell is 0
// until CargaTablaDunnett fills the table.
extern double TablaDunnett[kFilasDunnett + 1][kColumnasDunnett + 1];

// Writes the tabulated values (k = 2..10, n = 2..10, df = (k+1)(n-1)).
// Calling it again writes the same values.
void CargaTablaDunnett();
