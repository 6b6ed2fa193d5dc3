#pragma once
// SHA-256 (CalculoSha256) of bytes and of a file's content, as 64
// lowercase hexadecimal digits.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

std::string Sha256Hex(std::string_view bytes);

// The SHA-256 of the whole content of the file at `ruta`, read from the disk;
// nothing when it cannot be opened or read to its end.
std::optional<std::string> Sha256DeArchivo(const std::filesystem::path& ruta);
