#include "results/TextosResultados.h"

#include "base/FormatoGeneral.h"
#include "capture/Estudio.h"

std::string TextoVeredicto(Dictamen veredicto) {
    return veredicto == Dictamen::Estable ? "LA MUESTRA ES ESTABLE" : "LA MUESTRA ES INESTABLE";
}

TextosResultados TextosVentanaResultados(const Estudio& e, const ResultadosEstabilidad& res, char sep) {
    const int k = e.NumeroCondiciones();
    auto f = [sep](double v) { return FormatoGeneral(v, 6, sep); };
    TextosResultados t;
    t.Dunet.push_back(
        {"CONDICIÓN DE ALMACENAJE", "MEDIA ARITMÉTICA", "DIF ABS", " LIC", " LSC", " INTERPRETACIÓN"});
    t.Dunet.push_back({"         TIEMPO CERO", f(res.Media[0]), "", "", "", ""});
    for (int j = 1; j <= k; ++j)
        t.Dunet.push_back({e.TitulosColumna[j], f(res.Media[j]), f(res.DifAbs[j]), f(res.LIC[j]),
                           f(res.LSC[j]), TextoVeredicto(Interpretacion(res.LIC[j], res.LSC[j]))});

    t.Interv.push_back({"CONDICIÓN DE ALMACENAJE", "    DESVIACIÓN ESTÁNDAR", "COEFICIENTE DE VARIACIÓN"});
    t.Interv.push_back({"  INICIAL", f(res.DesvEst[0]), f(res.CoefVar[0])});
    for (int j = 1; j <= k; ++j)
        t.Interv.push_back({e.TitulosColumna[j], f(res.DesvEst[j]), f(res.CoefVar[j])});

    t.Memo = {
        "",
        "PROMEDIO TOTAL = " + f(res.PromedioTotal),
        "COEFICIENTE DE VARIACIÓN INICIAL = " + f(res.CoefVarInicial()),
        "DESVIACIÓN ESTÁNDAR INICIAL = " + f(res.DesvEstInicial()),
        "DESVIACIÓN ESTÁNDAR TOTAL = " + f(res.DesvEstTotal),
        "COEFICIENTE DE VARIACIÓN TOTAL = " + f(res.CoefVarTotal),
    };
    return t;
}
