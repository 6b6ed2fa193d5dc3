// estabilidad --imprimir: one page of a study file as a one-page PDF, with no
// display.
#include "app/Aplicacion.h"
#include "app/LineaComandos.h"
#include "app/Plataforma.h"

#include "analysis/Ucalculo.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"
#include "printing/LienzoQt.h"
#include "printing/Uprint.h"
#include "printing/Uprint1.h"
#include "studyfile/ArchivoEstudio.h"

#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <iostream>
#include <optional>

namespace {

AjustesImpresion AjustesDeOrden(const OrdenLinea& orden) {
    AjustesImpresion a;
    a.tipo = orden.tipoImpresora == "laser" ? TipoImpresora::LaserJet : TipoImpresora::DeskJet;
    a.margen = orden.margen == "1"     ? MargenImpresion::UnCm
               : orden.margen == "2.0" ? MargenImpresion::DosCm
                                       : MargenImpresion::UnoYMedioCm;
    return a;
}

// Qt's notes about the session (no runtime folder and the like) are not the
// user's business here; real failures reach the user as messages of their own.
void SoloFallosGraves(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::cerr << texto.toStdString() << "\n";
}

}  // namespace

int EjecutaImpresionLinea(int argc, char** argv, const OrdenLinea& orden) {
    std::string bytes, mensaje;
    if (!LeeArchivoCompleto(orden.archivo, bytes, mensaje)) {
        std::cerr << mensaje << "\n";
        return kSalidaRechazo;
    }
    const char separador = SeparadorDecimalUsuario();
    TEstudio estudio;
    std::optional<TResultados> resultados;
    try {
        estudio = LeeArchivoEstudio(bytes);
        estudio.NombreArchivo = orden.archivo;
        const ResultadoCaptura revision = RevisaCaptura(estudio);
        if (!revision.aprobado) {
            std::cerr << revision.mensaje << "\n";
            return kSalidaRechazo;
        }
        if (orden.pagina == "resultados") resultados = CalculaEstabilidad(estudio, separador);
    } catch (const ErrorEstabilidad& e) {
        std::cerr << e.ConPunto() << "\n";
        return kSalidaError;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && PlataformaSinPantalla() != nullptr)
        qputenv("QT_QPA_PLATFORM", PlataformaSinPantalla());
    qInstallMessageHandler(SoloFallosGraves);
    QGuiApplication aplicacion(argc, argv);

    const QString salida = QString::fromStdString(orden.pdf);
    {
        QFile prueba(salida);
        if (!prueba.open(QIODevice::WriteOnly)) {
            std::cerr << "No se puede escribir el archivo '" << orden.pdf
                      << "': " << prueba.errorString().toStdString() << ".\n";
            return kSalidaError;
        }
    }
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(salida);
    impresora.setCreator("estabilidad");
    impresora.setDocName(QString::fromStdString(estudio.NombreArchivo));
    // A letter sheet with the quarter-inch border a printer cannot reach.
    impresora.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    LienzoQt lienzo(impresora);
    const AjustesImpresion ajustes = AjustesDeOrden(orden);
    const bool laser = orden.formato == "laser";
    try {
        if (resultados) {
            if (laser)
                Uprint1::ImprimeResultados(lienzo, estudio, *resultados, ajustes, separador);
            else
                Uprint::ImprimeResultados(lienzo, estudio, *resultados, ajustes, separador);
        } else {
            if (laser)
                Uprint1::ImprimeInformacion(lienzo, estudio, ajustes);
            else
                Uprint::ImprimeInformacion(lienzo, estudio, ajustes);
        }
    } catch (const ErrorEstabilidad& e) {
        QFile::remove(salida);
        std::cerr << e.ConPunto() << "\n";
        return kSalidaError;
    }
    return kSalidaBien;
}
