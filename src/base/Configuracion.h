#pragma once
// The settings of the program: the folder of the help document, the texts of
// the splash and about windows and the first line of the printed header. The
// start-up reads them (app/LecturaConfiguracion.h) and hands them to the
// windows through the services.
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
