#pragma once
// Fopprt1 "opciones": prints the chosen page in the laser layout.
#include "printing/OpcionesImpresion.h"

class TFopprt1 : public TOpcionesImpresion {
    Q_OBJECT
public:
    explicit TFopprt1(Principal* principal = nullptr, QWidget* parent = nullptr);
    ~TFopprt1() override;
};

// The one instance, made at start-up.
extern TFopprt1* Fopprt1;
