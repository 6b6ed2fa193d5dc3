/*
 * Shows help requests in a window held by a QPointer, which turns null if that window is destroyed
 * elsewhere.
 */
#include "app/VisorAyudaVentana.h"

#include <utility>

VisorAyudaVentana::VisorAyudaVentana(QString carpeta) : carpeta_(std::move(carpeta)) {}

VisorAyudaVentana::~VisorAyudaVentana() { delete ventana_.data(); }

void VisorAyudaVentana::Solicita(const SolicitudAyuda& solicitud) {
    if (!ventana_) ventana_ = new VentanaAyuda(carpeta_);
    ventana_->Muestra(solicitud);
}
