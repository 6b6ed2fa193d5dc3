#pragma once
// The texts of the extended analysis as the window shows and the page prints
// them: the table per condition, the critical values and the assumption checks.
#include <optional>
#include <string>
#include <vector>

struct AnalisisAmpliado;

inline constexpr const char* kTituloAnalisis = "Análisis ampliado";

// Shown in place of the equivalence while the margin typed is not a number > 0.
inline constexpr const char* kSinMargenValido = "Escriba un margen mayor que 0 para ver la equivalencia.";

// Row 0 holds the column titles; then one row per condition: title, mean,
// % of initial, difference, exact LIC, exact LSC, adjusted p, the verdict of
// the confidence interval and the equivalence ("" without a valid margin).
std::vector<std::vector<std::string>> FilasAnalisis(const AnalisisAmpliado& a, std::optional<double> margen,
                                                    char separador);

// "t de tabla = 2.86", "t exacta = 2.86275", with the error degrees of freedom.
std::string LineaValoresCriticos(const AnalisisAmpliado& a, char separador);

// The assumption checks in plain Spanish: one line per test, then the notes.
std::vector<std::string> LineasSupuestos(const AnalisisAmpliado& a, char separador);

// A p-value as shown: six significant digits, "< 1E-12" below that.
std::string TextoP(double p, char separador);
