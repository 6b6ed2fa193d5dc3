#include "results/LineasInforme.h"

#include "base/FormatoGeneral.h"
#include "capture/Estudio.h"
#include "results/TextosResultados.h"

#include <algorithm>

namespace {
std::string Blancos(std::size_t n) { return std::string(n, ' '); }
}  // namespace

std::vector<std::string> InformeParteA(const Estudio& e) {
    const int k = e.NumeroCondiciones();
    const int n = e.NumeroReplicas();
    std::vector<std::string> l;
    l.reserve(9 + static_cast<std::size_t>(std::max(k + 1, 0) * (std::max(n, 0) + 1)));
    l = {
        "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES",
        " ",
        "Nombre del método: " + e.Metodo,
        "Nombre del Analista: " + e.Analista,
        "Fecha: " + e.Fecha,
        "Número de condiciones de almacenaje tiempo (sin el inicial):",
        e.Condiciones,
        "Número de valoraciones (Replicaciones):",
        e.Replicas,
    };
    for (int c = 0; c <= k; ++c) {
        l.push_back(c < static_cast<int>(e.TitulosColumna.size()) ? e.TitulosColumna[c] : "");
        for (int r = 1; r <= n; ++r) {
            const std::string& dato = e.Dato(c, r);
            std::string& linea = l.emplace_back();
            linea.reserve(14 + dato.size());
            linea.append("Muestra ").append(std::to_string(r)).append(" = ").append(dato);
        }
    }
    return l;
}

std::vector<std::string> InformeParteB(const Estudio& e, const ResultadosEstabilidad& res, char sep) {
    const int k = e.NumeroCondiciones();
    auto f = [sep](double v, int p) { return FormatoGeneral(v, p, sep); };
    std::vector<std::string> l = {
        " ",
        "CONDICIÓN DE ALMACENAJE" + Blancos(4) + "MEDIA ARITMÉTICA" + Blancos(9) + "DIFERENCIA ABSOLUTA" +
            Blancos(15) + "LIC" + Blancos(21) + "LSC" + Blancos(20) + "INTERPRETACIÓN",
        "TIEMPO CERO" + Blancos(32) + f(res.Media[0], 6),
        " ",
    };
    for (int j = 1; j <= k; ++j)
        l.push_back(e.TitulosColumna[j] + Blancos(34) + f(res.Media[j], 4) + Blancos(41) +
                    f(res.DifAbs[j], 3) + Blancos(32) + f(res.LIC[j], 4) + Blancos(15) + f(res.LSC[j], 4) +
                    Blancos(13) + TextoVeredicto(Interpretacion(res.LIC[j], res.LSC[j])));
    l.push_back(" ");
    l.push_back(Blancos(34) + "DESVIACIÓN ESTÁNDAR" + Blancos(6) + "COEFICIENTE DE VARIACIÓN");
    for (int j = 1; j <= k; ++j)
        l.push_back(e.TitulosColumna[j] + Blancos(20) + f(res.DesvEst[j], 6) + Blancos(35) +
                    f(res.CoefVar[j], 6));
    l.push_back("");
    l.push_back("PROMEDIO TOTAL = " + f(res.PromedioTotal, 6));
    l.push_back("DESVIACIÓN ESTÁNDAR INICIAL = " + f(res.DesvEstInicial(), 6));
    l.push_back("COEFICIENTE DE VARIACIÓN INICIAL = " + f(res.CoefVarInicial(), 6));
    l.push_back(" ");
    l.push_back("DESVIACIÓN ESTÁNDAR TOTAL = " + f(res.DesvEstTotal, 6));
    l.push_back("COEFICIENTE DE VARIACIÓN TOTAL = " + f(res.CoefVarTotal, 6));
    return l;
}
