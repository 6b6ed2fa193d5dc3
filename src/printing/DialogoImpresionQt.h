#pragma once
#include "base/DialogoImpresion.h"

// The platform's print dialog (it also offers printing to a PDF file). Where
// no printer is installed and the dialog offers no file to print to (the
// Windows dialog), it says so and offers to save the page as a PDF instead.
class DialogoImpresionQt : public DialogoImpresion {
public:
    bool Ejecuta(QPrinter& impresora, QWidget* padre) override;
};
