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
    bool Pasa() const { return instalacion.Pasa() && operacion.Pasa(); }
};
