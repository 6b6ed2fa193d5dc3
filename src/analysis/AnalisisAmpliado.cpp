#include "analysis/AnalisisAmpliado.h"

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

// A fault is the program's error, never an infinity or a NaN.
double Revisa(double v) {
    if (std::isnan(v)) throw ErrorAritmetico(kOperacionInvalida);
    if (std::isinf(v)) throw ErrorAritmetico(kDesbordamiento);
    return v;
}
// A quotient by a figure that may be 0: then it has no value.
std::optional<double> CocienteSiHay(double a, double b) {
    if (b == 0) return std::nullopt;
    return Revisa(a / b);
}
std::optional<double> Porcentaje(double a, double b) {
    const auto q = CocienteSiHay(a, b);
    if (!q) return std::nullopt;
    return Revisa(100.0 * *q);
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

// One column of the study: its values and the exact sum of the decimals typed
// (none when a cell is too long or too far from a double's range to be summed
// exactly; then the compensated sum of the doubles stands in).
struct Columna {
    std::vector<double> valores;
    std::optional<DecimalExacto> suma = DecimalExacto();
    double media = 0;
    double sumaCuadrados = 0;  // of the residuals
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

Columna LeeColumna(const Estudio& estudio, int j, char separador) {
    Columna c;
    const int n = estudio.NumeroReplicas();
    for (int i = 1; i <= n; ++i) {
        c.valores.push_back(estudio.ValorDato(j, i, separador));
        const auto exacto = DecimalExacto::Lee(estudio.Dato(j, i), separador);
        if (exacto && c.suma)
            *c.suma += *exacto;
        else
            c.suma.reset();
    }
    c.media = Revisa(c.suma ? c.suma->Cociente(n) : SumaCompensada(c.valores) / n);
    for (double x : c.valores) {
        const double r = Revisa(x - c.media);
        c.sumaCuadrados = Revisa(c.sumaCuadrados + Revisa(r * r));
    }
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

// Residual values told apart at a billionth of the data's scale.
int ValoresDistintos(std::vector<double> residuos, double escala) {
    std::sort(residuos.begin(), residuos.end());
    int distintos = residuos.empty() ? 0 : 1;
    for (std::size_t i = 1; i < residuos.size(); ++i)
        if (residuos[i] - residuos[i - 1] > 1e-9 * escala) ++distintos;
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

std::optional<DictamenEquivalencia> Equivalencia(const CondicionAmpliada& c, double margen) {
    if (!MargenValido(margen)) throw std::invalid_argument("margen de aceptación no válido");
    if (!c.licPorcentaje || !c.lscPorcentaje) return std::nullopt;
    return -margen <= *c.licPorcentaje && *c.lscPorcentaje <= margen ? DictamenEquivalencia::Equivalente
                                                                     : DictamenEquivalencia::NoEquivalente;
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
    std::vector<double> residuos;
    std::vector<std::vector<double>> grupos;
    for (int j = 0; j <= k; ++j) {
        columnas.push_back(LeeColumna(estudio, j, separador));
        const Columna& c = columnas.back();
        sumaCuadrados = Revisa(sumaCuadrados + c.sumaCuadrados);
        for (double x : c.valores) {
            residuos.push_back(x - c.media);
            escala = std::max(escala, std::fabs(x));
        }
        grupos.push_back(c.valores);
    }
    a.cme = Revisa(sumaCuadrados / a.gl);

    const Columna& inicial = columnas[0];
    a.tituloInicial = Titulo(estudio, 0);
    a.mediaInicial = inicial.media;
    a.desviacionInicial = Revisa(std::sqrt(inicial.sumaCuadrados / (n - 1)));
    a.cvInicial = Porcentaje(a.desviacionInicial, a.mediaInicial);

    const dunnett::DistribucionDunnett distribucion(k, a.gl);
    const double h = Revisa(std::sqrt(2.0 * a.cme / n));
    const double medioTabla = Revisa(Revisa(std::sqrt(2.0 / n * a.cme)) * a.tTabla);
    const double medio = Revisa(a.tExacta * h);
    for (int j = 1; j <= k; ++j) {
        CondicionAmpliada c;
        c.titulo = Titulo(estudio, j);
        c.media = columnas[j].media;
        c.desviacion = Revisa(std::sqrt(columnas[j].sumaCuadrados / (n - 1)));
        c.cv = Porcentaje(c.desviacion, c.media);
        c.porcentajeInicial = Porcentaje(c.media, a.mediaInicial);
        c.diferencia = Diferencia(columnas[j], inicial, n);
        c.lic = Revisa(c.diferencia - medioTabla);
        c.lsc = Revisa(medioTabla + c.diferencia);
        c.dictamen = Interpretacion(c.lic, c.lsc);
        c.licExacto = Revisa(c.diferencia - medio);
        c.lscExacto = Revisa(c.diferencia + medio);
        c.dictamenExacto = Interpretacion(c.licExacto, c.lscExacto);
        const auto bajo = Porcentaje(c.licExacto, a.mediaInicial);
        const auto alto = Porcentaje(c.lscExacto, a.mediaInicial);
        if (bajo && alto) {
            // With a negative initial mean the percents come in reverse order.
            c.licPorcentaje = std::min(*bajo, *alto);
            c.lscPorcentaje = std::max(*bajo, *alto);
        }
        const double dif = std::fabs(c.diferencia);
        if (h > 0) {
            c.pAjustado = distribucion.Cola(dif / h);  // dif / h may be +infinity: then p is 0
        } else if (dif > 0) {
            c.pAjustado = 0.0;
        } else {
            a.notas.push_back("La varianza del error es 0 y la media de " + Comillas(c.titulo) +
                              " es igual a la inicial: no hay p ajustado.");
        }
        a.resultados.push_back(std::move(c));
    }
    NotasDeMediasCero(a);
    NotaDeDictamenes(a);

    a.shapiro = ShapiroWilk(residuos, escala);
    a.levene = BrownForsythe(grupos);
    a.leveneGl1 = k;
    a.leveneGl2 = a.gl;
    NotasDeSupuestos(a, ValoresDistintos(residuos, escala), static_cast<int>(residuos.size()));
    return a;
}
