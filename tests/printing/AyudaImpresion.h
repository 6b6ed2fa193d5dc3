#pragma once
// Studies, results and look-ups shared by the printing tests.
#include "analysis/CalculoEstabilidad.h"
#include "capture/Estudio.h"
#include "printing/LienzoGrabador.h"

#include <string>
#include <vector>

// A study of k conditions and n replicates whose cells read "v<g>.<r>" (grid
// column g, row r) and whose texts are recognisable.
inline Estudio EstudioDePrueba(int k, int n) {
    Estudio e;
    e.Metodo = "Método HPLC";
    e.Analista = "Q.F.B. Ana";
    e.Fecha = "15/12/2026";
    e.Condiciones = std::to_string(k);
    e.Replicas = std::to_string(n);
    e.AceptaReplicaciones();
    for (int c = 0; c <= k; ++c)
        for (int r = 1; r <= n; ++r)
            e.PonDato(c, r, "v" + std::to_string(c + 1) + "." + std::to_string(r));
    return e;
}

// Results with recognisable numbers: Media[i] = 100 + i, LIC[i] = -1 - i/10,
// LSC[i] = 2 + i/10 (stable), DifAbs[i] = i/4, DesvEst[i] = 1 + i/100,
// CoefVar[i] = 2 + i/100.
inline ResultadosEstabilidad ResultadosDePrueba(int k) {
    ResultadosEstabilidad r;
    for (int i = 0; i <= k; ++i) {
        r.Media[i] = 100 + i;
        r.DesvEst[i] = 1 + i / 100.0;
        r.CoefVar[i] = 2 + i / 100.0;
        if (i > 0) {
            r.DifAbs[i] = i / 4.0;
            r.LIC[i] = -1 - i / 10.0;
            r.LSC[i] = 2 + i / 10.0;
        }
    }
    r.PromedioTotal = 98.7654321;
    r.DesvEstTotal = 0.00001234;
    r.CoefVarTotal = -0.25;
    return r;
}

// The texts of the last job drawn at line y (in pixels), in drawing order.
inline std::vector<TextoGrabado> EnY(const LienzoGrabador& l, int y) {
    std::vector<TextoGrabado> r;
    for (const auto& t : l.Textos())
        if (t.y == y) r.push_back(t);
    return r;
}

// The text of the last job drawn at (x, y), or "<nada>".
inline std::string TextoEn(const LienzoGrabador& l, int x, int y) {
    for (const auto& t : l.Textos())
        if (t.x == x && t.y == y) return t.texto;
    return "<nada>";
}

// The first text of the last job equal to `texto`, or one at (-1, -1).
inline TextoGrabado Busca(const LienzoGrabador& l, const std::string& texto) {
    for (const auto& t : l.Textos())
        if (t.texto == texto) return t;
    return {-1, -1, 0, "<nada>"};
}

// The lines, in line numbers, on which the last job drew anything.
inline std::vector<int> RenglonesUsados(const LienzoGrabador& l, int altoRenglon) {
    std::vector<int> r;
    for (const auto& t : l.Textos()) {
        const int renglon = t.y / altoRenglon;
        if (r.empty() || r.back() != renglon) {
            bool ya = false;
            for (int x : r)
                ya = ya || x == renglon;
            if (!ya) r.push_back(renglon);
        }
    }
    return r;
}
