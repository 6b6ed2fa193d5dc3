#pragma once
// Fopprt "opciones": prints the chosen page in the DeskJet layout.
#include "printing/OpcionesImpresion.h"

class TFopprt : public TOpcionesImpresion {
    Q_OBJECT
public:
    explicit TFopprt(Principal* principal = nullptr, QWidget* parent = nullptr);
    ~TFopprt() override;
};

// The one instance, made at start-up.
extern TFopprt* Fopprt;
