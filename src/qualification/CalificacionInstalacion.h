#pragma once
// Installation qualification: the files of the program's folder against the
// values built into the program (HuellasEntrega) and against the manifest made
// when the program was shipped ("manifiesto.sha256", one line per shipped
// file: its SHA-256 in hexadecimal, two blanks and its path relative to the
// folder with "/" between names, as sha256sum writes it).
#include "base/Resultado.h"
#include "qualification/HuellasEntrega.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kNombreManifiesto = "manifiesto.sha256";

// Files that the Windows installer writes into the program's folder when it
// installs (so no build can list their hash): found there, they are named
// apart and are not extra files.
inline constexpr const char* kArchivosDelInstalador[] = {"desinstalar.exe"};

struct EntradaManifiesto {
    std::string sha256;  // 64 lowercase hexadecimal digits
    std::string ruta;    // relative, "/" between names
};

// The entries of a manifest's text, or the line at fault when a line is not
// "<64 hex digits>  <path>" or a path is absolute or climbs out of the folder.
Resultado<std::vector<EntradaManifiesto>> LeeManifiesto(const std::string& texto);

// The SHA-256 (64 lowercase hex digits) of a file, or nothing when it cannot be read.
using FuncionHash = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// Where the program runs and who runs it, as the report records them.
struct DatosEquipo {
    std::string sistema;     // the operating system's name and version
    std::string qt;          // the Qt version the program runs with
    std::string equipo;      // the computer's name
    std::string usuario;     // the user's name
    std::string version;     // the program's version
    std::string revision;    // the source revision it was built from
};

struct ResultadoInstalacion {
    std::string carpeta;       // the program's folder (UTF-8)
    std::string error;         // the manifest is missing or unreadable, or the program carries no values
    int archivos = 0;          // files listed in the manifest
    int correctos = 0;         // files as the manifest and the program's own values say
    int incorporadas = 0;      // files whose SHA-256 the program carries
    std::vector<std::string> faltantes;
    std::vector<std::string> modificados;
    std::vector<std::string> sobrantes;
    // Files whose manifest line is missing, or differs from the value built
    // into the program, or that the manifest lists and the program does not ship.
    std::vector<std::string> manifiestoAlterado;
    std::vector<std::string> delInstalador;  // written by the installer, found in the folder
    // The programs and the manifest, with the SHA-256 found here (empty when
    // unreadable): the program cannot vouch for them; the reviewer compares
    // them with the values published in `publicadas`.
    std::vector<EntradaManifiesto> aComparar;
    std::string publicadas;
    bool Pasa() const {
        return error.empty() && archivos > 0 && faltantes.empty() && modificados.empty() && sobrantes.empty() &&
               manifiestoAlterado.empty();
    }
};

// Checks the folder against the program's own values and against its
// manifest: missing files, files whose content differs from either (or that
// cannot be read), manifest lines that are not the shipped ones, and files in
// the folder or below it that were not shipped (the manifest itself and the
// installer's own files at the top of the folder apart). A file changed
// together with its manifest line still differs from the built-in value.
ResultadoInstalacion CalificacionInstalacion(const std::filesystem::path& carpeta, const FuncionHash& hash,
                                             const HuellasEntrega& entrega);
