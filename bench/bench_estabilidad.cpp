// Timing of one evaluation of a 10 x 10 study and of one file round trip.
#include "analysis/CalculoEstabilidad.h"
#include "capture/Estudio.h"
#include "results/LineasInforme.h"
#include "studyfile/ArchivoEstudio.h"

#include "EstudioBanco.h"

#include <benchmark/benchmark.h>

namespace {

// Each value is 95 + 0.37c + 0.113r cut to 7 characters. std::to_string writes six decimals, so c
// = 3, r = 2 gives 96.336000 and the cell "96.3360". The largest, 99.83 at c = r = 10, stays below
// 100, so every cell has four decimals.
Estudio Estudio10x10() {
    return EstudioBanco10x10([](int c, int r) { return std::to_string(95 + c * 0.37 + r * 0.113).substr(0, 7); });
}

void BM_CalculaEstabilidad(benchmark::State& state) {
    const Estudio e = Estudio10x10();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaEstabilidad(e, '.'));
}
BENCHMARK(BM_CalculaEstabilidad);

// The evaluation runs inside the loop too, so the cost of the two report parts is this time less
// that of BM_CalculaEstabilidad.
void BM_CalculaEstabilidadEInforme(benchmark::State& state) {
    const Estudio e = Estudio10x10();
    for (auto _ : state) {
        const ResultadosEstabilidad r = CalculaEstabilidad(e, '.');
        auto a = InformeParteA(e);
        auto b = InformeParteB(e, r, '.');
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_CalculaEstabilidadEInforme);

// The round trip stays in memory: the written bytes go straight to the reader, with no disk time.
void BM_ArchivoIdaYVuelta(benchmark::State& state) {
    const Estudio e = Estudio10x10();
    for (auto _ : state) {
        const std::string bytes = EscribeArchivoEstudio(e);
        benchmark::DoNotOptimize(LeeArchivoEstudio(bytes));
    }
}
BENCHMARK(BM_ArchivoIdaYVuelta);

}  // namespace

#include "base/FormatoGeneral.h"

namespace {

void BM_FormatoGeneral(benchmark::State& state) {
    const double valores[] = {101.333333333, 0.990099009, -4.33518, 2.345207879,
                              1234.5,        0.00001234,  99.0,     5.33518};
    // One iteration formats all eight values, so the time reported is for eight calls.
    for (auto _ : state)
        for (double v : valores)
            benchmark::DoNotOptimize(FormatoGeneral(v, 6, '.'));
}
BENCHMARK(BM_FormatoGeneral);

}  // namespace
