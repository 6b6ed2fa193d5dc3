#pragma once
// What a save killed before its last step leaves beside a study: the new file
// it was writing (SistemaArchivos::CreaJunto), under a hidden name of its own
// that no later save reuses. Such a file either holds nothing worth keeping
// (it is removed), or a whole study newer than the file (it is offered, as a
// backup is, before it goes).
#include "base/SistemaArchivos.h"

#include <filesystem>
#include <optional>
#include <vector>

struct RestoGuardado {
    enum class Clase {
        Sobrante,  // unreadable, not a whole study, the study's own bytes, or older than it
        MasNuevo,  // a whole study that differs from the file and is not older than it
    };
    std::filesystem::path ruta;
    Clase clase = Clase::Sobrante;
    std::optional<std::filesystem::file_time_type> modificado;  // when last written
};

// The leftovers of saves of the study at `estudio` (a link's target, where
// its saves write), each with its class, in the order of their names. Only
// files named as CreaJunto names those it makes beside that study are looked
// at; a whole study is one that reads back to exactly its bytes.
std::vector<RestoGuardado> BuscaRestos(SistemaArchivos& sistema, const std::filesystem::path& estudio);

// Removes `restos`, and syncs their folder when any went. How many went.
int BorraRestos(SistemaArchivos& sistema, const std::vector<RestoGuardado>& restos);

// The newest of the MasNuevo ones; nothing when there is none.
std::optional<RestoGuardado> RestoMasNuevo(const std::vector<RestoGuardado>& restos);
