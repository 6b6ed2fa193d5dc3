#pragma once
// The file an export writes, as the user chooses it.
#include <QString>

#include <optional>

class QWidget;
struct Servicios;

// The file chosen in the services' save dialog of exported pages (titles and
// filters in UTF-8); nothing when the user cancels or there is no dialog.
std::optional<QString> PideArchivoExportado(const Servicios& servicios, QWidget* padre, const char* titulo,
                                            const char* filtro, const char* extension);
