#pragma once
// A help viewer that records the requests instead of showing them.
#include "base/VisorAyuda.h"

#include <vector>

class VisorAyudaFalso : public VisorAyuda {
public:
    void Solicita(const SolicitudAyuda& solicitud) override { solicitudes.push_back(solicitud); }

    std::vector<SolicitudAyuda> solicitudes;
};
