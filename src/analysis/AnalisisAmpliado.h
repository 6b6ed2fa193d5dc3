#pragma once
// The extended analysis of a study: on top of the stability evaluation, the
// exact Dunnett critical value, adjusted p-values, exact intervals, every
// condition as a percent of the initial mean with its equivalence against an
// acceptance margin, and the checks of normality and equal variances.
//
// It computes on its own, from the cells: each mean is the double nearest the
// exact mean of the decimal values typed, and a column mean of 0 leaves only
// the figures that divide by it without a value (with a note), where the
// stability computation stops with its error. Residuals and deviations from the
// medians are formed from the exact decimals too, and an error variance of 0
// gives exact differences without p-values.
#include "analysis/CalculoEstabilidad.h"
#include "analysis/ComparacionVarianzasDesiguales.h"
#include "analysis/PruebaSteel.h"
#include "analysis/Supuestos.h"

#include <cstdint>

#include <optional>
#include <string>
#include <vector>

class Estudio;

// The level of every test and interval: two-sided 5 %.
inline constexpr double kAlfa = 0.05;

struct CondicionAmpliada {
    std::string titulo;
    double media = 0;
    double desviacion = 0;
    std::optional<double> cv;                 // 100·desviación / media; none for a mean of 0
    std::optional<double> porcentajeInicial;  // 100·media / media inicial; none for an initial mean of 0
    double diferencia = 0;                    // media − media inicial, with its sign
    double lic = 0, lsc = 0;                  // limits with the table's critical value
    Dictamen dictamen = Dictamen::Estable;
    double licExacto = 0, lscExacto = 0;  // diferencia ∓ c·h
    Dictamen dictamenExacto = Dictamen::Estable;
    // The exact limits in percent of the initial mean, lower one first; none
    // for an initial mean of 0.
    std::optional<double> licPorcentaje, lscPorcentaje;
    // 1 − P(|diferencia| / h); empty when it has no value (see notas).
    std::optional<double> pAjustado;

    // The same difference against the initial column with each column's own
    // variance, its limits in percent of the initial mean (lower one first;
    // none for an initial mean of 0) and the verdict of its interval.
    ComparacionVarianzasDesiguales desigual;
    std::optional<double> licDesigualPorcentaje, lscDesigualPorcentaje;
    Dictamen dictamenDesigual = Dictamen::Estable;
    // Steel's rank test of this condition against the initial column;
    // INESTABLE when its adjusted p-value is below kAlfa.
    ComparacionSteel steel;
    Dictamen dictamenSteel = Dictamen::Estable;
};

// The comparison that fits the data as the assumption checks see them.
enum class MetodoRecomendado { Dunnett, VarianzasDesiguales, Steel };

struct AnalisisAmpliado {
    std::string metodo, analista, fecha;
    int condiciones = 0;
    int replicas = 0;
    int gl = 0;
    int glTabla = 0;  // the degrees of freedom whose printed value the table holds for gl
    double tTabla = 0;
    double tExacta = 0;
    double cme = 0;
    std::string tituloInicial;
    double mediaInicial = 0, desviacionInicial = 0;
    std::optional<double> cvInicial;
    std::vector<CondicionAmpliada> resultados;
    PruebaSupuesto shapiro;  // on the residuals
    PruebaSupuesto levene;   // Brown–Forsythe
    int leveneGl1 = 0, leveneGl2 = 0;
    std::vector<std::string> notas;  // plain Spanish remarks

    // Steel's test as a whole: its form, the deals it counts (none past 64
    // bits), the values tied in the pooled data and, in the exact form, the
    // smallest p-value these data can give.
    FormaSteel formaSteel = FormaSteel::MuestraGrande;
    std::optional<std::uint64_t> repartosSteel;
    int empatesSteel = 0;
    std::optional<double> pMinimoSteel;
    // Which comparison to read: Steel's when normality is rejected at kAlfa,
    // else the unequal-variance one when equal variances are, else Dunnett's.
    MetodoRecomendado recomendado = MetodoRecomendado::Dunnett;
};

// Runs the extended analysis. Throws ErrorConversion for a cell that is not a
// number, ErrorEstabilidad for counts outside 2..10 or not matching the
// matrix, and ErrorAritmetico for values whose squares or ratios overflow or,
// as in the stability computation, fall below the smallest normal double.
AnalisisAmpliado CalculaAnalisisAmpliado(const Estudio& estudio, char separador);

// The degrees of freedom at which the printed Dunnett table was read for a
// study's gl: the largest of 5..20, 24, 30, 40, 60 and 120 not above it, or gl
// itself below 5 (where the table holds the exact value rounded).
int GradosDeTabla(int gl);

enum class DictamenEquivalencia { Equivalente, NoEquivalente };

// The margin P in percent must be a finite number above 0.
bool MargenValido(double margen);

// "EQUIVALENTE" when both ends of the exact interval, as percent of the
// initial mean, lie within [−P, P]; none when the initial mean is 0. Throws
// std::invalid_argument for a margin that is not valid.
std::optional<DictamenEquivalencia> Equivalencia(const CondicionAmpliada& condicion, double margen);
// The same for the interval of the unequal-variance comparison.
std::optional<DictamenEquivalencia> EquivalenciaDesigual(const CondicionAmpliada& condicion, double margen);

// The comparison to read after the checks of normality and equal variances
// (a check without value rejects nothing).
MetodoRecomendado Recomienda(const PruebaSupuesto& normalidad, const PruebaSupuesto& varianzas);

const char* TextoEquivalencia(DictamenEquivalencia e);  // "EQUIVALENTE" / "NO EQUIVALENTE"
const char* TextoDictamen(Dictamen i);    // "ESTABLE" / "INESTABLE"

// How a typed margin reads.
enum class LecturaMargen { Valido, NoEsNumero, NoPositivo };

// Reads a margin typed as text by the grammar of LeeReal, with "." or "," as
// the decimal separator ("2", "2,5", "1e1").
LecturaMargen LeeMargen(const std::string& texto, double& margen);

// Default acceptance margin, in percent.
inline constexpr double kMargenPredeterminado = 2.0;
