#pragma once
// One page printed by a window: on a printer, or to a PDF file saved like a
// study (a draft beside the file that takes the file's place only once whole).
#include "base/Resultado.h"

#include <functional>

class QPrinter;

// Prints on `impresora` what `dibuja` draws. The failure is the text of the
// error box without its full stop: the draft's ("No se pudo escribir el
// archivo '...': ..."), the one `dibuja` returns, or that of an error that
// stops the command while it draws (ErrorEstabilidad).
Resultado<> ImprimeConBorrador(QPrinter& impresora, const std::function<Resultado<>()>& dibuja);
