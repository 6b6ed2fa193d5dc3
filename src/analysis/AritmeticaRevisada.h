#pragma once
// The double arithmetic of the computations, checked step by step: a fault
// becomes the program's error (ErrorAritmetico) instead of an infinity, a NaN
// or a number that lost its digits. The stability computation and the
// extended analysis share these rules, so that both refuse the same data with
// the same message.
namespace aritmetica {

// NaN → "Invalid floating point operation"; ±infinity → "Floating point overflow".
double Revisa(double v);

// A product or quotient of nonzero numbers that falls below the smallest
// normal double has lost its digits (1E-300 squared reads as 0): "Floating
// point underflow", not a wrong number. Sums and differences that land there
// are exact and are not checked.
double RevisaPequeno(double v);

double Suma(double a, double b);
double Resta(double a, double b);
double Producto(double a, double b);
// A divisor of 0: "Floating point division by zero", or "Invalid floating
// point operation" for 0 / 0.
double Cociente(double a, double b);

}  // namespace aritmetica
