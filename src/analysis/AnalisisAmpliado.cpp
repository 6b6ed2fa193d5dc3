#include "analysis/AnalisisAmpliado.h"

#include "analysis/AritmeticaRevisada.h"
#include "analysis/DecimalExacto.h"
#include "analysis/DistribucionDunnett.h"
#include "analysis/TablaDunnett.h"
#include "base/FormatoGeneral.h"
#include "capture/Conversiones.h"
#include "capture/ErrorAritmetico.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Every step is checked as in the stability computation: a fault is the
// program's error, never an infinity, a NaN or a product or quotient that lost
// its digits below the smallest normal double (the report's "Floating point
// underflow", for the same data).
using aritmetica::Cociente;
using aritmetica::Producto;
using aritmetica::Revisa;
using aritmetica::Suma;

// A quotient by a figure that may be 0: then it has no value.
std::optional<double> CocienteSiHay(double a, double b) {
    if (b == 0) return std::nullopt;
    return Cociente(a, b);
}
std::optional<double> Porcentaje(double a, double b) {
    const auto q = CocienteSiHay(a, b);
    if (!q) return std::nullopt;
    return Producto(100.0, *q);
}

// The double nearest an exact value over `divisor`, checked as a quotient.
double CocienteExacto(const DecimalExacto& v, int divisor) {
    const double q = Revisa(v.Cociente(divisor));
    return v.EsCero() ? q : aritmetica::RevisaPequeno(q);
}

std::string Comillas(const std::string& titulo) { return "«" + titulo + "»"; }

std::string ListaTitulos(const std::vector<std::string>& titulos) {
    std::string r;
    for (std::size_t i = 0; i < titulos.size(); ++i)
        r += (i == 0 ? "" : i + 1 == titulos.size() ? " y " : ", ") + Comillas(titulos[i]);
    return r;
}

// The completeness check's texts end with a full stop; an error's text does not.
ErrorEstabilidad ErrorDeCaptura(const char* mensaje) {
    std::string texto = mensaje;
    if (!texto.empty() && texto.back() == '.') texto.pop_back();
    return ErrorEstabilidad(texto);
}

void RevisaCuentas(const Estudio& estudio) {
    const int k = estudio.NumeroCondiciones();
    const int n = estudio.NumeroReplicas();
    if (!CuentaEnRango(k)) throw ErrorDeCaptura(kMensajeRangoCondiciones);
    if (!CuentaEnRango(n)) throw ErrorDeCaptura(kMensajeRangoReplicas);
    if (estudio.ColumnasDatos() != k + 1) throw ErrorDeCaptura(kMensajeColumnas);
    if (estudio.RenglonesDatos() != n) throw ErrorDeCaptura(kMensajeRenglones);
}

// One column of the study: its values, the decimals typed (none when a cell
// is too long or too far from a double's range to be held exactly; then the
// doubles stand in, with their rounding noise), the mean, and each value's
// residual and absolute deviation from the median, formed exactly before their
// one rounding: 1000000000000.1 less a mean of 1000000000000.2 is −0.1, not
// the −0.0999755859375 of the doubles.
struct Columna {
    std::vector<double> valores;
    bool exacta = false;  // every cell held as the decimal typed
    std::optional<DecimalExacto> suma;
    double media = 0;
    std::vector<double> residuos;
    std::vector<double> desviacionesMediana;  // only with the decimals
    double sumaCuadrados = 0;                 // of the residuals
};

// Neumaier's compensated sum.
double SumaCompensada(const std::vector<double>& valores) {
    double s = 0, c = 0;
    for (double x : valores) {
        const double t = s + x;
        c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
        s = t;
    }
    return Revisa(s + c);
}

// x − suma / n for each x, as (n·x − suma) / n.
std::vector<double> ResiduosExactos(const std::vector<DecimalExacto>& x, const DecimalExacto& suma) {
    const int n = static_cast<int>(x.size());
    std::vector<double> r;
    for (DecimalExacto v : x) {
        v *= n;
        v -= suma;
        r.push_back(CocienteExacto(v, n));
    }
    return r;
}

bool Menor(const DecimalExacto& a, DecimalExacto b) {
    b -= a;
    return !b.EsCero() && !b.EsNegativo();
}

// |x − mediana| for each x, as |2·x − 2·mediana| / 2.
std::vector<double> DesviacionesExactas(std::vector<DecimalExacto> x) {
    std::vector<DecimalExacto> ordenados = x;
    std::sort(ordenados.begin(), ordenados.end(), Menor);
    const std::size_t m = ordenados.size();
    DecimalExacto dobleMediana = ordenados[m / 2];
    dobleMediana += ordenados[m % 2 ? m / 2 : m / 2 - 1];
    std::vector<double> z;
    for (DecimalExacto v : x) {
        v *= 2;
        v -= dobleMediana;
        z.push_back(std::fabs(CocienteExacto(v, 2)));
    }
    return z;
}

Columna LeeColumna(const Estudio& estudio, int j, char separador) {
    Columna c;
    const int n = estudio.NumeroReplicas();
    std::vector<DecimalExacto> exactos;
    for (int i = 1; i <= n; ++i) {
        c.valores.push_back(estudio.ValorDato(j, i, separador));
        if (const auto exacto = DecimalExacto::Lee(estudio.Dato(j, i), separador)) exactos.push_back(*exacto);
    }
    if (static_cast<int>(exactos.size()) == n) {
        c.suma = DecimalExacto();
        for (const DecimalExacto& x : exactos)
            *c.suma += x;
        c.media = CocienteExacto(*c.suma, n);
        c.residuos = ResiduosExactos(exactos, *c.suma);
        c.desviacionesMediana = DesviacionesExactas(exactos);
        c.exacta = true;
    } else {
        c.media = Cociente(SumaCompensada(c.valores), n);
        for (double x : c.valores)
            c.residuos.push_back(Revisa(x - c.media));
    }
    for (double r : c.residuos)
        c.sumaCuadrados = Suma(c.sumaCuadrados, Producto(r, r));
    return c;
}

// The difference of two column means, exact before its one rounding when both
// sums are.
double Diferencia(const Columna& a, const Columna& inicial, int n) {
    if (a.suma && inicial.suma) {
        DecimalExacto d = *a.suma;
        d -= *inicial.suma;
        return Revisa(d.Cociente(n));
    }
    return Revisa(a.media - inicial.media);
}

// Residual values told apart by more than `umbral`.
int ValoresDistintos(std::vector<double> residuos, double umbral) {
    std::sort(residuos.begin(), residuos.end());
    int distintos = residuos.empty() ? 0 : 1;
    for (std::size_t i = 1; i < residuos.size(); ++i)
        if (residuos[i] - residuos[i - 1] > umbral) ++distintos;
    return distintos;
}

void NotasDeMediasCero(AnalisisAmpliado& a) {
    if (a.mediaInicial == 0)
        a.notas.push_back("La media inicial es 0: los porcentajes de la media inicial, la equivalencia y "
                          "el coeficiente de variación de " +
                          Comillas(a.tituloInicial) + " no tienen valor.");
    for (const CondicionAmpliada& c : a.resultados)
        if (!c.cv)
            a.notas.push_back("La media de " + Comillas(c.titulo) +
                              " es 0: su coeficiente de variación no tiene valor.");
}

void NotaDeDictamenes(AnalisisAmpliado& a) {
    std::vector<std::string> difieren;
    for (const CondicionAmpliada& c : a.resultados)
        if (c.dictamen != c.dictamenExacto) difieren.push_back(c.titulo);
    if (difieren.empty()) return;
    const std::string tabla = FormatoGeneral(a.tTabla, 6, '.');
    const std::string exacta = FormatoGeneral(a.tExacta, 6, '.');
    const std::string porque =
        a.glTabla < a.gl ? "la tabla da el valor impreso para gl = " + std::to_string(a.glTabla) +
                               ", el mayor de sus grados de libertad que no pasa de los " +
                               std::to_string(a.gl) + " del estudio"
                         : "la tabla da el valor para gl = " + std::to_string(a.gl) + " redondeado a dos decimales";
    a.notas.push_back("El dictamen con la t de tabla y el del intervalo exacto difieren en " +
                      ListaTitulos(difieren) + ": " + porque + " (t de tabla = " + tabla +
                      ", t exacta = " + exacta + ").");
}

void NotasDeSupuestos(AnalisisAmpliado& a, int distintos, int residuos) {
    if (a.shapiro.p) {
        if (*a.shapiro.p < kAlfa)
            a.notas.push_back(
                "Los residuos no parecen seguir una distribución normal "
                "(Shapiro–Wilk, p < 0.05): el método de Dunnett supone errores normales.");
        if (a.replicas == 2)
            a.notas.push_back(
                "Con 2 réplicas los dos residuos de cada columna son iguales y de signo contrario "
                "por construcción: la prueba de Shapiro–Wilk ve una simetría que no viene de los datos.");
        if (2 * distintos <= residuos)
            a.notas.push_back("Los residuos toman solo " + std::to_string(distintos) + " valores distintos entre " +
                              std::to_string(residuos) +
                              ": con tantos empates, que vienen de la resolución de los datos, la prueba de "
                              "Shapiro–Wilk no es fiable.");
    } else {
        a.notas.push_back("Shapiro–Wilk sin valor: " + a.shapiro.motivo);
    }
    if (a.levene.p) {
        if (*a.levene.p < kAlfa)
            a.notas.push_back(
                "Las varianzas de las columnas no parecen iguales "
                "(Brown–Forsythe, p < 0.05): el método de Dunnett supone varianzas iguales.");
    } else {
        a.notas.push_back("Brown–Forsythe sin valor: " + a.levene.motivo);
    }
}

std::string Titulo(const Estudio& estudio, int j) {
    return j < static_cast<int>(estudio.TitulosColumna.size()) ? estudio.TitulosColumna[j] : std::string();
}

}  // namespace

int GradosDeTabla(int gl) {
    static constexpr int kImpresos[] = {120, 60, 40, 30, 24, 20, 19, 18, 17, 16, 15,
                                        14,  13, 12, 11, 10, 9,  8,  7,  6,  5};
    for (int g : kImpresos)
        if (g <= gl) return g;
    return gl;
}

bool MargenValido(double margen) { return std::isfinite(margen) && margen > 0; }

namespace {

std::optional<DictamenEquivalencia> EquivalenciaDeLimites(const std::optional<double>& bajo,
                                                          const std::optional<double>& alto, double margen) {
    if (!MargenValido(margen)) throw std::invalid_argument("margen de aceptación no válido");
    if (!bajo || !alto) return std::nullopt;
    return -margen <= *bajo && *alto <= margen ? DictamenEquivalencia::Equivalente
                                               : DictamenEquivalencia::NoEquivalente;
}

bool Rechaza(const PruebaSupuesto& prueba) { return prueba.p && *prueba.p < kAlfa; }

}  // namespace

std::optional<DictamenEquivalencia> Equivalencia(const CondicionAmpliada& c, double margen) {
    return EquivalenciaDeLimites(c.licPorcentaje, c.lscPorcentaje, margen);
}

std::optional<DictamenEquivalencia> EquivalenciaDesigual(const CondicionAmpliada& c, double margen) {
    return EquivalenciaDeLimites(c.licDesigualPorcentaje, c.lscDesigualPorcentaje, margen);
}

MetodoRecomendado Recomienda(const PruebaSupuesto& normalidad, const PruebaSupuesto& varianzas) {
    if (Rechaza(normalidad)) return MetodoRecomendado::Steel;
    if (Rechaza(varianzas)) return MetodoRecomendado::VarianzasDesiguales;
    return MetodoRecomendado::Dunnett;
}

const char* TextoEquivalencia(DictamenEquivalencia e) {
    return e == DictamenEquivalencia::Equivalente ? "EQUIVALENTE" : "NO EQUIVALENTE";
}

const char* TextoDictamen(Dictamen i) {
    return i == Dictamen::Estable ? "ESTABLE" : "INESTABLE";
}

LecturaMargen LeeMargen(const std::string& texto, double& margen) {
    std::string t = texto;
    std::replace(t.begin(), t.end(), ',', '.');
    double v = 0;
    if (!IntentaLeeReal(t, '.', v)) return LecturaMargen::NoEsNumero;
    if (!MargenValido(v)) return LecturaMargen::NoPositivo;
    margen = v;
    return LecturaMargen::Valido;
}

namespace {

// Interval limits in percent of the initial mean, lower one first (with a
// negative initial mean the percents come in reverse order); none for an
// initial mean of 0.
void LimitesPorcentaje(double lic, double lsc, double mediaInicial, std::optional<double>& bajo,
                       std::optional<double>& alto) {
    const auto b = Porcentaje(lic, mediaInicial);
    const auto a = Porcentaje(lsc, mediaInicial);
    if (!b || !a) return;
    bajo = std::min(*b, *a);
    alto = std::max(*b, *a);
}

// The figures of one condition; `medioTabla` and `medio` are the half-widths
// of the intervals with the table's and the exact critical value.
CondicionAmpliada CalculaCondicion(const AnalisisAmpliado& a, const Columna& columna, const Columna& inicial,
                                   double medioTabla, double medio) {
    CondicionAmpliada c;
    c.media = columna.media;
    c.desviacion = Revisa(std::sqrt(Cociente(columna.sumaCuadrados, a.replicas - 1)));
    c.cv = Porcentaje(c.desviacion, c.media);
    c.porcentajeInicial = Porcentaje(c.media, a.mediaInicial);
    c.diferencia = Diferencia(columna, inicial, a.replicas);
    c.lic = Revisa(c.diferencia - medioTabla);
    c.lsc = Revisa(medioTabla + c.diferencia);
    c.dictamen = Interpretacion(c.lic, c.lsc);
    c.licExacto = Revisa(c.diferencia - medio);
    c.lscExacto = Revisa(c.diferencia + medio);
    c.dictamenExacto = Interpretacion(c.licExacto, c.lscExacto);
    LimitesPorcentaje(c.licExacto, c.lscExacto, a.mediaInicial, c.licPorcentaje, c.lscPorcentaje);
    return c;
}

// The unequal-variance comparison and Steel's test of every condition, and
// which comparison to read.
void CalculaAlternativas(AnalisisAmpliado& a, const std::vector<Columna>& columnas) {
    std::vector<double> varianzas, diferencias;
    std::vector<std::vector<double>> valores;
    for (const Columna& c : columnas) {
        varianzas.push_back(Cociente(c.sumaCuadrados, a.replicas - 1));
        valores.push_back(c.valores);
    }
    for (const CondicionAmpliada& c : a.resultados)
        diferencias.push_back(c.diferencia);
    const auto desiguales = ComparaConVarianzasDesiguales(varianzas, diferencias, a.replicas, kAlfa);
    const PruebaSteel steel = CalculaPruebaSteel(valores);
    for (std::size_t i = 0; i < a.resultados.size(); ++i) {
        CondicionAmpliada& c = a.resultados[i];
        c.desigual = desiguales[i];
        c.dictamenDesigual = Interpretacion(c.desigual.lic, c.desigual.lsc);
        LimitesPorcentaje(c.desigual.lic, c.desigual.lsc, a.mediaInicial, c.licDesigualPorcentaje,
                          c.lscDesigualPorcentaje);
        c.steel = steel.comparaciones[i];
        c.dictamenSteel = c.steel.pAjustado < kAlfa ? Dictamen::Inestable : Dictamen::Estable;
    }
    a.formaSteel = steel.forma;
    a.repartosSteel = steel.arreglos;
    a.empatesSteel = steel.valoresEmpatados;
    a.pMinimoSteel = steel.pMinimo;
    a.recomendado = Recomienda(a.shapiro, a.levene);
}

// With an error variance of 0 every column is constant: each difference is
// exact, its interval is the difference itself, and a p-value would divide by
// a variance of 0. The verdicts follow the rule of every interval: a single
// point at a difference other than 0 does not contain 0.
void NotaDeVarianzaCero(AnalisisAmpliado& a) {
    std::vector<std::string> iguales, distintas;
    for (const CondicionAmpliada& c : a.resultados)
        (c.diferencia == 0 ? iguales : distintas).push_back(c.titulo);
    std::string nota =
        "La varianza del error es 0 (en cada columna todos los valores son iguales): la diferencia de cada "
        "condición con la inicial es exacta, su intervalo exacto se reduce a la diferencia misma y no hay "
        "p ajustado.";
    if (!iguales.empty()) nota += " Con diferencia 0, ESTABLE: " + ListaTitulos(iguales) + ".";
    if (!distintas.empty())
        nota += " Con diferencia distinta de 0, INESTABLE (el intervalo, un solo punto, no contiene el 0): " +
                ListaTitulos(distintas) + ".";
    a.notas.push_back(nota);
}

}  // namespace

AnalisisAmpliado CalculaAnalisisAmpliado(const Estudio& estudio, char separador) {
    RevisaCuentas(estudio);
    AnalisisAmpliado a;
    const int k = estudio.NumeroCondiciones();
    const int n = estudio.NumeroReplicas();
    a.metodo = estudio.Metodo;
    a.analista = estudio.Analista;
    a.fecha = estudio.Fecha;
    a.condiciones = k;
    a.replicas = n;
    a.gl = (k + 1) * (n - 1);
    a.glTabla = GradosDeTabla(a.gl);
    a.tTabla = ValorTablaDunnett(k, n).value();  // (k and n checked in range above)
    a.tExacta = dunnett::ValorCritico5(k, a.gl);

    std::vector<Columna> columnas;
    double sumaCuadrados = 0, escala = 0;
    bool exactos = true;
    std::vector<double> residuos;
    std::vector<std::vector<double>> grupos, desviaciones;
    for (int j = 0; j <= k; ++j) {
        columnas.push_back(LeeColumna(estudio, j, separador));
        const Columna& c = columnas.back();
        sumaCuadrados = Suma(sumaCuadrados, c.sumaCuadrados);
        residuos.insert(residuos.end(), c.residuos.begin(), c.residuos.end());
        for (double x : c.valores)
            escala = std::max(escala, std::fabs(x));
        exactos = exactos && c.exacta;
        grupos.push_back(c.valores);
        desviaciones.push_back(c.desviacionesMediana);
    }
    a.cme = Cociente(sumaCuadrados, a.gl);

    const Columna& inicial = columnas[0];
    a.tituloInicial = Titulo(estudio, 0);
    a.mediaInicial = inicial.media;
    a.desviacionInicial = Revisa(std::sqrt(Cociente(inicial.sumaCuadrados, n - 1)));
    a.cvInicial = Porcentaje(a.desviacionInicial, a.mediaInicial);

    const dunnett::DistribucionDunnett distribucion(k, a.gl);
    const double h = Revisa(std::sqrt(Cociente(Producto(2.0, a.cme), n)));
    const double medioTabla = Producto(Revisa(std::sqrt(Producto(Cociente(2.0, n), a.cme))), a.tTabla);
    const double medio = Producto(a.tExacta, h);
    for (int j = 1; j <= k; ++j) {
        CondicionAmpliada c = CalculaCondicion(a, columnas[j], inicial, medioTabla, medio);
        c.titulo = Titulo(estudio, j);
        // |diferencia| / h may be +infinity (then p is 0) or below the smallest
        // normal double (then p is 1 whatever its last digits).
        if (h > 0) c.pAjustado = distribucion.Cola(std::fabs(c.diferencia) / h);
        a.resultados.push_back(std::move(c));
    }
    if (a.cme == 0) NotaDeVarianzaCero(a);
    NotasDeMediasCero(a);
    NotaDeDictamenes(a);

    // Residuals and deviations from the exact decimals are tested unless they
    // are all exactly 0; the doubles' noise is no spread.
    a.shapiro = exactos ? ShapiroWilkExacto(residuos) : ShapiroWilk(residuos, escala);
    a.levene = exactos ? BrownForsytheDeDesviaciones(desviaciones) : BrownForsythe(grupos);
    a.leveneGl1 = k;
    a.leveneGl2 = a.gl;
    NotasDeSupuestos(a, ValoresDistintos(residuos, exactos ? 0.0 : 1e-9 * escala),
                     static_cast<int>(residuos.size()));
    CalculaAlternativas(a, columnas);
    return a;
}
