#pragma once
// The file an export writes, as the user chooses it.
#include "base/Resultado.h"

#include <QString>

#include <optional>
#include <string_view>

class QWidget;
struct Servicios;

// The file chosen in the services' save dialog of exported pages (titles and
// filters in UTF-8); nothing when the user cancels or there is no dialog.
std::optional<QString> PideArchivoExportado(const Servicios& servicios, QWidget* padre, const char* titulo,
                                            const char* filtro, const char* extension);

// Writes an exported file as a study is saved: whole or not at all, an
// existing file kept as it was on failure (and its owner, group and mode on
// success). The failure is the error box's text: "No se pudo escribir el
// archivo '<file>': <the system's cause, naming a full folder>."
Resultado<> EscribeArchivoExportado(const QString& archivo, std::string_view bytes);
