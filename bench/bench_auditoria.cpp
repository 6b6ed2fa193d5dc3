// Timing of the audit trail: verifying a trail of 100 000 events (goal: under
// 1 s) and what the trail adds to one save (goal: under 20 ms): the change
// list, the event line and its durable append.
#include "audit/CadenaAuditoria.h"
#include "audit/CambiosEstudio.h"
#include "base/ArchivosPlataforma.h"
#include "base/CalculoSha256.h"
#include "capture/Estudio.h"
#include "studyfile/ArchivoEstudio.h"

#include <QCryptographicHash>

#include "EstudioBanco.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

namespace {

std::string Sha256(std::string_view bytes) { return CalculoSha256::Hex(bytes); }

// Qt's SHA-256, which the program used before, for comparison.
std::string Sha256Qt(std::string_view bytes) {
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

const ContextoAuditoria kContexto{"jlopez", "José López", "LAB-QC-07", "CORVEL v. w 3.1", std::string(64, 'e')};

// A trail as a lab makes it: saves with a changed cell and a reason, openings,
// prints and reports.
std::string Registro(int eventos) {
    std::string texto;
    FinCadena fin;
    const char* acciones[] = {kAccionGuardado, kAccionAbierto, kAccionImpreso, kAccionInforme};
    for (int i = 0; i < eventos; ++i) {
        EventoAuditoria e = NuevoEvento(kContexto, {1765000000000 + i * 1000LL, 3600}, i == 0 ? kAccionCreado : acciones[i % 4]);
        if (i % 4 == 0) {
            e.estudioSha256 = std::string(64, 'a');
            e.cambios = {{"Dato[3,4]", "99.1", "99.2"}};
            e.motivo = "Error de transcripción";
        } else if (i % 4 == 2) {
            e.detalles = {{"página", "Imprime Resultados"}, {"formato", "Lasser"}, {"impresora", "HP LaserJet"}};
        }
        const std::string linea = LineaParaAnadir(std::move(e), fin);
        fin = FinTrasAnadir(fin, linea, Sha256);
        texto += linea;
    }
    return texto;
}

void BM_VerificaRegistro100000(benchmark::State& estado) {
    const std::string texto = Registro(100000);
    for (auto _ : estado) {
        // As on opening a study: the verdict only, the events not kept.
        const LecturaRegistro lectura = LeeRegistro(texto, Sha256, false);
        const VeredictoAuditoria v = Verifica(lectura, std::string(64, 'a'));
        if (!v.coincide) estado.SkipWithError("the trail does not verify");
        benchmark::DoNotOptimize(v);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(texto.size()));
}
BENCHMARK(BM_VerificaRegistro100000)->Unit(benchmark::kMillisecond);

// As the viewer and --auditoria read it: every event kept.
void BM_LeeRegistro100000(benchmark::State& estado) {
    const std::string texto = Registro(100000);
    for (auto _ : estado) benchmark::DoNotOptimize(LeeRegistro(texto, Sha256, true));
}
BENCHMARK(BM_LeeRegistro100000)->Unit(benchmark::kMillisecond);

// Runs `cada` on every line of a trail of 100 000 events (each without its
// line end), as many times as the benchmark asks.
template <typename Funcion>
void CadaLinea(benchmark::State& estado, Funcion cada) {
    const std::string texto = Registro(100000);
    for (auto _ : estado)
        for (std::string_view resto = texto; !resto.empty();) {
            const std::size_t salto = resto.find('\n');
            cada(resto.substr(0, salto));
            resto.remove_prefix(salto + 1);
        }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(texto.size()));
}

// Where reading a trail spends its time: the chain's SHA-256 of every line
// (the program's, Qt's it used before, the portable block function alone as
// on a processor without SHA instructions)...
void BM_Sha256DeCadaLinea100000(benchmark::State& estado) {
    CadaLinea(estado, [](std::string_view linea) { benchmark::DoNotOptimize(Sha256(linea)); });
}
BENCHMARK(BM_Sha256DeCadaLinea100000)->Unit(benchmark::kMillisecond);

void BM_Sha256QtDeCadaLinea100000(benchmark::State& estado) {
    CadaLinea(estado, [](std::string_view linea) { benchmark::DoNotOptimize(Sha256Qt(linea)); });
}
BENCHMARK(BM_Sha256QtDeCadaLinea100000)->Unit(benchmark::kMillisecond);

void BM_Sha256PortableDeCadaLinea100000(benchmark::State& estado) {
    CadaLinea(estado, [](std::string_view linea) {
        CalculoSha256 calculo(CalculoSha256::Bloques::Portable);
        calculo.Anade(linea);
        benchmark::DoNotOptimize(calculo.Hex());
    });
}
BENCHMARK(BM_Sha256PortableDeCadaLinea100000)->Unit(benchmark::kMillisecond);

// ... and the reading of every event from its JSON text.
void BM_LeeCadaEvento100000(benchmark::State& estado) {
    CadaLinea(estado, [](std::string_view linea) { benchmark::DoNotOptimize(LeeEvento(linea)); });
}
BENCHMARK(BM_LeeCadaEvento100000)->Unit(benchmark::kMillisecond);

void BM_EventoDeGuardado(benchmark::State& estado) {
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("estab-bench-auditoria-" + std::to_string(reinterpret_cast<std::uintptr_t>(&estado)));
    std::filesystem::create_directories(carpeta);
    const std::filesystem::path registro = carpeta / "estudio.w06.auditoria";
    const Estudio antes = EstudioBanco10x10();
    Estudio despues = antes;
    despues.PonDato(4, 5, "104.55");
    FinCadena fin;
    for (auto _ : estado) {
        const std::string bytes = EscribeArchivoEstudio(despues);
        EventoAuditoria e = NuevoEvento(kContexto, {1765000000000, 3600}, kAccionGuardado);
        e.cambios = CambiosEntre(antes, despues);
        e.motivo = "Dato reprocesado";
        e.estudioSha256 = Sha256(bytes);
        const std::string linea = LineaParaAnadir(std::move(e), fin);
        if (const Resultado<> anadido = AnadeAArchivo(registro, linea); !anadido)
            estado.SkipWithError(anadido.Error().c_str());
        fin = FinTrasAnadir(fin, linea, Sha256);
    }
    std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_EventoDeGuardado)->Unit(benchmark::kMillisecond);

}  // namespace
