#pragma once
#include "app/VentanaAyuda.h"

#include "base/VisorAyuda.h"

#include <QPointer>
#include <QString>

// The help viewer of the desktop program: one help window, made at the first
// request and reused by every later one.
class VisorAyudaVentana : public VisorAyuda {
public:
    explicit VisorAyudaVentana(QString carpeta);
    ~VisorAyudaVentana() override;

    void Solicita(const SolicitudAyuda& solicitud) override;

    const QString& Carpeta() const { return carpeta_; }
    VentanaAyuda* Ventana() const { return ventana_; }

private:
    QString carpeta_;
    QPointer<VentanaAyuda> ventana_;
};
