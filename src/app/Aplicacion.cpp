#include "app/Aplicacion.h"

#include "app/Comandos.h"
#include "app/Cuadros.h"
#include "app/LineaComandos.h"
#include "app/Main.h"
#include "app/Servicios.h"
#include "printing/DialogoImpresion.h"
#include "printing/ImpresionPrincipal.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/DialogosArchivo.h"

#include <QApplication>

#include <QLocale>

#include <iostream>

char SeparadorDecimalUsuario() {
    const QString punto = QLocale::system().decimalPoint();
    if (punto.size() == 1 && punto.at(0).unicode() < 0x80) return static_cast<char>(punto.at(0).unicode());
    return '.';
}

int EjecutaVentanas(int argc, char** argv, const std::string& archivo) {
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("estabilidad"));
    aplicacion.setApplicationDisplayName(QString::fromUtf8(kTituloAplicacion));

    CuadrosQt cuadros;
    DialogosArchivoQt dialogosArchivo;
    Servicios servicios;
    servicios.cuadros = &cuadros;
    DialogoImpresionQt impresion;
    servicios.impresion = &impresion;
    servicios.dialogosArchivo = &dialogosArchivo;

    TMainForm principal(servicios);
    CreaDialogosImpresion(principal);
    cuadros.PonPadre(&principal);
    dialogosArchivo.PonDueno(&principal);
    principal.showMaximized();
    // A study named on the command line opens as Abrir... would open it.
    if (!archivo.empty()) AbreArchivoEstudio(principal, QString::fromLocal8Bit(archivo.c_str()));
    return aplicacion.exec();
}
