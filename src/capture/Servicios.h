#pragma once
// The small interfaces through which the windows reach boxes, dialogs, the
// printer and help. The start-up passes the real ones; tests pass fakes.

#include <functional>
#include <string>

class Auditoria;
class Estudio;
class Cuadros;
class DialogoExportar;
class DialogoImpresion;
class DialogosArchivo;
class VerificadorClave;
class VisorAyuda;
struct Configuracion;

struct Servicios {
    Cuadros* cuadros = nullptr;
    DialogoImpresion* impresion = nullptr;         // the standard print dialog
    DialogosArchivo* dialogosArchivo = nullptr;    // open and save dialogs of the study files
    VisorAyuda* ayuda = nullptr;                   // help requests; none: help does nothing
    const Configuracion* configuracion = nullptr;  // texts of the about window; none: the defaults
    DialogoExportar* exportar = nullptr;           // save dialog of exported pages; none: nothing is exported
    Auditoria* auditoria = nullptr;                // the trail beside each study; none: nothing recorded
    VerificadorClave* verificadorClave = nullptr;  // the system's password check; none: nothing can be signed
    // The SHA-256 of the bytes a study's file would have if it were saved now
    // (empty when it cannot be written); none: unknown.
    std::function<std::string(const Estudio&)> sha256Estudio;
};
