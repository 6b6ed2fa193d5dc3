#pragma once
// The few file-system questions that each platform answers its own way. Every
// call specific to one system lives in PlataformaArchivo.cpp, which has a
// portable fallback for the systems it does not know.
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

// Whether a new file written in the folder of `ruta` and renamed over the file
// there would keep what that file has: its owner and group (the mode is copied
// by the writer) and its other names (a file with more than one link loses
// them when renamed over). True when no file is there.
bool RenombrarConservaArchivo(const QString& ruta);

// The file named by a command-line argument, decoded the platform's way: the
// argument's bytes as they are where file names are bytes (POSIX), UTF-8
// elsewhere.
std::filesystem::path RutaDeArgumento(const std::string& argumento);

// Writes `bytes` as the whole content of `ruta`: through a temporary file in
// the same folder renamed into place only once complete, so that a failure
// leaves neither a partial file nor a changed old one; straight into it when
// it is no regular file (a device, a pipe). On failure returns false and the
// system's text in `mensaje`.
bool EscribeArchivoEntero(const std::filesystem::path& ruta, std::string_view bytes, std::string& mensaje);
