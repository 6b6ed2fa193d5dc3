#pragma once
// The leftovers of interrupted saves of a study on the platform's files
// (RestoGuardado.h), cleared under the study's lock, which every save holds
// while it writes: a save that may still be running is never disturbed. A
// folder that lets nothing be removed is left as it is.
#include <QString>

#include <optional>

// At the opening of the study at `ruta`, when its lock is free at once:
// removes the leftovers that hold nothing worth keeping, and gives the newest
// one that holds a study newer than the file (which stays, to be offered).
// Nothing, and nothing touched, when the lock is held or the folder lets
// nothing be removed. The lock is let go before it returns.
std::optional<QString> LimpiaRestosAlAbrir(const QString& ruta);

// After a save of the study at `ruta`, under its lock: removes every
// leftover, the file being now newer than any of them.
void BorraRestosTrasGuardar(const QString& ruta);
