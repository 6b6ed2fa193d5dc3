#include "qualification/VentanaCalificacion.h"

#include "audit/RegistroAuditoria.h"
#include "base/AccionesAuditoria.h"
#include "base/Auditoria.h"
#include "base/BorradorPdf.h"
#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/Errores.h"
#include "printing/DialogoImpresion.h"
#include "qualification/EjecucionCalificacion.h"
#include "results/VentanaAnalisis.h"
#include "base/Plataforma.h"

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
    barraavance = new QProgressBar;
    barraavance->setObjectName(QStringLiteral("barraavance"));
    barraavance->setRange(0, PasosOperacionales() + 1);
    barraavance->setValue(0);
    columna->addWidget(barraavance);
    Ldictamen = new QLabel;
    Ldictamen->setObjectName(QStringLiteral("Ldictamen"));
    columna->addWidget(Ldictamen);
    mmcalificacion = new QPlainTextEdit;
    mmcalificacion->setObjectName(QStringLiteral("mmcalificacion"));
    mmcalificacion->setReadOnly(true);
    mmcalificacion->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmcalificacion->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    columna->addWidget(mmcalificacion, 1);

    auto* botones = new QHBoxLayout;
    botonimprimir = new QPushButton(QStringLiteral("&Imprimir..."));
    botonimprimir->setObjectName(QStringLiteral("botonimprimir"));
    botonpdf = new QPushButton(QStringLiteral("Exportar &PDF..."));
    botonpdf->setObjectName(QStringLiteral("botonpdf"));
    botonimprimir->setEnabled(false);
    botonpdf->setEnabled(false);
    botones->addStretch(1);
    botones->addWidget(botonimprimir);
    botones->addWidget(botonpdf);
    columna->addLayout(botones);
    connect(botonimprimir, &QPushButton::clicked, this, &VentanaCalificacion::Imprime);
    connect(botonpdf, &QPushButton::clicked, this, &VentanaCalificacion::ExportaPdf);

    setWidget(cliente);
    resize(900, 600);
}

void VentanaCalificacion::Ejecuta() {
    calificacion_ = EjecutaCalificacion([this](int hechos, int total) {
        barraavance->setMaximum(total);
        barraavance->setValue(hechos);
        // The bar is drawn as it advances; keys and clicks wait for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QStringList lineas;
    for (const std::string& l : LineasInformeCalificacion(*calificacion_))
        lineas << QString::fromStdString(l);
    mmcalificacion->setPlainText(lineas.join(QLatin1Char('\n')));
    Ldictamen->setText(QStringLiteral("DICTAMEN: ") + QString::fromUtf8(TextoVeredictoCalificacion(calificacion_->Pasa())));
    botonimprimir->setEnabled(true);
    botonpdf->setEnabled(true);
    std::string error;
    if (servicios_.auditoria && servicios_.auditoria->Activa() &&
        !RegistraEnElPrograma(kAccionCalificacion, DetallesCalificacion(*calificacion_, {}), error) &&
        servicios_.cuadros)
        servicios_.cuadros->Error("El registro de auditoría no se pudo escribir: " + error + ".");
}

bool VentanaCalificacion::Imprime() {
    if (!calificacion_ || !servicios_.impresion) return false;
    QPrinter impresora(QPrinter::HighResolution);
    if (!servicios_.impresion->Ejecuta(impresora, this)) return false;
    try {
        // A report printed to a PDF file is saved like a study.
        BorradorPdf borrador(impresora);
        if (!borrador.Listo()) throw ErrorArchivo(borrador.Fallo());
        ImprimeCalificacion(impresora, *calificacion_);
        if (!borrador.Termina()) throw ErrorArchivo(borrador.Fallo());
        return true;
    } catch (const ErrorEstabilidad& e) {
        if (servicios_.cuadros) servicios_.cuadros->Error(e.ConPunto());
        return false;
    }
}

bool VentanaCalificacion::ExportaPdf() {
    if (!calificacion_) return false;
    static DialogoExportarQt plataforma;
    DialogoExportar* dialogo = servicios_.exportar ? servicios_.exportar : &plataforma;
    const auto archivo = dialogo->Guardar(this, QStringLiteral("Exportar a PDF"), QStringLiteral("PDF (*.pdf)"),
                                          QStringLiteral("pdf"));
    if (!archivo) return false;
    std::string error;
    if (EscribePdfCalificacion(*calificacion_, RutaDesdeUtf8(archivo->toStdString()), error)) return true;
    if (servicios_.cuadros)
        servicios_.cuadros->Error("No se pudo escribir el archivo '" + archivo->toStdString() + "': " + error + ".");
    return false;
}

VentanaCalificacion* AbreCalificacion(Principal& principal) {
    auto* hija = new VentanaCalificacion(principal.servicios());
    principal.AgregaHija(hija);
    hija->Ejecuta();
    return hija;
}
