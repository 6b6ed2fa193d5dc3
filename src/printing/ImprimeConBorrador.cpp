#include "printing/ImprimeConBorrador.h"

#include "base/BorradorPdf.h"
#include "capture/ErrorEstabilidad.h"

namespace {

// What `dibuja` draws, or the text of the error that stopped it.
Resultado<> Dibuja(const std::function<Resultado<>()>& dibuja) {
    try {
        return dibuja();
    } catch (const ErrorEstabilidad& e) {
        return Falla(e.what());
    }
}

}  // namespace

Resultado<> ImprimeConBorrador(QPrinter& impresora, const std::function<Resultado<>()>& dibuja) {
    BorradorPdf borrador(impresora);
    if (!borrador.Listo()) return Falla(borrador.Fallo());
    if (Resultado<> dibujado = Dibuja(dibuja); !dibujado) return dibujado;
    if (!borrador.Termina()) return Falla(borrador.Fallo());
    return Exito();
}
