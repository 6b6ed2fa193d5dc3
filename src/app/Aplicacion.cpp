#include "app/Aplicacion.h"

#include "app/Comandos.h"
#include "app/Configuracion.h"
#include "app/Cuadros.h"
#include "app/LineaComandos.h"
#include "app/Main.h"
#include "app/Servicios.h"
#include "app/Ufshow.h"
#include "app/VentanaAyuda.h"
#include "printing/DialogoImpresion.h"
#include "printing/ImpresionPrincipal.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/DialogosArchivo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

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
    // The toolkit's own texts (box buttons, edit menus, file dialogs) in
    // Spanish like the rest of the program, when the translation is installed.
    QTranslator traduccion;
    if (traduccion.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        aplicacion.installTranslator(&traduccion);

    // Settings: the help folder and the splash and about texts (defaults when unreadable).
    const Configuracion configuracion = LeeConfiguracionUsuario();
    VisorAyudaVentana ayuda(configuracion.carpetaAyuda);

    CuadrosQt cuadros;
    DialogosArchivoQt dialogosArchivo;
    Servicios servicios;
    servicios.cuadros = &cuadros;
    DialogoImpresionQt impresion;
    servicios.impresion = &impresion;
    servicios.dialogosArchivo = &dialogosArchivo;
    servicios.ayuda = &ayuda;
    servicios.configuracion = &configuracion;

    TMainForm principal(servicios);
    CreaFshow(principal, configuracion);
    CreaDialogosImpresion(principal);
    cuadros.PonPadre(&principal);
    dialogosArchivo.PonDueno(&principal);
    principal.showMaximized();
    principal.activateWindow();  // its first activation starts the splash timer
    // A study named on the command line opens as Abrir... would open it.
    if (!archivo.empty()) AbreArchivoEstudio(principal, QString::fromStdString(archivo));
    return aplicacion.exec();
}
