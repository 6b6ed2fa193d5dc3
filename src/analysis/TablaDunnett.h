#pragma once
// Two-sided 5% critical values of Dunnett's many-to-one comparison for the
// studies the program takes: k storage conditions and n replicates, 2..10
// each, the value read at the study's error degrees of freedom (k+1)(n-1).
#include <optional>

inline constexpr int kMinimoTablaDunnett = 2;
inline constexpr int kMaximoTablaDunnett = 10;

// The table's value for k conditions and n replicates; nothing when k or n
// lies outside 2..10.
std::optional<double> ValorTablaDunnett(int k, int n);
