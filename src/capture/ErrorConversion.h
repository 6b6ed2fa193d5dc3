#pragma once
#include "capture/ErrorEstabilidad.h"

// A text that is no number: "'%s' is not a valid integer value" / "'%s' is
// not a valid floating point value".
class ErrorConversion : public ErrorEstabilidad {
public:
    using ErrorEstabilidad::ErrorEstabilidad;
};
