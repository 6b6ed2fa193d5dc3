#pragma once
#include "capture/ErrorEstabilidad.h"

// A study file that cannot be read, written or does not fit.
class ErrorArchivo : public ErrorEstabilidad {
public:
    using ErrorEstabilidad::ErrorEstabilidad;
};
