#pragma once
// Texts and readings shared by the pages of both layouts.
#include "capture/Estudio.h"

#include <string>

inline constexpr const char* kEtiquetaMetodo = "Nombre del método: ";
inline constexpr const char* kEtiquetaAnalista = "Nombre del Analista: ";
inline constexpr const char* kEtiquetaFecha = "Fecha: ";
inline constexpr const char* kTituloCondiciones =
    "Número de condiciones de almacenaje tiempo (sin el inicial):";
inline constexpr const char* kTituloReplicas = "Número de valoraciones (Replicaciones):";
inline constexpr const char* kFirmaRealizo = "Realizó: ____________________________";
inline constexpr const char* kFirmaReviso = "Revisó: ____________________________";

// The page's counts k and n, read before a job begins so that a count that is
// not a number stops the print with no job open; each is kept within
// 0..kMaxCuentaPagina, the most a study may have.
inline constexpr int kMaxCuentaPagina = kCuentaMaxima;
struct CuentasPagina {
    int k = 0;  // storage conditions
    int n = 0;  // replicates
};
CuentasPagina LeeCuentas(const Estudio& estudio);
