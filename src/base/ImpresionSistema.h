#pragma once
// What the print dialog of the system the program runs on can do. One form
// for Windows and one for POSIX systems (ImpresionSistemaWindows.cpp,
// ImpresionSistemaPosix.cpp; CMake builds one).

// Whether the platform's print dialog can print to a file (a PDF) by itself:
// Qt's own dialog can; the Windows dialog only through an installed printer.
bool DialogoImpresionOfreceArchivo();
