#include "studyfile/RestoGuardado.h"

#include "base/ArchivosPlataforma.h"
#include "capture/ErrorEstabilidad.h"
#include "studyfile/ArchivoEstudio.h"

#include <algorithm>
#include <string>

namespace {

// Whether `bytes` are a study as the program writes one, whole: they read
// back to a study that is written as exactly these bytes (a file cut short
// still reads, with empty lines, but is written longer).
bool EsEstudioEntero(const std::string& bytes) {
    try {
        return EscribeArchivoEstudio(LeeArchivoEstudio(bytes)) == bytes;
    } catch (const ErrorEstabilidad&) {
        return false;
    }
}

// A leftover older than the study was written before it: the study holds a
// later save. Without a time to compare the leftover is kept.
bool MasViejo(const std::optional<std::filesystem::file_time_type>& resto,
              const std::optional<std::filesystem::file_time_type>& estudio) {
    return resto && estudio && *resto < *estudio;
}

}  // namespace

std::vector<RestoGuardado> BuscaRestos(SistemaArchivos& sistema, const std::filesystem::path& estudio) {
    const std::filesystem::path destino = sistema.Destino(estudio);
    if (sistema.SoloAnade(CarpetaDe(destino))) return {};
    std::string delEstudio;
    FalloSistema fallo;
    const bool estudioLeido = sistema.Lee(destino, delEstudio, fallo);
    const auto modificadoEstudio = sistema.Modificado(destino);
    std::vector<RestoGuardado> restos;
    for (const std::filesystem::path& ruta : sistema.HechosJunto(destino)) {
        RestoGuardado resto{ruta, RestoGuardado::Clase::Sobrante, sistema.Modificado(ruta)};
        std::string bytes;
        const bool util = sistema.Lee(ruta, bytes, fallo) && EsEstudioEntero(bytes) &&
                          !(estudioLeido && bytes == delEstudio) && !MasViejo(resto.modificado, modificadoEstudio);
        if (util) resto.clase = RestoGuardado::Clase::MasNuevo;
        restos.push_back(std::move(resto));
    }
    return restos;
}

int BorraRestos(SistemaArchivos& sistema, const std::vector<RestoGuardado>& restos) {
    int borrados = 0;
    FalloSistema fallo;
    for (const RestoGuardado& resto : restos)
        if (sistema.Borra(resto.ruta, fallo)) ++borrados;
    if (borrados > 0) sistema.SincronizaCarpeta(CarpetaDe(restos.front().ruta), fallo);
    return borrados;
}

std::optional<RestoGuardado> RestoMasNuevo(const std::vector<RestoGuardado>& restos) {
    std::optional<RestoGuardado> elegido;
    for (const RestoGuardado& resto : restos)
        if (resto.clase == RestoGuardado::Clase::MasNuevo && (!elegido || elegido->modificado < resto.modificado))
            elegido = resto;
    return elegido;
}
