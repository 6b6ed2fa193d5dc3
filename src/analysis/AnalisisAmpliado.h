#pragma once
// The extended analysis of a study: on top of the stability evaluation, the
// exact Dunnett critical value, adjusted p-values, exact intervals, every
// condition as a percent of the initial mean with its equivalence against an
// acceptance margin, and the checks of normality and equal variances.
#include "analysis/CalculoEstabilidad.h"
#include "analysis/Supuestos.h"

#include <optional>
#include <string>
#include <vector>

class Estudio;

struct CondicionAmpliada {
    std::string titulo;
    double media = 0;
    double porcentajeInicial = 0;  // 100·media / media inicial
    double diferencia = 0;         // media − media inicial, with its sign
    double lic = 0, lsc = 0;       // limits with the table's critical value
    Dictamen dictamen = Dictamen::Estable;
    double licExacto = 0, lscExacto = 0;          // diferencia ∓ c·h
    double licPorcentaje = 0, lscPorcentaje = 0;  // 100·lic_exacto / media inicial, …
    // 1 − P(|diferencia| / h); empty when it has no value (see notas).
    std::optional<double> pAjustado;
};

struct AnalisisAmpliado {
    ResultadosEstabilidad base;  // the stability evaluation itself
    int condiciones = 0;
    int replicas = 0;
    int gl = 0;
    double tTabla = 0;
    double tExacta = 0;
    double cme = 0;
    std::string tituloInicial;
    double mediaInicial = 0, desviacionInicial = 0, cvInicial = 0;
    std::vector<CondicionAmpliada> resultados;
    PruebaSupuesto shapiro;          // on the residuals
    PruebaSupuesto levene;           // Brown–Forsythe
    std::vector<std::string> notas;  // plain Spanish remarks
};

// Runs the stability computation (and its errors: ErrorConversion,
// ErrorAritmetico, ErrorEstabilidad) and the extended analysis on top.
AnalisisAmpliado CalculaAnalisisAmpliado(const Estudio& estudio, char separador);

enum class DictamenEquivalencia { Equivalente, NoEquivalente };

// The margin P in percent must be a finite number above 0.
bool MargenValido(double margen);

// "EQUIVALENTE" when both ends of the exact interval, as percent of the
// initial mean, lie within [−P, P]. Throws std::invalid_argument for a margin
// that is not valid.
DictamenEquivalencia Equivalencia(const CondicionAmpliada& condicion, double margen);

const char* TextoEquivalencia(DictamenEquivalencia e);  // "EQUIVALENTE" / "NO EQUIVALENTE"
const char* TextoDictamen(Dictamen i);                  // "ESTABLE" / "INESTABLE"

// Reads a margin typed as text ("2", "2.5" or "2,5"); false when it is not a
// valid margin.
bool LeeMargen(const std::string& texto, double& margen);

// Default acceptance margin, in percent.
inline constexpr double kMargenPredeterminado = 2.0;
