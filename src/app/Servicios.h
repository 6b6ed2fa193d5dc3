#pragma once
// The small interfaces through which the windows reach boxes, dialogs, the
// printer and help. The start-up passes the real ones; tests pass fakes.

class Cuadros;
class DialogoImpresion;
class DialogosArchivo;

struct Servicios {
    Cuadros* cuadros = nullptr;
    DialogoImpresion* impresion = nullptr;       // the standard print dialog
    DialogosArchivo* dialogosArchivo = nullptr;  // open and save dialogs of the study files
};
