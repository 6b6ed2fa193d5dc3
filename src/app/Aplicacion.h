#pragma once
// Entry points of the program that need Qt.
#include "capture/Principal.h"  // SeparadorDecimalUsuario

#include <string>

struct OrdenLinea;

// Starts the desktop program; with a file, opens it as Abrir... does.
int EjecutaVentanas(int argc, char** argv, const std::string& archivo);

// estabilidad --imprimir ...: writes one page as a PDF without a display.
int EjecutaImpresionLinea(int argc, char** argv, const OrdenLinea& orden);

// estabilidad --calificacion [--pdf F]: the qualification report; 0 when it all passes, 1 otherwise.
int EjecutaCalificacionLinea(int argc, char** argv, const OrdenLinea& orden);
