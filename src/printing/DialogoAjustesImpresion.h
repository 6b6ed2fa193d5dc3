#pragma once
// FOPRT "Opciones de impresión": the printer type and the margin, held for the
// whole run. Its OK button closes it with an OK result; the main window then
// opens the print-content dialog of the printer type.
#include "printing/AjustesImpresion.h"

#include <QDialog>

class GrupoOpciones;
class QPushButton;

inline constexpr const char* kTituloOpcionesImpresion = "Opciones de impresión";

class DialogoAjustesImpresion : public QDialog {
    Q_OBJECT
public:
    explicit DialogoAjustesImpresion(QWidget* parent = nullptr);
    ~DialogoAjustesImpresion() override;

    // The settings as they stand now (each choice counts at once).
    AjustesImpresion Ajustes() const { return ajustes_; }

    GrupoOpciones* grupoImpresora;  // "Impresora DeskJet ", "Impresora Laser Jet"
    GrupoOpciones* grupoMargen;     // "1 cm", "1.5 cm", "2.0 cm"
    QPushButton* botonAceptar;      // OK

private:
    AjustesImpresion ajustes_;
};

// The one instance, made at start-up.
extern DialogoAjustesImpresion* FOPRT;
