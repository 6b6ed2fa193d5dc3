#pragma once
// One run of the qualification: the computer it ran on, what the program was
// built with and runs on, when, and the verdicts of the installation and of the operation.
#include "qualification/CalificacionInstalacion.h"
#include "qualification/CalificacionOperacional.h"
#include "qualification/EntornoPrograma.h"

#include <string>

struct Calificacion {
    DatosEquipo equipo;
    EntornoPrograma entorno;
    std::string fechaHora;  // when it ran, as the report shows it
    ResultadoInstalacion instalacion;
    ResultadoOperacional operacion;
    // Why the program's own audit trail (where the runs are recorded) does
    // not verify: "no coincide en el evento 3: ..."; empty when it does or
    // there is none yet. The report shows it; the verdicts are those of the
    // installation and the operation.
    std::string registroPrograma;
    bool Pasa() const { return instalacion.Pasa() && operacion.Pasa(); }
};
