#include "analysis/TextosAnalisis.h"

#include "analysis/AnalisisAmpliado.h"
#include "base/FormatoGeneral.h"

#include <cstdint>

namespace {

std::string F(double v, char s) { return FormatoGeneral(v, 6, s); }
std::string F(const std::optional<double>& v, char s) { return v ? F(*v, s) : kSinValor; }

using FuncionEquivalencia = std::optional<DictamenEquivalencia> (*)(const CondicionAmpliada&, double);

std::string TextoEquivalencia(const CondicionAmpliada& c, std::optional<double> margen,
                              FuncionEquivalencia equivalencia = Equivalencia) {
    if (!margen || !MargenValido(*margen)) return "";
    const auto e = equivalencia(c, *margen);
    return e ? TextoEquivalencia(*e) : kSinValor;
}

std::string P(const std::optional<double>& p, char s) { return p ? TextoP(*p, s) : kSinValor; }

// "Shapiro–Wilk, p = 0.0123" or "Shapiro–Wilk: sin valor".
std::string Prueba(const char* nombre, const PruebaSupuesto& prueba, char s) {
    return prueba.p ? std::string(nombre) + ", p = " + TextoP(*prueba.p, s) : std::string(nombre) + ": sin valor";
}

std::string RazonLectura(const AnalisisAmpliado& a) {
    const bool normalidad = a.shapiro.p && *a.shapiro.p < kAlfa;
    const bool varianzas = a.levene.p && *a.levene.p < kAlfa;
    if (normalidad && varianzas)
        return "Qué leer: rangos de Steel, con cautela. Se rechazan al 5 % la normalidad de los residuos y la "
               "igualdad de varianzas";
    if (normalidad) return "Qué leer: rangos de Steel. Se rechaza al 5 % la normalidad de los residuos";
    if (varianzas)
        return "Qué leer: varianzas desiguales. Se rechaza al 5 % la igualdad de varianzas, no la normalidad de "
               "los residuos";
    return "Qué leer: Dunnett. No se rechaza al 5 % ni la normalidad de los residuos ni la igualdad de varianzas";
}

std::string PorQueLectura(const AnalisisAmpliado& a) {
    const bool varianzas = a.levene.p && *a.levene.p < kAlfa;
    switch (a.recomendado) {
    case MetodoRecomendado::Steel:
        return varianzas ? ": la prueba de Steel no supone normalidad, pero con varianzas distintas responde "
                           "también a diferencias de dispersión, no solo de nivel."
                         : ": la prueba de Steel no supone normalidad.";
    case MetodoRecomendado::VarianzasDesiguales:
        return ": cada condición se compara con su propia varianza.";
    case MetodoRecomendado::Dunnett:
        break;
    }
    if (!a.shapiro.p || !a.levene.p)
        return ": ninguna comprobación rechaza los supuestos de Dunnett, y las otras comparaciones quedan como "
               "apoyo.";
    return ": se cumplen los supuestos de Dunnett, y las otras comparaciones quedan como apoyo.";
}

std::string Entero(std::uint64_t v) { return std::to_string(v); }

}  // namespace

std::string TextoP(double p, char separador) {
    if (p < 1e-12) return "< " + FormatoGeneral(1e-12, 6, separador);
    return F(p, separador);
}

std::vector<std::vector<std::string>> FilasAnalisis(const AnalisisAmpliado& a, std::optional<double> margen,
                                                    char s) {
    std::vector<std::vector<std::string>> filas;
    filas.push_back({"CONDICIÓN", "MEDIA", "% DEL INICIAL", "DIFERENCIA", "LIC EXACTO", "LSC EXACTO",
                     "P AJUSTADO", "INTERPRETACIÓN", "EQUIVALENCIA"});
    for (const CondicionAmpliada& c : a.resultados) {
        filas.push_back({c.titulo, F(c.media, s), F(c.porcentajeInicial, s), F(c.diferencia, s),
                         F(c.licExacto, s), F(c.lscExacto, s), c.pAjustado ? TextoP(*c.pAjustado, s) : kSinValor,
                         TextoDictamen(c.dictamen), TextoEquivalencia(c, margen)});
    }
    return filas;
}

std::string LineaValoresCriticos(const AnalisisAmpliado& a, char s) {
    return "t de tabla = " + F(a.tTabla, s) + "    t exacta = " + F(a.tExacta, s) +
           "    (gl = " + std::to_string(a.gl) + ")";
}

std::vector<std::string> LineasSupuestos(const AnalisisAmpliado& a, char s) {
    std::vector<std::string> l;
    if (a.shapiro.estadistico && a.shapiro.p)
        l.push_back("Normalidad de los residuos (Shapiro–Wilk): W = " + F(*a.shapiro.estadistico, s) +
                    ", p = " + TextoP(*a.shapiro.p, s) +
                    (*a.shapiro.p < 0.05 ? ". No parecen normales." : ". Sin evidencia en contra."));
    else
        l.push_back("Normalidad de los residuos (Shapiro–Wilk): sin valor.");
    if (a.levene.estadistico && a.levene.p)
        l.push_back("Igualdad de varianzas (Brown–Forsythe): F(" + std::to_string(a.leveneGl1) + ", " +
                    std::to_string(a.leveneGl2) + ") = " + F(*a.levene.estadistico, s) + ", p = " + TextoP(*a.levene.p, s) +
                    (*a.levene.p < 0.05 ? ". No parecen iguales." : ". Sin evidencia en contra."));
    else
        l.push_back("Igualdad de varianzas (Brown–Forsythe): sin valor.");
    for (const std::string& nota : a.notas)
        l.push_back(nota);
    return l;
}

std::vector<std::vector<std::string>> FilasVarianzasDesiguales(const AnalisisAmpliado& a,
                                                               std::optional<double> margen, char s) {
    std::vector<std::vector<std::string>> filas;
    filas.push_back({"CONDICIÓN", "DIFERENCIA", "ERROR ESTÁNDAR", "GL", "VALOR CRÍTICO", "LIC", "LSC",
                     "P AJUSTADO", "INTERPRETACIÓN", "EQUIVALENCIA"});
    for (const CondicionAmpliada& c : a.resultados) {
        const ComparacionVarianzasDesiguales& d = c.desigual;
        filas.push_back({c.titulo, F(d.diferencia, s), F(d.errorEstandar, s), F(d.gl, s), F(d.valorCritico, s),
                         F(d.lic, s), F(d.lsc, s), P(d.pAjustado, s), TextoDictamen(c.dictamenDesigual),
                         TextoEquivalencia(c, margen, EquivalenciaDesigual)});
    }
    return filas;
}

std::vector<std::vector<std::string>> FilasSteel(const AnalisisAmpliado& a, char s) {
    std::vector<std::vector<std::string>> filas;
    filas.push_back({"CONDICIÓN", "SUMA DE RANGOS", "Z", "P AJUSTADO", "INTERPRETACIÓN"});
    for (const CondicionAmpliada& c : a.resultados)
        filas.push_back({c.titulo, F(c.steel.sumaRangos, s), F(c.steel.z, s), TextoP(c.steel.pAjustado, s),
                         TextoDictamen(c.dictamenSteel)});
    return filas;
}

std::string LineaMetodoVarianzas() {
    return "Varianzas desiguales (Hasler y Hothorn, 2008): cada diferencia con su propio error estándar, "
           "t multivariante con la correlación que dan las varianzas y gl de Satterthwaite por comparación.";
}

std::string LineaMetodoSteel(const AnalisisAmpliado& a, char s) {
    const std::string limite = Entero(kArreglosExactosMaximos);
    const std::string repartos =
        a.repartosSteel ? Entero(*a.repartosSteel) : "más de " + Entero(UINT64_MAX);
    const std::string valores = std::to_string((a.condiciones + 1) * a.replicas);
    std::string l = "Rangos de Steel (1959), ";
    if (a.formaSteel == FormaSteel::Exacta) {
        l += "forma exacta: el p ajustado cuenta los " + repartos + " repartos de los " + valores +
             " valores entre las columnas (la forma exacta se usa hasta " + limite + " repartos).";
    } else {
        const double rho = static_cast<double>(a.replicas) / (2.0 * a.replicas + 1.0);
        l += "forma de muestra grande: z normales con correlación n/(2n + 1) = " + F(rho, s) +
             " (la forma exacta se usa hasta " + limite + " repartos de los " + valores +
             " valores entre las columnas; aquí son " + repartos + ").";
    }
    if (a.empatesSteel == 0) return l + " Sin empates.";
    l += " Empates: " + std::to_string(a.empatesSteel) + " valores comparten su valor con otro y toman el rango medio";
    return l + (a.formaSteel == FormaSteel::Exacta ? "; los repartos los conservan."
                                                  : "; la varianza de cada suma de rangos se corrige por ellos.");
}

std::string LineaLectura(const AnalisisAmpliado& a, char s) {
    std::string l = RazonLectura(a) + " (" + Prueba("Shapiro–Wilk", a.shapiro, s) + "; " +
                    Prueba("Brown–Forsythe", a.levene, s) + ")" + PorQueLectura(a);
    if (a.recomendado == MetodoRecomendado::Steel && a.pMinimoSteel && *a.pMinimoSteel >= kAlfa)
        l += " Con " + std::to_string(a.replicas) + " réplicas la forma exacta no da p menor que " +
             TextoP(*a.pMinimoSteel, s) + ": no puede señalar ninguna diferencia al 5 %.";
    return l + " El dictamen de estabilidad del estudio sigue siendo el de Dunnett.";
}

const char* ClaveMetodo(MetodoRecomendado m) {
    switch (m) {
    case MetodoRecomendado::VarianzasDesiguales:
        return "varianzas_desiguales";
    case MetodoRecomendado::Steel:
        return "steel";
    case MetodoRecomendado::Dunnett:
        break;
    }
    return "dunnett";
}
