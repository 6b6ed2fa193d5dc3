// Timing of the extended analysis: one 10 x 10 study, and the batch of
// estabilidad --analisis over 10 000 study files of 10 conditions and 10
// replicates each, read from disk in one process.
#include "analysis/AnalisisAmpliado.h"
#include "analysis/ComparacionVarianzasDesiguales.h"
#include "analysis/DistribucionDunnett.h"
#include "analysis/PruebaSteel.h"
#include "app/LineaAnalisis.h"
#include "capture/Estudio.h"
#include "studyfile/ArchivoEstudio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A plausible assay of k conditions and n replicates: about 100 % with each
// column's spread drawn from [dispersionMinima, dispersionMaxima], each
// condition shifted by up to ±3 (so that p-values spread over their range).
Estudio EstudioDeDiseno(std::mt19937& azar, int k, int n, double dispersionMinima = 0.5,
                        double dispersionMaxima = 2.0) {
    std::normal_distribution<double> ruido(0.0, 1.0);
    std::uniform_real_distribution<double> desplazamiento(-3.0, 3.0), dispersion(dispersionMinima, dispersionMaxima);
    Estudio e;
    e.Metodo = "Valoración por HPLC";
    e.Analista = "Analista";
    e.Fecha = "15/12/2026";
    e.Condiciones = std::to_string(k);
    e.Replicas = std::to_string(n);
    e.AceptaReplicaciones();
    for (int c = 0; c <= k; ++c) {
        const double media = 100 + (c ? desplazamiento(azar) : 0.0);
        const double sigma = dispersion(azar);
        for (int r = 1; r <= n; ++r) {
            char texto[32];
            std::snprintf(texto, sizeof texto, "%.2f", media + sigma * ruido(azar));
            e.PonDato(c, r, texto);
        }
    }
    return e;
}

// Ten conditions of ten replicates with a spread of 1 in every column.
Estudio EstudioAleatorio(std::mt19937& azar) { return EstudioDeDiseno(azar, 10, 10, 1.0, 1.0); }

void BM_AnalisisAmpliado10x10(benchmark::State& state) {
    std::mt19937 azar(12);
    const Estudio e = EstudioAleatorio(azar);
    CalculaAnalisisAmpliado(e, '.');  // the tables of k = 10, ν = 99, built once
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaAnalisisAmpliado(e, '.'));
}
BENCHMARK(BM_AnalisisAmpliado10x10);

// The unequal-variance comparison of one study of k conditions and n
// replicates: the variances of normal columns with spread 1, so that every
// comparison has its own degrees of freedom.
void VarianzasDesiguales(benchmark::State& state, int k, int n) {
    std::mt19937 azar(34);
    std::chi_squared_distribution<double> chi(n - 1);
    std::normal_distribution<double> diferencia(0.0, 1.0);
    std::vector<double> varianzas, diferencias;
    for (int c = 0; c <= k; ++c) varianzas.push_back(chi(azar) / (n - 1));
    for (int c = 0; c < k; ++c) diferencias.push_back(diferencia(azar));
    for (auto _ : state) benchmark::DoNotOptimize(ComparaConVarianzasDesiguales(varianzas, diferencias, n, 0.05));
}
void BM_VarianzasDesiguales10x10(benchmark::State& state) { VarianzasDesiguales(state, 10, 10); }
void BM_VarianzasDesiguales3x3(benchmark::State& state) { VarianzasDesiguales(state, 3, 3); }
BENCHMARK(BM_VarianzasDesiguales10x10);
BENCHMARK(BM_VarianzasDesiguales3x3);

void BM_ColaDunnett(benchmark::State& state) {
    const dunnett::DistribucionDunnett d(10, 99);
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Cola(x));
        x = x < 6 ? x + 0.01 : 0.5;
    }
}
BENCHMARK(BM_ColaDunnett);

// The first critical value of a (k, ν): the tables of k and of ν built from nothing.
void BM_ValorCriticoSinTablas(benchmark::State& state) {
    int k = 1;
    for (auto _ : state) {
        // A new ν each time, so that at least the nodes are built again.
        static int gl = 200;
        benchmark::DoNotOptimize(dunnett::DistribucionDunnett(k, ++gl).ValorCritico(0.05));
    }
}
BENCHMARK(BM_ValorCriticoSinTablas)->Iterations(50);

// Columns of values in hundredths like the studies above: k conditions of n.
std::vector<std::vector<double>> ColumnasAleatorias(std::mt19937& azar, int k, int n) {
    std::normal_distribution<double> ruido(0.0, 1.0);
    std::uniform_real_distribution<double> desplazamiento(-3.0, 3.0);
    std::vector<std::vector<double>> columnas(static_cast<std::size_t>(k) + 1);
    for (int c = 0; c <= k; ++c) {
        const double media = 100 + (c ? desplazamiento(azar) : 0.0);
        for (int r = 0; r < n; ++r)
            columnas[static_cast<std::size_t>(c)].push_back(std::round((media + ruido(azar)) * 100) / 100);
    }
    return columnas;
}

// Steel's test in its large-sample form, a new study each time.
void BM_PruebaSteel10x10(benchmark::State& state) {
    std::mt19937 azar(31);
    std::vector<std::vector<std::vector<double>>> estudios;
    for (int i = 0; i < 64; ++i)
        estudios.push_back(ColumnasAleatorias(azar, 10, 10));
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaPruebaSteel(estudios[i++ % estudios.size()]));
}
BENCHMARK(BM_PruebaSteel10x10);

// The exact form of the design with the most deals: one condition of 10
// (184 756), and of four conditions of 2 (113 400).
void BM_PruebaSteelExacta(benchmark::State& state) {
    std::mt19937 azar(32);
    const auto columnas =
        ColumnasAleatorias(azar, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CalculaPruebaSteel(columnas));
}
BENCHMARK(BM_PruebaSteelExacta)->Args({1, 10})->Args({4, 2})->Args({2, 4})->Unit(benchmark::kMillisecond);

// Every method (Dunnett, unequal variances, Steel in its exact or
// large-sample form) on 10 000 studies of every design from 2 to 10
// conditions and 2 to 10 replicates, in turn: the goal is 2 s of CPU.
void BM_Ampliado10000EstudiosDeTodoDiseno(benchmark::State& state) {
    std::mt19937 azar(2027);
    std::vector<Estudio> estudios;
    for (int i = 0; i < 10000; ++i)
        estudios.push_back(EstudioDeDiseno(azar, 2 + i % 9, 2 + (i / 9) % 9));
    for (const Estudio& e : estudios)
        CalculaAnalisisAmpliado(e, '.');  // Dunnett's tables of every (k, ν), built once
    for (auto _ : state)
        for (const Estudio& e : estudios)
            benchmark::DoNotOptimize(CalculaAnalisisAmpliado(e, '.'));
}
BENCHMARK(BM_Ampliado10000EstudiosDeTodoDiseno)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_Lote10000Archivos(benchmark::State& state) {
    const fs::path carpeta = fs::temp_directory_path() /
                             ("estab_bench_analisis_" +
                              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(carpeta);
    std::vector<std::string> rutas;
    std::mt19937 azar(2026);
    for (int i = 0; i < 10000; ++i) {
        const fs::path p = carpeta / ("estudio" + std::to_string(i) + ".w06");
        std::ofstream(p, std::ios::binary) << EscribeArchivoEstudio(EstudioAleatorio(azar));
        rutas.push_back(p.string());
    }
    for (auto _ : state) {
        std::ostringstream salida, errores;
        // Without the files' SHA-256 (Qt's, timed by bench_auditoria): the
        // reading, the analysis and the lines.
        const int estado = EjecutaAnalisis(rutas, {2.0, '.', "2026-12-18T00:00:00.000+00:00", {}}, salida, errores);
        if (estado != 0) state.SkipWithError("el lote no terminó bien");
        benchmark::DoNotOptimize(salida.str().size());
    }
    fs::remove_all(carpeta);
}
BENCHMARK(BM_Lote10000Archivos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
