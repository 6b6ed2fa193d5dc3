#pragma once
// Errors that stop a running command. The text is the message without its
// final full stop; the error box (or the command line) adds it.
#include <stdexcept>
#include <string>

class ErrorEstabilidad : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The text as the error box shows it: the message followed by a full stop.
    std::string ConPunto() const { return std::string(what()) + "."; }
};

// "'%s' is not a valid integer value" / "'%s' is not a valid floating point value"
class ErrorConversion : public ErrorEstabilidad {
public:
    using ErrorEstabilidad::ErrorEstabilidad;
};

// "Floating point division by zero", "Invalid floating point operation",
// "Floating point overflow", "Floating point underflow" (a product or quotient
// of nonzero numbers too small for a double to keep its digits)
class ErrorAritmetico : public ErrorEstabilidad {
public:
    using ErrorEstabilidad::ErrorEstabilidad;
};

// A study file that cannot be read, written or does not fit.
class ErrorArchivo : public ErrorEstabilidad {
public:
    using ErrorEstabilidad::ErrorEstabilidad;
};

inline constexpr const char* kDivisionPorCero = "Floating point division by zero";
inline constexpr const char* kOperacionInvalida = "Invalid floating point operation";
inline constexpr const char* kDesbordamiento = "Floating point overflow";
inline constexpr const char* kSubdesbordamiento = "Floating point underflow";
