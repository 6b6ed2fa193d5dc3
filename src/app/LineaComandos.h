#pragma once
// The command line of estabilidad.
#include "audit/CadenaAuditoria.h"
#include "base/Resultado.h"
#include "capture/Estudio.h"
#include "printing/AjustesImpresion.h"
#include "printing/PapelImpresion.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct OrdenLinea {
    enum class Tipo { Ventanas, Ayuda, Version, Informe, Imprimir, Analisis, Auditoria, Calificacion, Repositorio, Error } tipo = Tipo::Ventanas;
    std::string archivo;  // the study file, or empty
    std::string mensaje;  // for Error: what is wrong
    // --imprimir
    PaginaImpresion pagina = PaginaImpresion::Informacion;  // informacion | resultados
    std::optional<DisenoImpresion> formato;                 // deskjet | laser; none until given
    AjustesImpresion ajustes;  // --tipo-impresora deskjet | laser, --margen 1 | 1.5 | 2.0
    std::string pdf;           // output file (also of --calificacion)
    std::optional<PapelImpresion> papel;  // --papel carta | a4 | oficio; none: the print dialog's
    // --analisis: every study file, in the order given, and the acceptance margin
    std::vector<std::string> archivos;
    std::optional<double> margenAceptacion;
    // --separador-decimal punto | coma; none for local (the user's locale)
    std::optional<char> separadorDecimal;
    // --auditoria: the events as JSON Lines instead of text
    bool json = false;
    // --auditoria --programa: the program's own trail instead of a study's
    bool programa = false;
    // --repositorio crear | actualizar | comprobar, and the libpq connection string
    std::string accionRepositorio;
    std::string conexion;
};

// Reads the arguments (without the program name).
OrdenLinea InterpretaArgumentos(const std::vector<std::string>& argumentos);

// The usage text, in Spanish.
std::string TextoAyuda();

// What --version prints: the program's name and version, one line.
std::string TextoVersionLinea();

// Exit statuses of the command-line modes.
inline constexpr int kSalidaBien = 0;
inline constexpr int kSalidaError = 1;    // reading or computation error
inline constexpr int kSalidaRechazo = 2;  // usage error, missing file, refused study

// The bytes of a whole file, or a Spanish message. Throws std::bad_alloc when
// the file does not fit in memory.
Resultado<std::string> LeeArchivoCompleto(const std::string& ruta);

// The message for a file too large for memory (a reading error).
std::string MensajeSinMemoria(const std::string& ruta);

// A study file as every command-line mode takes it: read whole, its study
// named after the path and passed by the completeness check. Otherwise the
// message to show and the exit status: kSalidaRechazo for a file that cannot
// be opened or read and for a study refused by the check, kSalidaError for
// content that is not a study and for a file too large for memory.
struct EstudioDeLinea {
    int estado = kSalidaBien;
    std::string mensaje;  // when estado is not kSalidaBien
    Estudio estudio;
    bool leido = false;   // the file was read as a study (its fields are known)
    std::string sha256;   // of the file's bytes, when they were read
};
// Why a command may not write its output at `salida`, or nothing: the study
// `estudio` (when there is one) under any of its names, or, by the ending of
// its name, a file that keeps a study: a study (.w06), an audit trail, the
// backup of a save or a recovery copy.
std::optional<std::string> SalidaProtegida(const std::string& salida, const std::string& estudio = {});

// With `sha256`, also the hash of the bytes read.
EstudioDeLinea LeeEstudioDeLinea(const std::string& ruta, const FuncionSha256& sha256 = {});

inline constexpr const char* kMensajeSalidaFallida = "No se pudo escribir el informe en la salida estándar.";

// estabilidad --informe: writes the report (part A then part B, one line each,
// UTF-8) to `salida`, messages to `errores`; returns the exit status, 1 when
// the report could not be written whole or the file does not fit in memory.
int EjecutaInforme(const std::string& ruta, char separador, std::ostream& salida, std::ostream& errores);
