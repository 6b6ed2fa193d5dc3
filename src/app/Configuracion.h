#pragma once
// The settings of the program: the folder of the help document, the texts of
// the splash and about windows and the first line of the printed header. They are read from an INI file in the
// user's configuration folder; every key that is missing keeps its default,
// and a missing or unreadable file gives the defaults.
#include <QString>

struct Configuracion {
    QString carpetaAyuda;           // [Ayuda] Carpeta
    QString creditos;               // [Presentacion] Creditos: the developer credit line
    QString organizacion;           // [Presentacion] Organizacion: made for this organisation
    QString registro;               // [Presentacion] Registro: registration number
    QString autor;                  // [Presentacion] Autor
    QString programador;            // [Presentacion] Programador
    double margenAceptacion = 2.0;  // [Analisis] MargenAceptacion: percent, above 0
    bool auditoriaActiva = true;    // [Auditoria] Activa: 0 writes no audit trail
    QString encabezado;             // [Impresion] Encabezado: the printed header's first line
    QString servicioPam;            // [Firmas] ServicioPam: the PAM service that checks a signer's password
};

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
