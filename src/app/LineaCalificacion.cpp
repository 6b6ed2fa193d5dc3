// estabilidad --calificacion [--pdf INFORME.pdf]: the qualification report on
// standard output and, when asked, as a PDF; exit 0 when every check passes.
#include "app/Aplicacion.h"
#include "app/CarpetaEjecucionQt.h"
#include "app/LecturaConfiguracion.h"
#include "app/LineaComandos.h"
#include "audit/RegistroAuditoria.h"
#include "base/AccionesAuditoria.h"
#include "base/ArchivosPlataforma.h"
#include "base/ConsolaPrograma.h"
#include "qualification/EjecucionCalificacion.h"

#include <QGuiApplication>

#include <iostream>
#include <new>

namespace {

void SoloFallosGraves(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << "\n";
}

int Califica(int argc, char** argv, const OrdenLinea& orden) {
    if (const auto protegida = orden.pdf.empty() ? std::nullopt : SalidaProtegida(orden.pdf)) {
        std::cerr << *protegida << "\n";
        return kSalidaRechazo;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && PlataformaSinPantalla() != nullptr)
        qputenv("QT_QPA_PLATFORM", PlataformaSinPantalla());
    qInstallMessageHandler(SoloFallosGraves);
    const CarpetaEjecucionQt carpetaEjecucion;  // outlives the application
    QGuiApplication aplicacion(argc, argv);
    aplicacion.setApplicationName(QStringLiteral("estabilidad"));  // the user's data folder, as the windows'
    const Calificacion calificacion = EjecutaCalificacion();
    for (const std::string& linea : LineasInformeCalificacion(calificacion))
        std::cout << linea << "\n";
    std::cout.flush();
    if (!std::cout) {
        std::cerr << kMensajeSalidaFallida << "\n";
        return kSalidaError;
    }
    const Resultado<> pdf =
        orden.pdf.empty() ? Exito() : EscribePdfCalificacion(calificacion, RutaDeArgumento(orden.pdf));
    const bool pdfEscrito = !orden.pdf.empty() && pdf;
    if (!pdf) std::cerr << "No se puede escribir el archivo '" << orden.pdf << "': " << pdf.Error() << ".\n";
    // The run is on record in the program's own trail (with the PDF when it
    // was written); a trail that cannot be written is said, and the
    // qualification's verdict stands.
    if (LeeConfiguracionUsuario().auditoriaActiva) {
        const Resultado<> registrado = RegistraEnElPrograma(
            kAccionCalificacion, DetallesCalificacion(calificacion, pdfEscrito ? orden.pdf : ""));
        if (!registrado)
            std::cerr << "El registro de auditoría no se pudo escribir: " << registrado.Error() << ".\n";
    }
    if (!orden.pdf.empty() && !pdfEscrito) return kSalidaError;
    return calificacion.Pasa() ? kSalidaBien : kSalidaError;
}

}  // namespace

int EjecutaCalificacionLinea(int argc, char** argv, const OrdenLinea& orden) {
    try {
        return Califica(argc, argv, orden);
    } catch (const std::bad_alloc&) {
        std::cerr << "No hay memoria suficiente para la calificación.\n";
        return kSalidaError;
    }
}
