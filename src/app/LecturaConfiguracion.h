#pragma once
// Reading the settings of the program from an INI file in the user's
// configuration folder; every key that is missing keeps its default, and a
// missing or unreadable file gives the defaults.
#include "base/Configuracion.h"

#include <QString>

// The values used when the file does not set them.
Configuracion ConfiguracionPredeterminada();

// The help folder shipped with the program: the source tree's "ayuda" folder
// when it is there, otherwise "ayuda" next to the executable or in
// ../share/estabilidad beside it.
QString CarpetaAyudaPredeterminada();

// Reads the settings from an INI file. A relative help folder is taken from
// the file's own folder.
Configuracion LeeConfiguracion(const QString& archivoIni);

// The user's settings file: $ESTAB_CONFIGURACION when set, otherwise
// estabilidad/estabilidad.ini in the user's configuration folder.
QString ArchivoConfiguracionUsuario();

// LeeConfiguracion(ArchivoConfiguracionUsuario()).
Configuracion LeeConfiguracionUsuario();
