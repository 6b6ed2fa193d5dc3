// Timing of the qualification (it should take well under 5 s on the lab's
// PC): the known-answer cases the first time in a process (nothing of the
// Dunnett distribution computed yet) and again, and the installation check of
// build/programa with SHA-256 of every file.
#include "base/Sha256.h"
#include "qualification/CalificacionInstalacion.h"
#include "qualification/CalificacionOperacional.h"
#include "qualification/EjecucionCalificacion.h"
#include "qualification/HuellasEntrega.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OperacionalPrimeraVez(benchmark::State& estado) {
    for (auto _ : estado) {
        const ResultadoOperacional r = CalificacionOperacional(ProgramaInstalado());
        if (!r.Pasa()) estado.SkipWithError("un caso falla");
        benchmark::DoNotOptimize(r.casos.data());
    }
}
// Registered first and run once: the cost a user meets.
BENCHMARK(BM_OperacionalPrimeraVez)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OperacionalRepetida(benchmark::State& estado) {
    for (auto _ : estado)
        benchmark::DoNotOptimize(CalificacionOperacional(ProgramaInstalado()).casos.data());
}
BENCHMARK(BM_OperacionalRepetida)->Unit(benchmark::kMillisecond);

void BM_InstalacionProgramaLinux(benchmark::State& estado) {
    for (auto _ : estado) {
        const ResultadoInstalacion r = CalificacionInstalacion(ESTAB_PROGRAMA_INSTALADO, Sha256DeArchivo, HuellasDeLaEntrega());
        if (!r.Pasa()) estado.SkipWithError("build/programa no pasa (¿está construido?)");
        benchmark::DoNotOptimize(r.correctos);
    }
}
BENCHMARK(BM_InstalacionProgramaLinux)->Unit(benchmark::kMillisecond);

}  // namespace
