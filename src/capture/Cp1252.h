#pragma once
// The Windows-1252 code page of the study files.
#include <optional>
#include <string>
#include <string_view>

// Unicode code point of one Windows-1252 byte. The five bytes the code page
// leaves unassigned (81, 8D, 8F, 90, 9D) map to the C1 controls of the same
// value, so that every byte reads and writes back unchanged.
char32_t CaracterDeCp1252(unsigned char byte);

// The byte for a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> Cp1252DeCaracter(char32_t c);

// Whether every character of a UTF-8 text can be written in Windows-1252.
bool CabeEnCp1252(std::string_view utf8);

// A control character (below 20 hex, and 7F): tab, line breaks and the
// like, which would break the one-value-per-line study file.
constexpr bool EsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The first control character of a UTF-8 text, if any.
std::optional<char32_t> PrimerControl(std::string_view utf8);

// Whether a text can be kept in a field or a cell of a study: every
// character fits Windows-1252 and none is a control character.
bool CabeEnCampo(std::string_view utf8);

// Windows-1252 bytes to UTF-8.
std::string Cp1252AUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. Throws ErrorArchivo naming the first character the
// code page cannot hold (or reporting text that is not valid UTF-8).
std::string Utf8ACp1252(std::string_view utf8);
