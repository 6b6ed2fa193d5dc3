#pragma once
// The splash window: shown at start-up, closed (hidden) by its timer three
// seconds after the main window first becomes active.
#include "app/Configuracion.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class TDibujo;
class TMainForm;

class TFshow : public QWidget {
    Q_OBJECT
public:
    // Makes the window and shows it at once, centred and on top; Timer1 is
    // stopped, with an interval of 3000 ms.
    explicit TFshow(const Configuracion& configuracion, QWidget* parent = nullptr);

    // FormActivate of the main window: starts Timer1 unless it is already
    // counting (a running count is not restarted).
    void IniciaTimer1();

    QTimer* Timer1() { return &Timer1_; }

    QLabel* Ltitulo = nullptr;
    TDibujo* Dibujo = nullptr;
    QLabel* Lcreditos = nullptr;
    QLabel* Lorganizacion = nullptr;
    QLabel* Ldepartamento = nullptr;

public slots:
    // Stops Timer1 and closes (hides) the window.
    void Timer1Timer();

private:
    QTimer Timer1_;
};

// The splash window of the running program (made at start-up).
extern TFshow* Fshow;

// Start-up: makes the splash window (shown at once) as `principal`'s, sets
// Fshow, and starts Timer1 at every activation of the main window.
TFshow* CreaFshow(TMainForm& principal, const Configuracion& configuracion);
