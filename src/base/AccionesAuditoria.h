#pragma once
// The names of the actions that the audit trail records.

inline constexpr const char* kAccionCreado = "creado";
inline constexpr const char* kAccionAbierto = "abierto";
inline constexpr const char* kAccionAbiertoSinRegistro = "abierto sin registro previo";
inline constexpr const char* kAccionNoCoincide = "registro no coincide";
inline constexpr const char* kAccionGuardado = "guardado";
inline constexpr const char* kAccionGuardadoComo = "guardado como";
inline constexpr const char* kAccionGuardadoFallido = "guardado fallido";
// A save's event goes to the trail before the study is written; when the
// write then fails, or the program stops before it, this event says that the
// file is still the version before (`evento`: the save that did not happen).
inline constexpr const char* kAccionGuardadoNoCompletado = "guardado no completado";
inline constexpr const char* kAccionGuardadoRechazado = "guardado rechazado";
inline constexpr const char* kAccionRecuperado = "recuperado";
inline constexpr const char* kAccionCambiadoFuera = "cambiado fuera del programa";
// A save found the file other than the trail's last recorded version: what
// differs, put on record before the save's own event.
inline constexpr const char* kAccionCambiosFuera = "cambios hechos fuera del programa";
inline constexpr const char* kAccionImpreso = "impreso";
inline constexpr const char* kAccionInforme = "informe";
inline constexpr const char* kAccionAnalisis = "análisis ampliado";
inline constexpr const char* kAccionExportado = "exportado";

inline constexpr const char* kAccionCalificacion = "calificación";
inline constexpr const char* kAccionFirmado = "firmado";
inline constexpr const char* kAccionFirmaFallida = "firma fallida";
