#pragma once
// Installation qualification: the files of the program's folder against the
// manifest made when the program was built ("manifiesto.sha256", one line per
// shipped file: its SHA-256 in hexadecimal, two blanks and its path relative
// to the folder with "/" between names, as sha256sum writes it).
#include "base/Resultado.h"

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
    std::string error;         // the manifest is missing or unreadable
    int archivos = 0;          // files listed in the manifest
    int correctos = 0;
    std::vector<std::string> faltantes;
    std::vector<std::string> modificados;
    std::vector<std::string> sobrantes;
    std::vector<std::string> delInstalador;  // written by the installer, found in the folder
    bool Pasa() const {
        return error.empty() && archivos > 0 && faltantes.empty() && modificados.empty() && sobrantes.empty();
    }
};

// Checks the folder against its manifest: missing files, files whose hash
// differs (or that cannot be read), and files in the folder or below it that
// the manifest does not list (the manifest itself and the installer's own
// files at the top of the folder apart).
ResultadoInstalacion CalificacionInstalacion(const std::filesystem::path& carpeta, const FuncionHash& hash);
