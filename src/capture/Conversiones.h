#pragma once
// Text-to-number conversions used wherever a count or a cell is read.
#include <cstdint>
#include <string>
#include <string_view>

// Reads a 32-bit integer: leading blanks, then an optional sign and decimal
// digits, or (without sign) a hexadecimal number introduced by "$", "x", "X",
// "0x" or "0X". Nothing may follow. Throws ErrorConversion
// "'<text>' is not a valid integer value".
std::int32_t LeeEntero(std::string_view texto);

// Reads a double: leading and trailing blanks, optional sign, digits with at
// most one decimal separator `separador`, optional exponent. Throws
// ErrorConversion "'<text>' is not a valid floating point value", also for a
// value beyond the range of a double.
double LeeReal(std::string_view texto, char separador);

// Same grammar, without throwing.
bool IntentaLeeEntero(std::string_view texto, std::int32_t& valor);
bool IntentaLeeReal(std::string_view texto, char separador, double& valor);
