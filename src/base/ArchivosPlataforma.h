#pragma once
// Files on the system the program runs on: paths from and to UTF-8 names, the
// file an argument names, what a replacement by renaming would lose, and an
// append that waits for the disk. The portable part is in
// ArchivosPlataforma.cpp; the rest, with the system's safe-save steps
// (SistemaArchivos.h), has one form for Windows and one for POSIX systems
// (ArchivosPlataformaWindows.cpp, ArchivosPlataformaPosix.cpp; CMake builds one).
#include "base/Resultado.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A path from its UTF-8 name (UTF-16 on Windows, the bytes elsewhere).
std::filesystem::path RutaDesdeUtf8(const std::string& nombre);

// The UTF-8 name of a path.
std::string Utf8DesdeRuta(const std::filesystem::path& ruta);

// The folder `ruta` is in: its parent, or "." for a bare name.
std::filesystem::path CarpetaDe(const std::filesystem::path& ruta);

// The end of the chain of symbolic links that starts at `ruta` (a relative
// target read from the link's folder); `ruta` itself when it is no link.
std::filesystem::path DestinoDeEnlaces(std::filesystem::path ruta);

// Whether `ruta` names one of a process's open files (/dev/stdout,
// /dev/fd/N, /proc/self/fd/N): its link leads to what the process holds (a
// pipe, a terminal, the file a shell redirected to), not to a path, and it is
// written through, as the shell opened it, never replaced.
bool EsDescriptorDeProceso(const std::filesystem::path& ruta);

// The bytes free for the user in `carpeta`; the most there can be when the
// system does not say.
std::uint64_t EspacioLibreEn(const std::filesystem::path& carpeta);

// Whether the folder `carpeta` takes new files but lets none be removed or
// renamed (on Linux the append-only attribute, `chattr +a`); false where the
// system does not say (Windows).
bool CarpetaSoloAnade(const std::filesystem::path& carpeta);

// An advisory lock of the system on the file `ruta` (made when missing, and
// left there): the open file holding it, or -1 when another process holds it
// or it cannot be taken (`ocupado` tells which). Released by
// SueltaBloqueoSistema. Not available on Windows (always -1, not `ocupado`).
std::intptr_t TomaBloqueoSistema(const std::filesystem::path& ruta, bool& ocupado);
void SueltaBloqueoSistema(std::intptr_t bloqueo);

// Whether `nombre` is a name this platform's CreaJunto gives a file it makes
// beside the file named `junto` (both names UTF-8, without their folder).
bool NombreHechoJunto(const std::string& junto, const std::string& nombre);

// The files now in the folder of `junto` whose names NombreHechoJunto takes,
// in the order of their names.
std::vector<std::filesystem::path> HechosJuntoA(const std::filesystem::path& junto);

// When the file at `ruta` was last written; nothing when the system does not say.
std::optional<std::filesystem::file_time_type> ModificadoEn(const std::filesystem::path& ruta);

// Whether a new file written in the folder of `ruta` and renamed over the file
// there would keep what that file has: its owner and group (the mode is copied
// by the writer) and its other names (a file with more than one link loses
// them when renamed over). True when no file is there.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta);

// What a file of kind `tipo` is when it is no plain file ("es una carpeta",
// "es una tubería (FIFO)", "es un dispositivo"...); nullptr for a plain file
// and for none at all.
const char* ClaseNoRegular(std::filesystem::file_type tipo);

// Why `ruta` cannot be taken as a plain file to read or append to: a symbolic
// link, a folder, a FIFO, a device or another special file is there (in
// Spanish, naming the file: "'x' es una carpeta, no un archivo"). Empty when
// a plain file or nothing is there. Asked of the name itself, never of what a
// link leads to.
std::string RechazoNoRegular(const std::filesystem::path& ruta);

// The file named by a command-line argument, decoded the platform's way: the
// argument's bytes as they are where file names are bytes (POSIX), UTF-8
// elsewhere.
std::filesystem::path RutaDeArgumento(const std::string& argumento);

// Appends `bytes` to the end of `ruta` (made when missing) and waits until the
// system has them on the disk (and the name of a file it made, too). Anything
// but a plain file there is refused at once (RechazoNoRegular). A file made
// here shares the access of `modelo` when one is named (ComparteAcceso). A
// failure carries the system's text; the file may then end with part of the
// bytes.
Resultado<> AnadeAArchivo(const std::filesystem::path& ruta, std::string_view bytes,
                          const std::filesystem::path& modelo = {});

// Gives the file at `ruta` the group of the file at `modelo` and its read and
// write bits, so that whoever may write `modelo` (a study in a folder shared
// by a group) may write `ruta` too (its trail, its lock). Nothing when
// `modelo` is missing or the group cannot be given (the user is not in it).
// On Windows nothing is done: a new file inherits the access list of its
// folder, as the study beside it did.
void ComparteAcceso(const std::filesystem::path& ruta, const std::filesystem::path& modelo);
