#include "analysis/TextosAnalisis.h"

#include "analysis/AnalisisAmpliado.h"
#include "base/FormatoGeneral.h"

namespace {

std::string F(double v, char s) { return FormatoGeneral(v, 6, s); }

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
    const bool conMargen = margen && MargenValido(*margen);
    for (const CondicionAmpliada& c : a.resultados) {
        filas.push_back({c.titulo, F(c.media, s), F(c.porcentajeInicial, s), F(c.diferencia, s),
                         F(c.licExacto, s), F(c.lscExacto, s), c.pAjustado ? TextoP(*c.pAjustado, s) : "—",
                         TextoDictamen(c.dictamen),
                         conMargen ? TextoEquivalencia(Equivalencia(c, *margen)) : ""});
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
        l.push_back("Igualdad de varianzas (Brown–Forsythe): F = " + F(*a.levene.estadistico, s) +
                    ", p = " + TextoP(*a.levene.p, s) +
                    (*a.levene.p < 0.05 ? ". No parecen iguales." : ". Sin evidencia en contra."));
    else
        l.push_back("Igualdad de varianzas (Brown–Forsythe): sin valor.");
    for (const std::string& nota : a.notas)
        l.push_back(nota);
    return l;
}
