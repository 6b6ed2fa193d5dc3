#pragma once
// The few things the program does differently on Windows and on POSIX
// systems. Everything else in the program is portable C++ and Qt; a call that
// is not belongs here, with both forms.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The program's arguments (without its name) in UTF-8. On Windows they come
// from the wide (UTF-16) command line, so names with any character arrive
// whole whatever the console's code page; elsewhere they are argv as given.
std::vector<std::string> ArgumentosPrograma(int argc, char** argv);

// Makes the console show the UTF-8 that the program writes (Windows); nothing
// elsewhere.
void PreparaConsola();

// Shows `texto` in a message box captioned `titulo` when the program has no
// console and no redirected standard error to write it to (a Windows
// program started from Explorer) and says whether it did; elsewhere false.
bool MuestraSinConsola(const std::string& titulo, const std::string& texto);

// A path from its UTF-8 name (UTF-16 on Windows, the bytes elsewhere).
std::filesystem::path RutaDesdeUtf8(const std::string& nombre);

// The UTF-8 name of a path.
std::string Utf8DesdeRuta(const std::filesystem::path& ruta);

// strtod in the C locale ("." as separator) whatever the process's locale.
double LeeDobleLocaleC(const char* texto);

// Whether the platform's print dialog can print to a file (a PDF) by itself:
// Qt's own dialog can; the Windows dialog only through an installed printer.
bool DialogoImpresionOfreceArchivo();

// The Qt platform for the command-line printing when the user has not chosen
// one: "offscreen" where a display may be missing; none on Windows, whose own
// platform needs no display and knows the system's fonts.
const char* PlataformaSinPantalla();

// Whether a new file written in the folder of `ruta` and renamed over the file
// there would keep what that file has: its owner and group (the mode is copied
// by the writer) and its other names (a file with more than one link loses
// them when renamed over). True when no file is there.
bool RenombrarConservaArchivo(const std::filesystem::path& ruta);

// The file named by a command-line argument, decoded the platform's way: the
// argument's bytes as they are where file names are bytes (POSIX), UTF-8
// elsewhere.
std::filesystem::path RutaDeArgumento(const std::string& argumento);

// Appends `bytes` to the end of `ruta` (made when missing) and waits until the
// system has them on the disk (and the name of a file it made, too). On failure returns false and the system's text
// in `mensaje`; the file may then end with part of the bytes.
bool AnadeAArchivo(const std::filesystem::path& ruta, std::string_view bytes, std::string& mensaje);

// Who runs the program and where: the login name, the full name where the
// system keeps one (else empty) and the computer's name.
struct IdentidadSistema {
    std::string usuario;
    std::string nombreCompleto;
    std::string equipo;
};
IdentidadSistema IdentidadDelSistema();

// The local time's offset from UTC, in seconds east, at `instante`.
long DesplazamientoLocal(std::int64_t segundosUtc);

// Whether the operating system accepts `clave` as the password of `usuario`:
// on Linux through PAM (the service `servicioPam`: authentication and account
// checks, the password given only to the PAM conversation); on Windows by a
// network logon (LogonUserW). When it does not, `motivo` gets why in Spanish.
// Nothing of the password is kept; the copies made here are wiped.
bool CompruebaClaveSistema(const std::string& servicioPam, const std::string& usuario, std::string_view clave,
                           std::string& motivo);

// Overwrites `largo` bytes at `memoria` with zeros in a way the compiler does
// not leave out (for passwords).
void BorraMemoria(void* memoria, std::size_t largo);
