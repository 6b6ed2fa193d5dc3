// Timing of a study with a large audit trail, as the program meets it: the
// opening (the trail checked, the opening's event appended, the signatures'
// status line), a save, the viewer until its first rows are painted, and
// `--auditoria`. Each for a small trail and one of 100 000 events: opening
// the large one should cost under 1 s more than the small one, the viewer's
// window comes at once (its rows as they are read), `--auditoria` under 1 s.
#include "app/LineaAuditoria.h"
#include "audit/CadenaAuditoria.h"
#include "audit/DialogoMotivo.h"
#include "audit/RegistroAuditoria.h"
#include "audit/VentanaAuditoria.h"
#include "base/Cuadros.h"
#include "base/Sha256.h"
#include "capture/Estudio.h"
#include "capture/Servicios.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/ComandosFirma.h"
#include "studyfile/GuardadoEstudio.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "EstudioBanco.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

namespace {

class CuadrosMudos final : public Cuadros {
public:
    void Mensaje(const std::string&) override {}
    void Error(const std::string&) override {}
    Respuesta PreguntaGuardar() override { return Respuesta::Cancelar; }
    Respuesta Pregunta(const std::string&, bool) override { return Respuesta::Cancelar; }
};

class MotivoMudo final : public DialogoMotivo {
public:
    std::optional<std::string> Pide(QWidget*, const std::vector<CambioCampo>&) override { return std::nullopt; }
};

const ContextoAuditoria kContexto{"jlopez", "José López", "LAB-QC-07", "CORVEL v. w 3.1", std::string(64, 'e')};

// A study file and its trail of `eventos` events as a lab makes them (saves
// with a changed cell and a reason, openings, prints, reports, a signature
// now and then), written through the program's own append code; the last
// save fixes the study's bytes.
class EstudioConRegistro {
public:
    explicit EstudioConRegistro(int eventos) {
        QStandardPaths::setTestModeEnabled(true);
        ruta_ = carpeta_.filePath(QStringLiteral("estudio.w06")).toStdString();
        estudio_ = EstudioBanco10x10();
        estudio_.NombreArchivo = ruta_;
        bytes_ = EscribeArchivoEstudio(estudio_);
        QFile archivo(QString::fromStdString(ruta_));
        if (archivo.open(QIODevice::WriteOnly)) archivo.write(bytes_.data(), static_cast<qint64>(bytes_.size()));
        std::string texto;
        FinCadena fin;
        const char* acciones[] = {kAccionGuardado, kAccionAbierto, kAccionImpreso, kAccionInforme, kAccionFirmado};
        const std::string sha = Sha256Hex(bytes_);
        for (int i = 0; i < eventos; ++i) {
            EventoAuditoria e = NuevoEvento(kContexto, {1765000000000 + i * 1000LL, 3600},
                                            i == 0 ? kAccionCreado : acciones[i % 5]);
            if (i % 5 == 0) {
                e.estudioSha256 = sha;
                e.cambios = {{"Dato[3,4]", "99.1", "99.2"}};
                e.motivo = "Error de transcripción";
            } else if (i % 5 == 2) {
                e.detalles = {{"página", "Imprime Resultados"}, {"formato", "Lasser"}, {"impresora", "HP LaserJet"}};
            } else if (i % 5 == 4) {
                e.estudioSha256 = sha;
                e.detalles = {{"significado", "Revisado por"}, {"comentario", ""}};
            }
            const std::string linea = LineaParaAnadir(std::move(e), fin);
            fin = FinTrasAnadir(fin, linea, Sha256Hex);
            texto += linea;
        }
        QFile registro(QString::fromStdString(RutaAuditoria(ruta_)));
        if (registro.open(QIODevice::WriteOnly)) registro.write(texto.data(), static_cast<qint64>(texto.size()));
    }

    const std::string& Ruta() const { return ruta_; }
    const std::string& Bytes() const { return bytes_; }
    const Estudio& Estudio_() const { return estudio_; }

private:
    QTemporaryDir carpeta_;
    std::string ruta_;
    std::string bytes_;
    Estudio estudio_;
};

// What opening a study does with its trail: the check and the opening's
// event, then the signatures' status line.
void BM_AbreEstudio(benchmark::State& estado) {
    const EstudioConRegistro fijo(static_cast<int>(estado.range(0)));
    CuadrosMudos cuadros;
    MotivoMudo motivo;
    for (auto _ : estado) {
        RegistroAuditoria registro(true, cuadros, motivo, {});
        registro.Abierto(fijo.Ruta(), fijo.Bytes(), fijo.Estudio_());
        benchmark::DoNotOptimize(LineaFirmasDeArchivo(fijo.Ruta(), &registro));
    }
}
BENCHMARK(BM_AbreEstudio)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The viewer: from the menu command to the window painted (a large trail
// still being read beside it, the program free meanwhile)...
void BM_VentanaAuditoriaMostrada(benchmark::State& estado) {
    const EstudioConRegistro fijo(static_cast<int>(estado.range(0)));
    Servicios servicios;
    for (auto _ : estado) {
        auto* v = AbreVentanaAuditoria(fijo.Estudio_(), servicios, '.');
        v->show();
        QApplication::processEvents();
        estado.PauseTiming();
        delete v;
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_VentanaAuditoriaMostrada)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ... and to its rows painted.
void BM_VentanaAuditoriaFilasMostradas(benchmark::State& estado) {
    const EstudioConRegistro fijo(static_cast<int>(estado.range(0)));
    Servicios servicios;
    for (auto _ : estado) {
        auto* v = AbreVentanaAuditoria(fijo.Estudio_(), servicios, '.');
        v->show();
        while (v->Leyendo()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        if (v->tablaEventos->model()->rowCount() != estado.range(0)) estado.SkipWithError("missing rows");
        estado.PauseTiming();
        delete v;
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_VentanaAuditoriaFilasMostradas)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A save of the opened study, as the save command does it: the check before
// it, then under the study's lock the file found, the save's event and the
// write. Each save appends one event.
void BM_GuardaEstudio(benchmark::State& estado) {
    const EstudioConRegistro fijo(static_cast<int>(estado.range(0)));
    CuadrosMudos cuadros;
    MotivoMudo motivo;
    RegistroAuditoria registro(true, cuadros, motivo, {});
    registro.Abierto(fijo.Ruta(), fijo.Bytes(), fijo.Estudio_());
    const QString ruta = QString::fromStdString(fijo.Ruta());
    for (auto _ : estado) {
        if (!registro.AntesDeGuardar(fijo.Estudio_(), fijo.Ruta())) estado.SkipWithError("the save was refused");
        const Resultado<EscrituraEstudio> escrito = GuardaBajoBloqueo(fijo.Estudio_(), &registro, ruta, std::nullopt);
        if (!escrito) estado.SkipWithError(escrito.Error().c_str());
    }
}
BENCHMARK(BM_GuardaEstudio)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// `--auditoria` on the study: its CPU time is what counts.
void BM_LineaAuditoria(benchmark::State& estado) {
    const EstudioConRegistro fijo(static_cast<int>(estado.range(0)));
    for (auto _ : estado) {
        std::ostringstream salida, errores;
        benchmark::DoNotOptimize(EjecutaAuditoria(fijo.Ruta(), {}, false, Sha256Hex, salida, errores));
    }
}
BENCHMARK(BM_LineaAuditoria)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
