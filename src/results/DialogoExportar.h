#pragma once
#include <QString>

#include <optional>

class QWidget;
struct Servicios;

// The save dialog of an exported page.
class DialogoExportar {
public:
    virtual ~DialogoExportar() = default;
    // The file to write, or nothing when the user cancels. `filtro` is the
    // toolkit's filter text ("PDF (*.pdf)"), `extension` the default one.
    virtual std::optional<QString> Guardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                           const QString& extension) = 0;
};

// The file chosen in the services' save dialog of exported pages (titles and
// filters in UTF-8); nothing when the user cancels or there is no dialog.
std::optional<QString> PideArchivoExportado(const Servicios& servicios, QWidget* padre, const char* titulo,
                                            const char* filtro, const char* extension);
