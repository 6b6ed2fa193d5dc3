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

// The platform's print dialog (it also offers printing to a PDF file). Where
// no printer is installed and the dialog offers no file to print to (the
// Windows dialog), it says so and offers to save the page as a PDF instead.
class DialogoImpresionQt : public DialogoImpresion {
public:
    bool Ejecuta(QPrinter& impresora, QWidget* padre) override;
};
