#include "app/Aplicacion.h"

#include "app/Comandos.h"
#include "app/Cuadros.h"
#include "app/LineaComandos.h"
#include "app/Main.h"
#include "app/Servicios.h"
#include "printing/DialogoImpresion.h"
#include "printing/ImpresionPrincipal.h"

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
    Servicios servicios;
    servicios.cuadros = &cuadros;
    DialogoImpresionQt impresion;
    servicios.impresion = &impresion;

    TMainForm principal(servicios);
    CreaDialogosImpresion(principal);
    cuadros.PonPadre(&principal);
    principal.showMaximized();
    (void)archivo;  // opening a file given on the command line belongs to the file commands
    return aplicacion.exec();
}
