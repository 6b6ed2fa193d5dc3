#pragma once
// The standard print dialog, in which the user confirms or picks the printer.
class QPrinter;
class QWidget;

class DialogoImpresion {
public:
    virtual ~DialogoImpresion() = default;
    // Shows the dialog for `impresora`, which takes the user's choices; false
    // when the user cancels.
    virtual bool Ejecuta(QPrinter& impresora, QWidget* padre) = 0;
};
