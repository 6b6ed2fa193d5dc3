#pragma once
// The texts of the extended analysis as the window shows and the page prints
// them: the table per condition, the critical values and the assumption checks.
#include <optional>
#include <string>
#include <vector>

struct AnalisisAmpliado;
enum class MetodoRecomendado;

inline constexpr const char* kTituloAnalisis = "Análisis ampliado";

// Shown in place of the equivalence while the margin typed is not a number > 0.
inline constexpr const char* kSinMargenValido = "Escriba un margen mayor que 0 para ver la equivalencia.";
// … and while it is not a number at all.
inline constexpr const char* kMargenNoEsNumero =
    "El margen escrito no es un número: escriba un número mayor que 0 para ver la equivalencia.";
// The note of an analysis made without an acceptance margin.
inline constexpr const char* kNotaSinMargen =
    "Sin margen de aceptación no se evalúa la equivalencia (use --margen-aceptacion P).";
// A figure that has no value (a percent of an initial mean of 0, a p-value
// without error variance).
inline constexpr const char* kSinValor = "—";

// Row 0 holds the column titles; then one row per condition: title, mean,
// % of initial, difference, exact LIC, exact LSC, adjusted p, the verdict of
// the confidence interval and the equivalence ("" without a valid margin, "—"
// where it has no value).
std::vector<std::vector<std::string>> FilasAnalisis(const AnalisisAmpliado& a, std::optional<double> margen,
                                                    char separador);

// "t de tabla = 2.86", "t exacta = 2.86275", with the error degrees of freedom.
std::string LineaValoresCriticos(const AnalisisAmpliado& a, char separador);

// The assumption checks in plain Spanish: one line per test, then the notes.
std::vector<std::string> LineasSupuestos(const AnalisisAmpliado& a, char separador);

// A p-value as shown: six significant digits, "< 1E-12" below that.
std::string TextoP(double p, char separador);

// The unequal-variance comparison: row 0 holds the column titles; then one row
// per condition: title, difference, standard error, Satterthwaite's degrees of
// freedom, critical value, LIC, LSC, adjusted p, the verdict of the interval
// and the equivalence (as in FilasAnalisis).
std::vector<std::vector<std::string>> FilasVarianzasDesiguales(const AnalisisAmpliado& a,
                                                               std::optional<double> margen, char separador);

// Steel's test: row 0 holds the column titles; then one row per condition:
// title, rank sum, z, adjusted p and the verdict.
std::vector<std::vector<std::string>> FilasSteel(const AnalisisAmpliado& a, char separador);

// What each alternative computes, in one line each: the unequal-variance
// method, and Steel's form with the rule that chose it and the ties.
std::string LineaMetodoVarianzas();
std::string LineaMetodoSteel(const AnalisisAmpliado& a, char separador);

// Which comparison fits the data and why: the checks that failed and at which
// level, and that the study's verdict stays Dunnett's.
std::string LineaLectura(const AnalisisAmpliado& a, char separador);

// "dunnett", "varianzas_desiguales" or "steel".
const char* ClaveMetodo(MetodoRecomendado m);
