#pragma once
// The lock of a file that several programs change in a shared folder: of a
// study, held while the file is compared with what was read, written and its
// event appended; of a trail, held from reading the end of its chain to
// appending the next event. Whoever holds it goes on; the others wait. It is
// the hidden file ".NOMBRE.bloqueo" beside the file (the end of a chain of
// links), with the process, host and program that holds it;
// a lock left by a process that died on this host, or one older than a
// minute (a save holds it for well under a second), is taken over.
//
// In a folder that lets nothing be removed (an append-only folder) that file
// could never go, and the lock would stay taken: there the lock is the
// system's advisory lock (flock) on the same file, which stays and is made
// once; the system lets it go when its holder ends, however it ends.
#include "base/Resultado.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

class QLockFile;

class BloqueoArchivo {
public:
    // How long a save waits for another one before it gives up.
    static constexpr std::chrono::milliseconds kEspera{10000};

    // Takes the lock of the file at `ruta`, waiting up to `espera`; why not
    // (held by another program all that time). Where no lock file can be
    // made (a missing or read-only folder) nothing is locked: no study can be
    // written there either, and the write says why.
    static Resultado<BloqueoArchivo> Toma(const QString& ruta, std::chrono::milliseconds espera = kEspera);

    // The lock file of the file at `ruta`.
    static QString RutaBloqueo(const QString& ruta);

    BloqueoArchivo(BloqueoArchivo&&) noexcept;
    BloqueoArchivo& operator=(BloqueoArchivo&&) noexcept;
    ~BloqueoArchivo();  // lets go

private:
    explicit BloqueoArchivo(std::unique_ptr<QLockFile> bloqueo, std::intptr_t delSistema = -1);
    static Resultado<BloqueoArchivo> TomaDelSistema(const QString& ruta, const QString& archivo,
                                                    std::chrono::milliseconds espera);
    std::unique_ptr<QLockFile> bloqueo_;
    std::intptr_t delSistema_ = -1;  // the system's lock (TomaBloqueoSistema), or -1
};
