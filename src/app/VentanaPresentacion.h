#pragma once
// The splash window: shown at start-up, closed (hidden) by its timer three
// seconds after the main window first becomes active.
#include "base/Configuracion.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class DibujoPrograma;
class VentanaPrincipal;

class VentanaPresentacion : public QWidget {
    Q_OBJECT
public:
    // Makes the window and shows it at once, centred and on top; Temporizador is
    // stopped, with an interval of 3000 ms.
    explicit VentanaPresentacion(const Configuracion& configuracion, QWidget* parent = nullptr);

    // AlActivarse of the main window: starts Temporizador unless it is already
    // counting (a running count is not restarted).
    void IniciaCuenta();

    QTimer* Temporizador() { return &temporizador_; }

    QLabel* Ltitulo = nullptr;
    DibujoPrograma* Dibujo = nullptr;
    QLabel* Lcreditos = nullptr;
    QLabel* Lorganizacion = nullptr;
    QLabel* Ldepartamento = nullptr;

public slots:
    // Stops Temporizador and closes (hides) the window.
    void TerminaCuenta();

private:
    QTimer temporizador_;
};

// Start-up: makes the splash window (shown at once, object name "Fshow") as
// `principal`'s child, and starts its count at every activation of the main window.
VentanaPresentacion* CreaVentanaPresentacion(VentanaPrincipal& principal, const Configuracion& configuracion);
