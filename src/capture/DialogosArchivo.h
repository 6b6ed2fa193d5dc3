#pragma once
// The open and save dialogs of the study files. The main window owns one
// instance for the whole run; both dialogs keep their last file name.
#include "capture/Estudio.h"

#include <QString>

#include <optional>

class QWidget;

// The study filter: one entry, description and pattern.
inline constexpr const char* kFiltroEstudio = "Corvel v.w. 3.0 (*.w06)";
inline constexpr const char* kTituloGuardarComo = "Guardar como";

class DialogosArchivo {
public:
    virtual ~DialogosArchivo() = default;

    // The open dialog: an existing file, or nothing when the user cancels.
    virtual std::optional<QString> Abrir() = 0;

    // The save dialog, proposing NombreGuardar(); asks before replacing an
    // existing file. The chosen path becomes its file name; nothing when the
    // user cancels (the file name then stays).
    virtual std::optional<QString> Guardar() = 0;

    // The save dialog's current file name ("Nuevo" at start).
    virtual QString NombreGuardar() const = 0;
    virtual void PonNombreGuardar(const QString& nombre) = 0;
};
