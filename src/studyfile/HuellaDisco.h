#pragma once
// The fingerprint of a file on disk (size, modification time, SHA-256).
#include "base/HuellaArchivo.h"

#include <QString>

#include <optional>

// Nothing when there is no regular file at `ruta` or it cannot be read.
std::optional<HuellaArchivo> HuellaDeDisco(const QString& ruta);
