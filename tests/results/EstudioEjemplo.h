#pragma once
// The worked example: 2 conditions, 3 replicates, "." as decimal separator.
#include "capture/Estudio.h"

#include <array>

inline constexpr std::array<std::array<const char*, 3>, 3> kValoresEjemplo{{
    {"100", "101", "102"},  // initial
    {"98", "99", "100"},    // CondTiemp1
    {"103", "104", "105"},  // CondTiemp2
}};

inline TEstudio EstudioEjemplo() {
    TEstudio e;
    e.Metodo = "Valoración por HPLC";
    e.Analista = "M. Pérez";
    e.Fecha = "12/03/1999";
    e.Condiciones = "2";
    e.Replicas = "3";
    e.AceptaReplicaciones();
    for (int c = 0; c < 3; ++c)
        for (int r = 1; r <= 3; ++r) e.PonDato(c, r, kValoresEjemplo[c][r - 1]);
    return e;
}
