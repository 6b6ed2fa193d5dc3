#pragma once
// Studies shared by the tests.
#include "capture/Estudio.h"

#include <initializer_list>
#include <string>
#include <vector>

// A study with the given counts, accepted, every cell filled from `columnas`
// (one list per data column, the initial one first).
inline Estudio EstudioCon(const std::vector<std::vector<std::string>>& columnas) {
    Estudio e;
    e.Condiciones = std::to_string(columnas.size() - 1);
    e.Replicas = std::to_string(columnas.front().size());
    e.AceptaReplicaciones();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        for (std::size_t r = 0; r < columnas[c].size(); ++r)
            e.PonDato(static_cast<int>(c), static_cast<int>(r + 1), columnas[c][r]);
    return e;
}

// The worked example: k = 2, n = 3, "." as decimal separator.
inline const std::vector<std::vector<std::string>> kValoresEjemplo = {
    {"100", "101", "102"},  // initial
    {"98", "99", "100"},    // CondTiemp1
    {"103", "104", "105"},  // CondTiemp2
};

inline Estudio EstudioEjemplo() {
    Estudio e = EstudioCon(kValoresEjemplo);
    e.Metodo = "Valoración por HPLC";
    e.Analista = "Q.F.B. María López";
    e.Fecha = "15/12/2026";
    return e;
}
