#pragma once
#include <string>

// Writes a number the way every screen, report and page of the program does:
// rounded to `precision` significant digits (a 5 in the next digit of the exact
// binary value rounds away from zero), trailing zeros dropped, fixed notation
// when the decimal exponent e of 0.d1d2... x 10^e lies in -3 .. precision,
// otherwise scientific ("1.42109E-14", "1.23457E6").
std::string FormatoGeneral(double valor, int precision, char separador);
