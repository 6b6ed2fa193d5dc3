#pragma once
// Text-to-number conversions used wherever a count or a cell is read.
#include <cstdint>
#include <string>
#include <string_view>

// Reads a 32-bit integer: leading blanks, then an optional sign and decimal
// digits, or (without sign) a hexadecimal number introduced by "$", "x", "X",
// "0x" or "0X". Nothing may follow. Throws ErrorConversion
// "'<text>' is not a valid integer value" (the text as TextoEnMensaje gives it).
std::int32_t LeeEntero(std::string_view texto);

// Reads a double: leading and trailing blanks, optional sign, digits with at
// most one decimal separator `separador`, optional exponent. Throws
// ErrorConversion "'<text>' is not a valid floating point value", also for a
// value beyond the range of a double.
double LeeReal(std::string_view texto, char separador);

// The offending text as the conversion errors quote it: a control character
// (other than the tab) is written as "#" and its code, so that a NUL cannot cut
// the message short and the bytes of a binary file reach no terminal; a text
// longer than kLargoTextoEnMensaje bytes is cut there (at a whole character)
// and "..." follows. A text without control characters and no longer than
// that is quoted unchanged.
inline constexpr std::size_t kLargoTextoEnMensaje = 200;
std::string TextoEnMensaje(std::string_view texto);

// Same grammar, without throwing.
bool IntentaLeeEntero(std::string_view texto, std::int32_t& valor);
bool IntentaLeeReal(std::string_view texto, char separador, double& valor);
