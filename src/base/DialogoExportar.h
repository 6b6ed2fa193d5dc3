#pragma once
#include <QString>

#include <optional>

class QWidget;

// The save dialog of an exported page.
class DialogoExportar {
public:
    virtual ~DialogoExportar() = default;
    // The file to write, or nothing when the user cancels. `filtro` is the
    // toolkit's filter text ("PDF (*.pdf)"), `extension` the default one.
    virtual std::optional<QString> Guardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                           const QString& extension) = 0;
};
