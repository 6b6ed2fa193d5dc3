#include "studyfile/RestosEstudio.h"

#include "audit/BloqueoArchivo.h"
#include "base/ArchivosPlataforma.h"
#include "base/SistemaArchivos.h"
#include "studyfile/RestoGuardado.h"

#include <QFileInfo>

#include <chrono>
#include <filesystem>

namespace {

// The study's file as its saves write it, when its folder lets files be
// removed (in one that does not, not even the lock is taken).
std::optional<std::filesystem::path> EstudioConRestos(SistemaArchivos& sistema, const QString& ruta) {
    const std::filesystem::path estudio = QFileInfo(ruta).filesystemAbsoluteFilePath();
    if (sistema.SoloAnade(CarpetaDe(sistema.Destino(estudio)))) return std::nullopt;
    return estudio;
}

}  // namespace

std::optional<QString> LimpiaRestosAlAbrir(const QString& ruta) {
    SistemaArchivos& sistema = SistemaArchivosDelSistema();
    const std::optional<std::filesystem::path> estudio = EstudioConRestos(sistema, ruta);
    if (!estudio) return std::nullopt;
    const Resultado<BloqueoArchivo> bloqueo = BloqueoArchivo::Toma(ruta, std::chrono::milliseconds(0));
    if (!bloqueo) return std::nullopt;  // a save may be writing one of them now
    std::vector<RestoGuardado> sobrantes;
    std::vector<RestoGuardado> restos = BuscaRestos(sistema, *estudio);
    for (const RestoGuardado& resto : restos)
        if (resto.clase == RestoGuardado::Clase::Sobrante) sobrantes.push_back(resto);
    BorraRestos(sistema, sobrantes);
    const std::optional<RestoGuardado> nuevo = RestoMasNuevo(restos);
    if (!nuevo) return std::nullopt;
    return QString::fromStdString(Utf8DesdeRuta(nuevo->ruta));
}

void BorraRestosTrasGuardar(const QString& ruta) {
    SistemaArchivos& sistema = SistemaArchivosDelSistema();
    const std::optional<std::filesystem::path> estudio = EstudioConRestos(sistema, ruta);
    if (!estudio) return;
    // The study just saved is newer than all of them: none needs reading.
    std::vector<RestoGuardado> restos;
    for (std::filesystem::path& resto : sistema.HechosJunto(sistema.Destino(*estudio)))
        restos.push_back({std::move(resto), RestoGuardado::Clase::Sobrante, std::nullopt});
    BorraRestos(sistema, restos);
}
