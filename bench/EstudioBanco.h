#pragma once
// The study the benchmarks time: 10 conditions of 10 replicates, each value
// given by `valor(condicion, replica)`.
#include "capture/Estudio.h"

#include <string>

template <typename Valor>
Estudio EstudioBanco10x10(Valor valor) {
    Estudio e;
    e.Metodo = "Valoración por HPLC";
    e.Analista = "Analista";
    e.Fecha = "15/12/2026";
    e.Condiciones = "10";
    e.Replicas = "10";
    e.AceptaReplicaciones();
    for (int c = 0; c <= 10; ++c)
        for (int r = 1; r <= 10; ++r) e.PonDato(c, r, valor(c, r));
    return e;
}

// Values 100.1 to 110.10: condition plus 100, then the replicate.
inline Estudio EstudioBanco10x10() {
    return EstudioBanco10x10([](int c, int r) { return std::to_string(100 + c) + "." + std::to_string(r); });
}
