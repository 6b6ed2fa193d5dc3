#pragma once
// Fopprt "opciones": prints the chosen page in the DeskJet layout.
#include "printing/DialogoContenidoImpresion.h"

class DialogoPaginaDeskJet : public DialogoContenidoImpresion {
    Q_OBJECT
public:
    explicit DialogoPaginaDeskJet(Principal* principal = nullptr, QWidget* parent = nullptr);
    ~DialogoPaginaDeskJet() override;
};

// The one instance, made at start-up.
extern DialogoPaginaDeskJet* Fopprt;
