#include "qualification/VentanaCalificacion.h"

#include "audit/RegistroAuditoria.h"
#include "base/AccionesAuditoria.h"
#include "base/ArchivosPlataforma.h"
#include "capture/Auditoria.h"
#include "base/BorradorPdf.h"
#include "base/Cuadros.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/ErrorArchivo.h"
#include "capture/ErrorEstabilidad.h"
#include "base/DialogoImpresion.h"
#include "printing/ImprimeConBorrador.h"
#include "printing/PapelPredeterminado.h"
#include "qualification/EjecucionCalificacion.h"
#include "results/ArchivoExportado.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

VentanaCalificacion::VentanaCalificacion(Servicios& servicios, QWidget* padre) : VentanaHija(padre), servicios_(servicios) {
    setObjectName(QStringLiteral("Fcalificacion"));
    setWindowTitle(QString::fromUtf8(kTituloVentanaCalificacion));
    setProperty("ayuda", kAyudaVentanaCalificacion);

    auto* cliente = new QWidget;
    auto* columna = new QVBoxLayout(cliente);
    barraAvance = new QProgressBar;
    barraAvance->setObjectName(QStringLiteral("barraavance"));
    barraAvance->setRange(0, PasosOperacionales() + 1);
    barraAvance->setValue(0);
    columna->addWidget(barraAvance);
    etiquetaDictamen = new QLabel;
    etiquetaDictamen->setObjectName(QStringLiteral("Ldictamen"));
    columna->addWidget(etiquetaDictamen);
    textoInforme = new QPlainTextEdit;
    textoInforme->setObjectName(QStringLiteral("mmcalificacion"));
    textoInforme->setReadOnly(true);
    textoInforme->setLineWrapMode(QPlainTextEdit::NoWrap);
    textoInforme->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    columna->addWidget(textoInforme, 1);

    auto* botones = new QHBoxLayout;
    botonImprimir = new QPushButton(QStringLiteral("&Imprimir..."));
    botonImprimir->setObjectName(QStringLiteral("botonimprimir"));
    botonPdf = new QPushButton(QStringLiteral("Exportar &PDF..."));
    botonPdf->setObjectName(QStringLiteral("botonpdf"));
    botonImprimir->setEnabled(false);
    botonPdf->setEnabled(false);
    botones->addStretch(1);
    botones->addWidget(botonImprimir);
    botones->addWidget(botonPdf);
    columna->addLayout(botones);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaCalificacion::Imprime);
    connect(botonPdf, &QPushButton::clicked, this, &VentanaCalificacion::ExportaPdf);

    PonContenido(cliente, true);
    resize(900, 600);
}

void VentanaCalificacion::Ejecuta() {
    calificacion_ = EjecutaCalificacion([this](int hechos, int total) {
        barraAvance->setMaximum(total);
        barraAvance->setValue(hechos);
        // The bar is drawn as it advances; keys and clicks wait for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QStringList lineas;
    for (const std::string& l : LineasInformeCalificacion(*calificacion_))
        lineas << QString::fromStdString(l);
    textoInforme->setPlainText(lineas.join(QLatin1Char('\n')));
    etiquetaDictamen->setText(QStringLiteral("DICTAMEN: ") + QString::fromUtf8(TextoVeredictoCalificacion(calificacion_->Pasa())));
    botonImprimir->setEnabled(true);
    botonPdf->setEnabled(true);
    if (!servicios_.auditoria || !servicios_.auditoria->Activa()) return;
    const auto registrado =
        RegistraEnElPrograma(kAccionCalificacion, DetallesCalificacion(*calificacion_, {}));
    if (!registrado && servicios_.cuadros)
        servicios_.cuadros->Error("El registro de auditoría no se pudo escribir: " + registrado.Error() +
                                  ".");
}

bool VentanaCalificacion::Imprime() {
    if (!calificacion_ || !servicios_.impresion) return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(PapelPredeterminado());
    if (!servicios_.impresion->Ejecuta(impresora, this)) return false;
    return MuestraFallo(servicios_.cuadros, ImprimeConBorrador(impresora, [&] {
                            ImprimeCalificacion(impresora, *calificacion_);
                            return Exito();
                        }));
}

bool VentanaCalificacion::ExportaPdf() {
    if (!calificacion_) return false;
    const auto archivo = PideArchivoExportado(servicios_, this, "Exportar a PDF", "PDF (*.pdf)", "pdf");
    if (!archivo) return false;
    const auto escrito = EscribePdfCalificacion(*calificacion_, RutaDesdeUtf8(archivo->toStdString()));
    if (!escrito && servicios_.cuadros)
        servicios_.cuadros->Error("No se pudo escribir el archivo '" + archivo->toStdString() +
                                  "': " + escrito.Error() + ".");
    return escrito.Bien();
}

VentanaCalificacion* AbreCalificacion(Principal& principal) {
    auto* hija = new VentanaCalificacion(principal.servicios());
    principal.AgregaHija(hija);
    hija->Ejecuta();
    return hija;
}
