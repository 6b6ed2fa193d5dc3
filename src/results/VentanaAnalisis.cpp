#include "results/VentanaAnalisis.h"

#include "analysis/TextosAnalisis.h"
#include "base/Cuadros.h"
#include "base/FormatoGeneral.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "capture/VentanaEstudio.h"
#include "printing/DialogoImpresion.h"
#include "printing/GraficaAnalisis.h"
#include "printing/LienzoPintor.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

std::optional<QString> DialogoExportarQt::Guardar(QWidget* padre, const QString& titulo,
                                                  const QString& filtro, const QString& extension) {
    QFileDialog dialogo(padre, titulo, QString(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setDefaultSuffix(extension);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    return dialogo.selectedFiles().front();
}

GraficaAnalisis::GraficaAnalisis(const VentanaAnalisis& ventana, QWidget* padre)
    : QWidget(padre), ventana_(ventana) {
    setMinimumHeight(220);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void GraficaAnalisis::paintEvent(QPaintEvent*) {
    QPainter pintor(this);
    LienzoPintor lienzo(pintor, width());
    lienzo.ComienzaDocumento();
    lienzo.PonNombreFuente("ARIAL");
    lienzo.PonTamanoFuente(9);
    DibujaGrafica(lienzo, IntervalosGrafica(ventana_.Analisis()), ventana_.Margen(),
                  {8, 8, width() - 16, height() - 16}, ventana_.Separador());
    lienzo.TerminaDocumento();
}

VentanaAnalisis::VentanaAnalisis(AnalisisAmpliado analisis, std::string estudio, double margen,
                                 char separador, Servicios& servicios, QWidget* padre)
    : VentanaHija(padre),
      analisis_(std::move(analisis)),
      estudio_(std::move(estudio)),
      separador_(separador),
      servicios_(servicios) {
    setObjectName(QStringLiteral("Fanalisis"));
    setWindowTitle(QString::fromUtf8(kTituloAnalisis));
    setProperty("ayuda", kAyudaVentanaAnalisis);

    auto* cliente = new QWidget;
    auto* columna = new QVBoxLayout(cliente);

    Lvalores = new QLabel(QString::fromStdString(LineaValoresCriticos(analisis_, separador_)));
    Lvalores->setObjectName(QStringLiteral("Lvalores"));
    columna->addWidget(Lvalores);

    auto* filaMargen = new QHBoxLayout;
    emargen = new QLineEdit;
    emargen->setObjectName(QStringLiteral("emargen"));
    emargen->setMaxLength(12);
    emargen->setFixedWidth(80);
    emargen->setText(QString::fromStdString(FormatoGeneral(margen, 6, separador_)));
    Lmargen = new QLabel(QString::fromUtf8("&Margen de aceptación (% de la media inicial): ±"));
    Lmargen->setObjectName(QStringLiteral("Lmargen"));
    Lmargen->setBuddy(emargen);
    Lmargenestado = new QLabel;
    Lmargenestado->setObjectName(QStringLiteral("Lmargenestado"));
    filaMargen->addWidget(Lmargen);
    filaMargen->addWidget(emargen);
    filaMargen->addWidget(Lmargenestado, 1);
    columna->addLayout(filaMargen);

    stganalisis = new QTableWidget;
    stganalisis->setObjectName(QStringLiteral("stganalisis"));
    stganalisis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stganalisis->verticalHeader()->hide();
    stganalisis->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    columna->addWidget(stganalisis, 2);

    mmsupuestos = new QPlainTextEdit;
    mmsupuestos->setObjectName(QStringLiteral("mmsupuestos"));
    mmsupuestos->setReadOnly(true);
    QStringList lineas;
    for (const std::string& l : LineasSupuestos(analisis_, separador_))
        lineas << QString::fromStdString(l);
    mmsupuestos->setPlainText(lineas.join(QLatin1Char('\n')));
    mmsupuestos->setMaximumHeight(110);
    columna->addWidget(mmsupuestos);

    grafica = new GraficaAnalisis(*this);
    grafica->setObjectName(QStringLiteral("grafica"));
    columna->addWidget(grafica, 3);

    auto* botones = new QHBoxLayout;
    botonimprimir = new QPushButton(QStringLiteral("&Imprimir..."));
    botonimprimir->setObjectName(QStringLiteral("botonimprimir"));
    botonpdf = new QPushButton(QStringLiteral("Exportar &PDF..."));
    botonpdf->setObjectName(QStringLiteral("botonpdf"));
    botonpng = new QPushButton(QStringLiteral("Exportar P&NG..."));
    botonpng->setObjectName(QStringLiteral("botonpng"));
    botones->addStretch(1);
    botones->addWidget(botonimprimir);
    botones->addWidget(botonpdf);
    botones->addWidget(botonpng);
    columna->addLayout(botones);

    connect(emargen, &QLineEdit::textChanged, this, &VentanaAnalisis::emargenChange);
    connect(botonimprimir, &QPushButton::clicked, this, &VentanaAnalisis::botonimprimirClick);
    connect(botonpdf, &QPushButton::clicked, this, &VentanaAnalisis::botonpdfClick);
    connect(botonpng, &QPushButton::clicked, this, &VentanaAnalisis::botonpngClick);

    setWidget(cliente);
    emargenChange();
    resize(990, 640);
}

std::optional<double> VentanaAnalisis::Margen() const {
    double m = 0;
    if (!LeeMargen(emargen->text().toStdString(), m)) return std::nullopt;
    return m;
}

void VentanaAnalisis::emargenChange() {
    const std::optional<double> margen = Margen();
    const auto filas = FilasAnalisis(analisis_, margen, separador_);
    stganalisis->setColumnCount(static_cast<int>(filas.front().size()));
    stganalisis->setRowCount(static_cast<int>(filas.size()) - 1);
    QStringList titulos;
    for (const std::string& t : filas.front())
        titulos << QString::fromStdString(t);
    stganalisis->setHorizontalHeaderLabels(titulos);
    for (std::size_t f = 1; f < filas.size(); ++f)
        for (std::size_t c = 0; c < filas[f].size(); ++c) {
            auto* celda = new QTableWidgetItem(QString::fromStdString(filas[f][c]));
            celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            stganalisis->setItem(static_cast<int>(f) - 1, static_cast<int>(c), celda);
        }
    Lmargenestado->setText(margen ? QString() : QString::fromUtf8(kSinMargenValido));
    grafica->update();
}

bool VentanaAnalisis::Escribe(const std::function<void()>& accion) {
    try {
        accion();
        return true;
    } catch (const ErrorEstabilidad& e) {
        if (servicios_.cuadros) servicios_.cuadros->Error(e.ConPunto());
        return false;
    }
}

namespace {

void ImprimeEn(QPrinter& impresora, const std::string& estudio, const AnalisisAmpliado& a,
               std::optional<double> margen, char separador) {
    LienzoPintor lienzo(impresora, impresora.width());
    ImprimeHojaAnalisis(lienzo, estudio, a, margen, separador, impresora.height());
}

std::optional<QString> PideArchivo(Servicios& servicios, QWidget* padre, const char* titulo,
                                   const char* filtro, const char* extension) {
    static DialogoExportarQt plataforma;
    DialogoExportar* dialogo = servicios.exportar ? servicios.exportar : &plataforma;
    return dialogo->Guardar(padre, QString::fromUtf8(titulo), QString::fromUtf8(filtro),
                            QString::fromUtf8(extension));
}

}  // namespace

bool VentanaAnalisis::botonimprimirClick() {
    if (!servicios_.impresion) return false;
    QPrinter impresora(QPrinter::HighResolution);
    if (!servicios_.impresion->Ejecuta(impresora, this)) return false;
    return Escribe([&] { ImprimeEn(impresora, estudio_, analisis_, Margen(), separador_); });
}

bool VentanaAnalisis::botonpdfClick() {
    const auto archivo = PideArchivo(servicios_, this, "Exportar a PDF", "PDF (*.pdf)", "pdf");
    if (!archivo) return false;
    return Escribe([&] {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(*archivo);
        ImprimeEn(impresora, estudio_, analisis_, Margen(), separador_);
    });
}

bool VentanaAnalisis::botonpngClick() {
    const auto archivo = PideArchivo(servicios_, this, "Exportar a PNG", "PNG (*.png)", "png");
    if (!archivo) return false;
    return Escribe([&] {
        QImage imagen(kAnchoPng, kAltoPng, QImage::Format_RGB32);
        const int puntosPorMetro = static_cast<int>(kPppPng / 0.0254 + 0.5);
        imagen.setDotsPerMeterX(puntosPorMetro);
        imagen.setDotsPerMeterY(puntosPorMetro);
        imagen.fill(Qt::white);
        {
            // A margin of 60 pixels around the page body.
            QPainter pintor(&imagen);
            pintor.translate(60, 60);
            LienzoPintor lienzo(pintor, kAnchoPng - 120);
            ImprimeHojaAnalisis(lienzo, estudio_, analisis_, Margen(), separador_, kAltoPng - 120);
        }
        if (!imagen.save(*archivo, "PNG"))
            throw ErrorEstabilidad("No se pudo escribir el archivo '" + archivo->toStdString() + "'");
    });
}

VentanaAnalisis* AbreAnalisisAmpliado(Principal& principal) {
    VentanaEstudio* ventana = principal.VentanaEstudioActual();
    if (ventana == nullptr || !principal.ValidaCaptura()) return nullptr;
    const char separador = principal.SeparadorDecimal();
    const Estudio& estudio = ventana->estudio();
    std::optional<AnalisisAmpliado> analisis;
    try {
        analisis = CalculaAnalisisAmpliado(estudio, separador);
    } catch (const ErrorEstabilidad& error) {
        principal.servicios().cuadros->Error(error.ConPunto());
        return nullptr;
    }
    const double margen = principal.MargenAceptacion();
    auto* hija = new VentanaAnalisis(std::move(*analisis), estudio.NombreArchivo, margen, separador,
                                     principal.servicios());
    principal.AgregaHija(hija);
    return hija;
}
