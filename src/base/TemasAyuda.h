#pragma once
// The help document "AYUDA6": the requests the program sends to the help
// viewer, the help numbers of windows and commands, and the page that answers
// each of them. The pages are HTML files in the help folder.
#include <span>
#include <string>

// The name of the help document.
inline constexpr const char* kDocumentoAyuda = "AYUDA6";

// Request codes, those of the Windows help viewer.
inline constexpr int kAyudaTema = 1;            // HELP_CONTEXT: the topic of a help number
inline constexpr int kAyudaContenido = 3;       // HELP_CONTENTS
inline constexpr int kAyudaComoUsar = 4;        // HELP_HELPONHELP
inline constexpr int kAyudaBuscaClave = 0x105;  // HELP_PARTIALKEY (261), with a key (may be empty)

// Help numbers of the windows (a command that opens one has its number).
inline constexpr int kAyudaVentanaEstudio = 2;        // and Nuevo
inline constexpr int kAyudaVentanaResultados = 11;    // and Intervalo de Confianza
inline constexpr int kAyudaVentanaAnalisis = 12;      // and Análisis ampliado...
inline constexpr int kAyudaVentanaAuditoria = 13;     // and Registro de auditoría...
inline constexpr int kAyudaFirma = 14;                // and Firmar estudio...
inline constexpr int kAyudaVentanaAcerca = 33;        // and Acerca...
inline constexpr int kAyudaVentanaCalificacion = 34;  // and Calificación de la instalación...

// Help numbers of the menus and of the other items.
inline constexpr int kAyudaMenuArchivo = 1;
inline constexpr int kAyudaAbrir = 3;
inline constexpr int kAyudaCerrar = 4;
inline constexpr int kAyudaGuardar = 5;
inline constexpr int kAyudaGuardarComo = 6;
inline constexpr int kAyudaImprimir = 7;
inline constexpr int kAyudaSalir = 8;
inline constexpr int kAyudaMenuCalculos = 10;
inline constexpr int kAyudaInforme = 19;
inline constexpr int kAyudaMenuVentana = 20;  // and Mosaico and Cascada
inline constexpr int kAyudaMenuAyuda = 30;
inline constexpr int kAyudaContenidoDeAyuda = 31;
inline constexpr int kAyudaBuscarAyuda = 32;

// Pages that are not topics of a help number.
inline constexpr const char* kPaginaContenido = "contenido.html";
inline constexpr const char* kPaginaIndice = "indice.html";
inline constexpr const char* kPaginaComoUsar = "como_usar.html";

// One request to the help viewer.
struct SolicitudAyuda {
    int orden = kAyudaContenido;
    int tema = 0;       // the help number, for kAyudaTema
    std::string clave;  // the key, for kAyudaBuscaClave (UTF-8)

    bool operator==(const SolicitudAyuda&) const = default;
};

// A help number and the page that explains it.
struct TemaAyuda {
    int numero;
    const char* pagina;
    const char* titulo;
};

// Every help number of the main window's menus and commands and of the
// windows, in increasing order.
std::span<const TemaAyuda> TemasAyuda();

// The page of a help number; empty when the number has no topic.
std::string PaginaTema(int numero);

// The page that answers a request: the contents for kAyudaContenido, the
// keyword index for kAyudaBuscaClave, the page on using help for
// kAyudaComoUsar, the topic's page for kAyudaTema. A topic without a page and
// an unknown request get the contents.
std::string PaginaSolicitud(const SolicitudAyuda& solicitud);
