#include "app/Aplicacion.h"

#include "app/LecturaConfiguracion.h"
#include "app/DibujoPrograma.h"
#include "app/LineaComandos.h"
#include "app/Presentacion.h"
#include "app/VentanaAyuda.h"
#include "app/VisorAyudaVentana.h"
#include "app/VentanaPresentacion.h"
#include "app/VentanaPrincipal.h"
#include "base/Comandos.h"
#include "audit/DialogoMotivoQt.h"
#include "audit/RegistroAuditoria.h"
#include "base/Cuadros.h"
#include "base/CuadrosQt.h"
#include "capture/Servicios.h"
#include "base/VerificadorClave.h"
#include "base/VerificadorClaveSistema.h"
#include "base/DialogoImpresion.h"
#include "printing/DialogoImpresionQt.h"
#include "printing/ImpresionPrincipal.h"
#include "results/DialogoExportarQt.h"
#include "studyfile/ComandosArchivo.h"
#include "capture/DialogosArchivo.h"
#include "studyfile/DialogosArchivoQt.h"
#include "studyfile/DiscoEstudio.h"
#include "studyfile/RecuperacionEstudio.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QSessionManager>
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
    DialogoExportarQt exportar;
    servicios.exportar = &exportar;
    servicios.ayuda = &ayuda;
    servicios.configuracion = &configuracion;
    DialogoMotivoQt dialogoMotivo;
    VentanaPrincipal* dueno = nullptr;
    RegistroAuditoria auditoria(configuracion.auditoriaActiva, cuadros, dialogoMotivo,
                                [&dueno]() -> QWidget* { return dueno; });
    servicios.auditoria = &auditoria;
    VerificadorClaveSistema verificadorClave(configuracion.servicioPam.toStdString());
    servicios.verificadorClave = &verificadorClave;
    servicios.sha256Estudio = Sha256DelEstudio;

    VentanaPrincipal principal(servicios);
    dueno = &principal;
    VentanaPresentacion* presentacion = CreaVentanaPresentacion(principal, configuracion);
    principal.CreaDialogosImpresion();
    cuadros.PonPadre(&principal);
    dialogosArchivo.PonDueno(&principal);
#ifndef QT_NO_SESSIONMANAGER
    // The end of the desktop session closes the program as Salir does; a
    // Cancelar to the study window's close question cancels the logout.
    QObject::connect(&aplicacion, &QGuiApplication::commitDataRequest, &principal,
                     [&principal](QSessionManager& sesion) {
                         if (!sesion.allowsInteraction()) return;
                         const bool cerrada = principal.Sal();
                         sesion.release();
                         if (!cerrada) sesion.cancel();
                     });
#endif
    principal.showMaximized();
    principal.activateWindow();  // its first activation starts the splash timer
    // A study named on the command line opens as Abrir... would open it.
    if (!archivo.empty()) AbreArchivoEstudio(principal, QString::fromStdString(archivo));

    // Unsaved work is kept in a recovery copy; those of runs that ended
    // without saving are offered back once the splash window has gone.
    RecuperacionEstudio recuperacion(principal, RecuperacionEstudio::CarpetaPredeterminada());
    QObject::connect(&principal, &VentanaPrincipal::EstadoPuesto, &recuperacion, &RecuperacionEstudio::EstudioCambia);
    QObject::connect(presentacion->Temporizador(), &QTimer::timeout, &recuperacion, &RecuperacionEstudio::OfreceCopias,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    return aplicacion.exec();
}
