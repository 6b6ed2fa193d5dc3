#pragma once
// Entry points of the program that need Qt.
#include <string>

struct OrdenLinea;

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG);
// "." in the C locale and wherever the locale's separator is not one byte.
char SeparadorDecimalUsuario();

// Starts the desktop program; with a file, opens it as Abrir... does.
int EjecutaVentanas(int argc, char** argv, const std::string& archivo);

// estabilidad --imprimir ...: writes one page as a PDF without a display.
int EjecutaImpresionLinea(int argc, char** argv, const OrdenLinea& orden);
