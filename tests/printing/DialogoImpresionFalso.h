#pragma once
// A print dialog for tests: answers OK or cancel without showing anything;
// on OK the printer prints to a PDF file.
#include "base/DialogoImpresion.h"

#include <QPrinter>
#include <QString>

class DialogoImpresionFalso : public DialogoImpresion {
public:
    bool respuesta = true;
    QString archivoPdf;  // where an OK sends the page
    int veces = 0;

    bool Ejecuta(QPrinter& impresora, QWidget*) override {
        ++veces;
        if (respuesta) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(archivoPdf);
        }
        return respuesta;
    }
};
