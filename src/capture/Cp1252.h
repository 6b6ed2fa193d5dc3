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

// Windows-1252 bytes to UTF-8.
std::string Cp1252AUtf8(std::string_view bytes);

// UTF-8 to Windows-1252. Throws ErrorArchivo naming the first character the
// code page cannot hold (or reporting text that is not valid UTF-8).
std::string Utf8ACp1252(std::string_view utf8);
