#include "app/Aplicacion.h"

#include "app/Configuracion.h"
#include "app/DibujoPrograma.h"
#include "app/LineaComandos.h"
#include "app/Presentacion.h"
#include "app/VentanaAyuda.h"
#include "app/VentanaPresentacion.h"
#include "app/VentanaPrincipal.h"
#include "base/Comandos.h"
#include "base/Cuadros.h"
#include "base/Servicios.h"
#include "printing/DialogoImpresion.h"
#include "printing/ImpresionPrincipal.h"
#include "studyfile/ComandosArchivo.h"
#include "studyfile/DialogosArchivo.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

#include <QLocale>
#include <iostream>

int EjecutaVentanas(int argc, char** argv, const std::string& archivo) {
    QApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("estabilidad"));
    // The application title is the main window's caption only: given to the
    // toolkit as the display name, it would be appended by the window system
    // to the caption of every other top-level window (boxes, about window).
    // A window without an icon of its own shows the program's picture.
    aplicacion.setWindowIcon(IconoPrograma());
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

    VentanaPrincipal principal(servicios);
    CreaVentanaPresentacion(principal, configuracion);
    CreaDialogosImpresion(principal);
    cuadros.PonPadre(&principal);
    dialogosArchivo.PonDueno(&principal);
    principal.showMaximized();
    principal.activateWindow();  // its first activation starts the splash timer
    // A study named on the command line opens as Abrir... would open it.
    if (!archivo.empty()) AbreArchivoEstudio(principal, QString::fromStdString(archivo));
    return aplicacion.exec();
}
