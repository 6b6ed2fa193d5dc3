// estabilidad --imprimir: one page of a study file as a one-page PDF, with no
// display.
#include "app/Aplicacion.h"
#include "app/CarpetaEjecucionQt.h"
#include "app/LecturaConfiguracion.h"
#include "app/LineaComandos.h"
#include "base/ArchivosPlataforma.h"
#include "base/BorradorPdf.h"
#include "base/ConsolaPrograma.h"

#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "printing/ImprimePagina.h"
#include "printing/LienzoQt.h"
#include "printing/PapelPredeterminado.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <filesystem>
#include <iostream>
#include <new>
#include <optional>

namespace {

// Qt's notes about the session (no runtime folder and the like) are not the
// user's business here; real failures reach the user as messages of their own.
void SoloFallosGraves(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << "\n";
}

}  // namespace

namespace {

int ImprimeLinea(int argc, char** argv, const OrdenLinea& orden) {
    // The study itself, and the files that keep studies, are never the output.
    const std::filesystem::path destino = RutaDeArgumento(orden.pdf);
    if (const auto protegida = SalidaProtegida(orden.pdf, orden.archivo)) {
        std::cerr << *protegida << "\n";
        return kSalidaRechazo;
    }
    const EstudioDeLinea entrada = LeeEstudioDeLinea(orden.archivo);
    if (entrada.estado != kSalidaBien) {
        std::cerr << entrada.mensaje << "\n";
        return entrada.estado;
    }
    const Estudio& estudio = entrada.estudio;
    const char separador = SeparadorDecimalUsuario();
    std::optional<PaginaPreparada> pagina;
    try {
        pagina = PreparaPagina(orden.pagina, estudio, separador);
    } catch (const ErrorEstabilidad& e) {
        std::cerr << e.ConPunto() << "\n";
        return kSalidaError;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && PlataformaSinPantalla() != nullptr)
        qputenv("QT_QPA_PLATFORM", PlataformaSinPantalla());
    qInstallMessageHandler(SoloFallosGraves);
    const CarpetaEjecucionQt carpetaEjecucion;  // outlives the application
    QGuiApplication aplicacion(argc, argv);

    auto noSeEscribe = [&](const std::string& causa) {
        std::cerr << "No se puede escribir el archivo '" << orden.pdf << "': " << causa << ".\n";
        return kSalidaError;
    };
    // The printer writes a draft beside the output, which takes the output's
    // place only once whole, as a study is saved.
    QPrinter impresora(QPrinter::HighResolution);
    BorradorPdf borrador(impresora, destino);
    if (!borrador.Listo()) return noSeEscribe(borrador.Mensaje());
    impresora.setCreator("estabilidad");
    impresora.setDocName(QString::fromStdString(estudio.NombreArchivo));
    // The sheet asked for, or the one the print dialog proposes, with the
    // quarter-inch border a printer cannot reach.
    const QPageSize hoja = orden.papel ? TamanoDePapel(*orden.papel) : PapelPredeterminado();
    impresora.setPageLayout(
        QPageLayout(hoja, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    {
        LienzoQt lienzo(impresora);
        try {
            ImprimePagina(lienzo, orden.formato.value_or(DisenoImpresion::DeskJet), *pagina, estudio,
                          orden.ajustes, separador, LeeConfiguracionUsuario().encabezado.toStdString());
        } catch (const ErrorEstabilidad& e) {
            std::cerr << e.ConPunto() << "\n";
            return kSalidaError;
        }
        if (impresora.printerState() == QPrinter::Error) return noSeEscribe("error de la impresora");
    }
    if (!borrador.Termina()) return noSeEscribe(borrador.Mensaje());
    return kSalidaBien;
}

}  // namespace

int EjecutaImpresionLinea(int argc, char** argv, const OrdenLinea& orden) {
    try {
        return ImprimeLinea(argc, argv, orden);
    } catch (const std::bad_alloc&) {
        std::cerr << MensajeSinMemoria(orden.archivo) << "\n";
        return kSalidaError;
    }
}
