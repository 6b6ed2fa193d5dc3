#pragma once
// The few file-system steps a safe save is made of, behind one small
// interface: ArchivosPlataformaPosix.cpp and ArchivosPlataformaWindows.cpp give
// the real ones, and a test can stand in a folder of its own that fails or
// stops at any step.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a step failed, where the message should say more than the system's text.
enum class CausaFallo { Otra, SinEspacio, SinPermiso };

// A failed step: the system's text for it ("No space left on device") and its cause.
struct FalloSistema {
    std::string texto;
    CausaFallo causa = CausaFallo::Otra;
};

class SistemaArchivos {
public:
    using Ruta = std::filesystem::path;
    // An open file (a descriptor or a handle, as the system gives it).
    using Manejador = std::intptr_t;
    enum class Tipo { Ninguno, Regular, Carpeta, Otro };

    virtual ~SistemaArchivos() = default;

    // What is at `ruta`, symbolic links followed.
    virtual Tipo TipoDe(const Ruta& ruta) = 0;

    // The file a write to `ruta` changes: the end of its chain of symbolic
    // links (a relative target read from the link's folder), else `ruta`.
    virtual Ruta Destino(const Ruta& ruta) = 0;

    // Whether a new file renamed over `ruta` would keep its owner, group and
    // other names (true when nothing is there).
    virtual bool RenombrarConserva(const Ruta& ruta) = 0;

    // The whole content of `ruta`.
    virtual bool Lee(const Ruta& ruta, std::string& bytes, FalloSistema& fallo) = 0;

    // Makes a new file with a name of its own in the folder of `junto`, with
    // the access mode that `junto` has (a new file's when `junto` is missing),
    // open for writing; its name in `creado`.
    virtual bool CreaJunto(const Ruta& junto, Ruta& creado, Manejador& archivo, FalloSistema& fallo) = 0;

    // The files now in the folder of `junto` named as CreaJunto(junto) names
    // the files it makes (nothing else: no lock file, backup or other file).
    virtual std::vector<Ruta> HechosJunto(const Ruta& junto) = 0;

    // When the file at `ruta` was last written; nothing when the system does not say.
    virtual std::optional<std::filesystem::file_time_type> Modificado(const Ruta& ruta) = 0;

    // Makes the new file `ruta` (nothing may be there), with the access mode
    // of a new file, open for writing.
    virtual bool Crea(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) = 0;

    // Opens the existing `ruta` for writing over its bytes (nothing is cut).
    virtual bool AbreExistente(const Ruta& ruta, Manejador& archivo, FalloSistema& fallo) = 0;

    // Writes every byte from the current position.
    virtual bool Escribe(Manejador archivo, std::string_view bytes, FalloSistema& fallo) = 0;

    // Cuts the file to `tamano` bytes.
    virtual bool Trunca(Manejador archivo, std::uint64_t tamano, FalloSistema& fallo) = 0;

    // Waits until the file's bytes are on the disk.
    virtual bool Sincroniza(Manejador archivo, FalloSistema& fallo) = 0;

    virtual bool Cierra(Manejador archivo, FalloSistema& fallo) = 0;

    // Gives `de` the name `a`, replacing the file there in one step.
    virtual bool Renombra(const Ruta& de, const Ruta& a, FalloSistema& fallo) = 0;

    virtual bool Borra(const Ruta& ruta, FalloSistema& fallo) = 0;

    // Waits until the folder's names (a file made, renamed or removed) are on
    // the disk.
    virtual bool SincronizaCarpeta(const Ruta& carpeta, FalloSistema& fallo) = 0;

    // The bytes still free for the user in the folder.
    virtual std::uint64_t EspacioLibre(const Ruta& carpeta) = 0;

    // Whether the folder takes new files but lets none be removed or renamed
    // (an append-only folder); false when the system does not say.
    virtual bool SoloAnade(const Ruta& carpeta) = 0;
};

// The platform's files (ArchivosPlataformaPosix.cpp, ArchivosPlataformaWindows.cpp).
SistemaArchivos& SistemaArchivosDelSistema();
