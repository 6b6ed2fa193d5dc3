#pragma once
// The completeness rule that guards saving, analysis, report and printing.
#include "capture/Estudio.h"

#include <string>

// The two range messages quote the counts' range in words.
static_assert(kCuentaMinima == 2 && kCuentaMaxima == 10, "the range messages quote the range");

inline constexpr const char* kMensajeFaltaCondiciones =
    "Falta capturar el número de condiciones de almacenaje-tiempo.";
inline constexpr const char* kMensajeRangoCondiciones =
    "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.";
inline constexpr const char* kMensajeFaltaReplicas =
    "Falta capturar el número de valoraciones replicaciones.";
inline constexpr const char* kMensajeRangoReplicas =
    "Datos fuera de rango, de 2 a 10 valoraciones replicaciones.";
inline constexpr const char* kMensajeColumnas =
    "El número de columnas para las condiciones de almacenaje,"
    " no coincide con el número de condiciones de almacenaje-tiempo.";
inline constexpr const char* kMensajeRenglones =
    "El número de celdas para las replicaciones, no coincide con el número de replicas.";

// The controls of the study window that take the focus (pestanas: the
// notebook's tab strip). A refused check names the one where the user
// corrects the study; its page follows from it (capture/ReglasFoco.h).
enum class FocoCaptura {
    Ninguno,
    Metodo,
    Analista,
    Fecha,
    Condiciones,
    Replicas,
    Aceptar,
    Pestanas,
    Rejilla
};

struct ResultadoCaptura {
    bool aprobado = true;
    std::string mensaje;  // empty when passed
    FocoCaptura foco = FocoCaptura::Ninguno;
};

// Runs the checks in order and returns the first refusal, or passed. A count
// that is not empty but not an integer throws ErrorConversion (the command
// stops with the error box).
ResultadoCaptura RevisaCaptura(const Estudio& estudio);

// "Falta capturar la <r> ª muestra de la condición <title>."
std::string MensajeFaltaMuestra(int renglon, const std::string& tituloColumna);
