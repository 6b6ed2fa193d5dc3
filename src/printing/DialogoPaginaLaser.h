#pragma once
// Fopprt1 "opciones": prints the chosen page in the laser layout.
#include "printing/DialogoContenidoImpresion.h"

class DialogoPaginaLaser : public DialogoContenidoImpresion {
    Q_OBJECT
public:
    explicit DialogoPaginaLaser(Principal* principal = nullptr, QWidget* parent = nullptr);
    ~DialogoPaginaLaser() override;
};

// The one instance, made at start-up.
extern DialogoPaginaLaser* Fopprt1;
