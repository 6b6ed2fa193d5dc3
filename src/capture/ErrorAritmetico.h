#pragma once
#include "capture/ErrorEstabilidad.h"

// An operation with no finite result: "Floating point division by zero",
// "Invalid floating point operation", "Floating point overflow", "Floating
// point underflow" (a product or quotient of nonzero numbers too small for a
// double to keep its digits).
class ErrorAritmetico : public ErrorEstabilidad {
public:
    using ErrorEstabilidad::ErrorEstabilidad;
};

inline constexpr const char* kDivisionPorCero = "Floating point division by zero";
inline constexpr const char* kOperacionInvalida = "Invalid floating point operation";
inline constexpr const char* kDesbordamiento = "Floating point overflow";
inline constexpr const char* kSubdesbordamiento = "Floating point underflow";
