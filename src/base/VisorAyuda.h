#pragma once
// The help viewer as the program sees it: one call per request. The desktop
// program shows the pages in a help window (VentanaAyuda.h); tests record the
// requests.
#include "base/TemasAyuda.h"

#include <string>
#include <utility>

class VisorAyuda {
public:
    virtual ~VisorAyuda() = default;

    virtual void Solicita(const SolicitudAyuda& solicitud) = 0;

    // Contenido (request 3).
    void Contenido() { Solicita({kAyudaContenido, 0, {}}); }
    // Buscar ayuda sobre... (request 261, here with an empty key).
    void BuscaClave(std::string clave = {}) { Solicita({kAyudaBuscaClave, 0, std::move(clave)}); }
    // Como usar la ayuda (request 4).
    void ComoUsar() { Solicita({kAyudaComoUsar, 0, {}}); }
    // The topic of a help number (F1 in a window or on a menu item).
    void Tema(int numero) { Solicita({kAyudaTema, numero, {}}); }
};
