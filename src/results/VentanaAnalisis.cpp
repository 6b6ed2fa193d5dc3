#include "results/VentanaAnalisis.h"

#include "analysis/TextosAnalisis.h"
#include "base/AjusteVentana.h"
#include "capture/Auditoria.h"
#include "base/BorradorPdf.h"
#include "base/Cuadros.h"
#include "base/FormatoGeneral.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "base/TemasAyuda.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/VentanaEstudio.h"
#include "base/DialogoImpresion.h"
#include "printing/FechaImpresion.h"
#include "printing/GraficaAnalisis.h"
#include "printing/ImprimeConBorrador.h"
#include "printing/LienzoPintor.h"
#include "printing/PapelPredeterminado.h"
#include "results/ArchivoExportado.h"
#include "results/TablaAnalisis.h"
#include "results/VistaGraficaAnalisis.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

QTableWidget* NuevaTabla(const QString& nombre) {
    auto* tabla = new TablaAnalisis;
    tabla->setObjectName(nombre);
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->verticalHeader()->hide();
    tabla->verticalHeader()->setDefaultSectionSize(tabla->fontMetrics().height() + 8);
    tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return tabla;
}

QLabel* NuevaNota(const QString& nombre, const std::string& texto) {
    auto* nota = new QLabel(QString::fromStdString(texto));
    nota->setObjectName(nombre);
    nota->setWordWrap(true);  // a narrow window wraps it rather than widening
    nota->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return nota;
}

// A tab that holds what a comparison computes above its table.
QWidget* ConNota(QLabel* nota, QTableWidget* tabla) {
    auto* pagina = new QWidget;
    auto* columna = new QVBoxLayout(pagina);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(nota);
    columna->addWidget(tabla, 1);
    return pagina;
}

// Row 0 of `filas` gives the column titles.
void LlenaTabla(QTableWidget* tabla, const std::vector<std::vector<std::string>>& filas) {
    tabla->setColumnCount(static_cast<int>(filas.front().size()));
    tabla->setRowCount(static_cast<int>(filas.size()) - 1);
    QStringList titulos;
    for (const std::string& t : filas.front())
        titulos << QString::fromStdString(t);
    tabla->setHorizontalHeaderLabels(titulos);
    for (std::size_t f = 1; f < filas.size(); ++f)
        for (std::size_t c = 0; c < filas[f].size(); ++c) {
            auto* celda = new QTableWidgetItem(QString::fromStdString(filas[f][c]));
            celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tabla->setItem(static_cast<int>(f) - 1, static_cast<int>(c), celda);
        }
    tabla->resizeColumnsToContents();
    tabla->updateGeometry();
}

}  // namespace

VentanaAnalisis::VentanaAnalisis(AnalisisAmpliado analisis, std::string estudio, double margen, char separador,
                       Servicios& servicios, QWidget* padre)
    : VentanaHija(padre),
      analisis_(std::move(analisis)),
      estudio_(std::move(estudio)),
      separador_(separador),
      servicios_(servicios) {
    setObjectName(QStringLiteral("Fanalisis"));
    setWindowTitle(QString::fromUtf8(kTituloAnalisis));
    setProperty("ayuda", kAyudaVentanaAnalisis);

    // From the top: the critical values with the buttons beside them, the
    // margin, the table, and the notes beside the chart. The table keeps all
    // its rows while there is room; the chart takes what is left.
    auto* cliente = new QWidget;
    auto* columna = new QVBoxLayout(cliente);

    etiquetaValores = new QLabel(QString::fromStdString(LineaValoresCriticos(analisis_, separador_)));
    etiquetaValores->setObjectName(QStringLiteral("Lvalores"));

    auto* filaMargen = new QHBoxLayout;
    campoMargen = new QLineEdit;
    campoMargen->setObjectName(QStringLiteral("emargen"));
    campoMargen->setMaxLength(12);
    campoMargen->setFixedWidth(80);
    campoMargen->setText(QString::fromStdString(FormatoGeneral(margen, 6, separador_)));
    etiquetaMargen = new QLabel(QString::fromUtf8("&Margen de aceptación (% de la media inicial): ±"));
    etiquetaMargen->setObjectName(QStringLiteral("Lmargen"));
    etiquetaMargen->setBuddy(campoMargen);
    estadoMargen = new QLabel;
    estadoMargen->setObjectName(QStringLiteral("Lmargenestado"));
    estadoMargen->setWordWrap(true);  // a narrow window wraps it rather than widening
    filaMargen->addWidget(etiquetaMargen);
    filaMargen->addWidget(campoMargen);
    filaMargen->addWidget(estadoMargen, 1);

    tablaAnalisis = NuevaTabla(QStringLiteral("stganalisis"));
    tablaVarianzas = NuevaTabla(QStringLiteral("stgvarianzas"));
    tablaSteel = NuevaTabla(QStringLiteral("stgsteel"));
    metodoVarianzas = NuevaNota(QStringLiteral("Lmetodovarianzas"), LineaMetodoVarianzas());
    metodoSteel = NuevaNota(QStringLiteral("Lmetodosteel"), LineaMetodoSteel(analisis_, separador_));
    LlenaTabla(tablaSteel, FilasSteel(analisis_, separador_));
    pestanasComparaciones = new QTabWidget;
    pestanasComparaciones->setObjectName(QStringLiteral("pcomparaciones"));
    pestanasComparaciones->addTab(tablaAnalisis, QStringLiteral("&Dunnett"));
    pestanasComparaciones->addTab(ConNota(metodoVarianzas, tablaVarianzas), QStringLiteral("&Varianzas desiguales"));
    pestanasComparaciones->addTab(ConNota(metodoSteel, tablaSteel), QStringLiteral("Rangos de &Steel"));

    textoSupuestos = new QPlainTextEdit;
    textoSupuestos->setObjectName(QStringLiteral("mmsupuestos"));
    textoSupuestos->setReadOnly(true);
    // Which comparison to read first, then the checks it rests on.
    QStringList lineas{QString::fromStdString(LineaLectura(analisis_, separador_))};
    for (const std::string& l : LineasSupuestos(analisis_, separador_))
        lineas << QString::fromStdString(l);
    textoSupuestos->setPlainText(lineas.join(QLatin1Char('\n')));
    // As tall as the chart beside it; three lines at least.
    textoSupuestos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    textoSupuestos->setMinimumHeight(3 * textoSupuestos->fontMetrics().lineSpacing() + 2 * textoSupuestos->frameWidth() + 8);

    grafica = new VistaGraficaAnalisis(*this);
    grafica->setObjectName(QStringLiteral("grafica"));

    botonImprimir = new QPushButton(QStringLiteral("&Imprimir..."));
    botonImprimir->setObjectName(QStringLiteral("botonimprimir"));
    botonPdf = new QPushButton(QStringLiteral("Exportar &PDF..."));
    botonPdf->setObjectName(QStringLiteral("botonpdf"));
    botonPng = new QPushButton(QStringLiteral("Exportar P&NG..."));
    botonPng->setObjectName(QStringLiteral("botonpng"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaValores);
    arriba->addStretch(1);
    arriba->addWidget(botonImprimir);
    arriba->addWidget(botonPdf);
    arriba->addWidget(botonPng);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(textoSupuestos, 2);
    abajo->addWidget(grafica, 3);
    columna->addLayout(filaMargen);
    columna->addWidget(pestanasComparaciones);
    columna->addLayout(abajo, 1);
    // The top row goes in last: the keyboard goes from the margin (which has
    // it first) down the window and then to the buttons.
    columna->insertLayout(0, arriba);

    connect(campoMargen, &QLineEdit::textChanged, this, &VentanaAnalisis::MargenCambia);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaAnalisis::Imprime);
    connect(botonPdf, &QPushButton::clicked, this, &VentanaAnalisis::ExportaPdf);
    connect(botonPng, &QPushButton::clicked, this, &VentanaAnalisis::ExportaPng);

    setWidget(cliente);
    MargenCambia();
    // As wide as the table and tall enough for all its rows and a chart of
    // some size; the area it opens in bounds it (showEvent).
    setMinimumSize(minimumSizeHint());
    const QSize hint = sizeHint();
    resize(std::max(hint.width(), kAnchoPreferido), hint.height() + kAltoExtraGrafica);
}

void VentanaAnalisis::showEvent(QShowEvent* evento) {
    VentanaHija::showEvent(evento);
    if (ajustada_ || parentWidget() == nullptr) return;
    ajustada_ = true;
    // Now that the frame and title bar have their sizes, the least size
    // that keeps the table's first rows, the chart and the buttons apart.
    setMinimumSize(minimumSizeHint());
    // The table's columns measured with the fonts the window shows them in.
    tablaAnalisis->resizeColumnsToContents();
    tablaAnalisis->updateGeometry();
    const QSize hint = sizeHint();
    const int ancho = std::max({width(), hint.width(), kAnchoPreferido});
    const int alto = std::max(height(), hint.height() + kAltoExtraGrafica);
    const QRect zona = parentWidget()->rect();
    const Caja c = AjustaEnZona({x(), y(), ancho, alto}, minimumWidth(), minimumHeight(),
                                {zona.x(), zona.y(), zona.width(), zona.height()});
    setGeometry(c.x, c.y, c.ancho, c.alto);
}

std::optional<double> VentanaAnalisis::Margen() const {
    double m = 0;
    if (LeeMargen(campoMargen->text().toStdString(), m) != LecturaMargen::Valido) return std::nullopt;
    return m;
}

namespace {

// What the status beside the margin says about the text typed.
QString EstadoMargen(const QString& texto) {
    double m = 0;
    switch (LeeMargen(texto.toStdString(), m)) {
    case LecturaMargen::Valido:
        return QString();
    case LecturaMargen::NoEsNumero:
        if (!texto.trimmed().isEmpty()) return QString::fromUtf8(kMargenNoEsNumero);
        break;
    case LecturaMargen::NoPositivo:
        break;
    }
    return QString::fromUtf8(kSinMargenValido);
}

}  // namespace

void VentanaAnalisis::MargenCambia() {
    const std::optional<double> margen = Margen();
    LlenaTabla(tablaAnalisis, FilasAnalisis(analisis_, margen, separador_));
    LlenaTabla(tablaVarianzas, FilasVarianzasDesiguales(analisis_, margen, separador_));
    estadoMargen->setText(EstadoMargen(campoMargen->text()));
    grafica->update();
}

namespace {

// A page printed to a PDF file is saved like a study.
Resultado<> ImprimeEn(QPrinter& impresora, const std::string& estudio, const AnalisisAmpliado& a,
                      std::optional<double> margen, char separador) {
    return ImprimeConBorrador(impresora, [&] {
        LienzoPintor lienzo(impresora, impresora.width());
        ImprimeHojaAnalisis(lienzo, estudio, a, margen, separador, impresora.height(), FechaImpresion());
        return Exito();
    });
}

// The page as a PNG image in `archivo`.
Resultado<> EscribePng(const QString& archivo, const std::string& estudio, const AnalisisAmpliado& a,
                       std::optional<double> margen, char separador) {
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
        ImprimeHojaAnalisis(lienzo, estudio, a, margen, separador, kAltoPng - 120, FechaImpresion());
    }
    // Encoded in memory, then written as a study is saved: a failure leaves an
    // existing image as it was and says why.
    QByteArray png;
    QBuffer memoria(&png);
    if (!memoria.open(QIODevice::WriteOnly) || !imagen.save(&memoria, "PNG"))
        return Falla("No se pudo escribir el archivo '" + archivo.toStdString() + "': la imagen no se pudo codificar");
    const Resultado<> escrito = EscribeArchivoExportado(archivo, std::string_view(png.constData(), png.size()));
    if (!escrito) {
        std::string texto = escrito.Error();
        if (!texto.empty() && texto.back() == '.') texto.pop_back();  // the box adds its own full stop
        return Falla(texto);
    }
    return Exito();
}

}  // namespace

bool VentanaAnalisis::Imprime() {
    if (!servicios_.impresion) return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(PapelPredeterminado());
    if (!servicios_.impresion->Ejecuta(impresora, this)) return false;
    if (!MuestraFallo(servicios_.cuadros, ImprimeEn(impresora, NombreConDatos(estudio_, datos_.sinGuardar), analisis_, Margen(), separador_)))
        return false;
    const bool pdf = impresora.outputFormat() == QPrinter::PdfFormat;
    RegistraAccion(servicios_, estudio_, kAccionImpreso,
                   DetallesConDatos({{"página", "Análisis ampliado"},
                                     {"impresora", pdf ? "PDF: " + impresora.outputFileName().toStdString()
                                                       : impresora.printerName().toStdString()}},
                                    datos_));
    return true;
}

bool VentanaAnalisis::ExportaPdf() {
    const auto archivo = PideArchivoExportado(servicios_, this, "Exportar a PDF", "PDF (*.pdf)", "pdf");
    if (!archivo) return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setPageSize(PapelPredeterminado());
    impresora.setOutputFileName(*archivo);
    return MuestraFallo(servicios_.cuadros,
                        ImprimeEn(impresora, NombreConDatos(estudio_, datos_.sinGuardar), analisis_, Margen(), separador_)) &&
           RegistraExportacion("PDF", *archivo);
}

bool VentanaAnalisis::ExportaPng() {
    const auto archivo = PideArchivoExportado(servicios_, this, "Exportar a PNG", "PNG (*.png)", "png");
    if (!archivo) return false;
    return MuestraFallo(servicios_.cuadros,
                        EscribePng(*archivo, NombreConDatos(estudio_, datos_.sinGuardar), analisis_, Margen(), separador_)) &&
           RegistraExportacion("PNG", *archivo);
}

bool VentanaAnalisis::RegistraExportacion(const char* formato, const QString& archivo) {
    // The page was written; a trail that cannot take the event is reported.
    RegistraAccion(servicios_, estudio_, kAccionExportado,
                   DetallesConDatos(
                       {{"página", "Análisis ampliado"}, {"formato", formato}, {"archivo", archivo.toStdString()}},
                       datos_));
    return true;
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
    auto* hija =
        new VentanaAnalisis(std::move(*analisis), estudio.NombreArchivo, margen, separador, principal.servicios());
    hija->PonDatos(DatosDe(principal.servicios(), estudio));
    principal.AgregaHija(hija);
    RegistraAccion(principal.servicios(), estudio.NombreArchivo, kAccionAnalisis,
                   DetallesConDatos({{"margen", FormatoGeneral(margen, 6, separador) + " %"}}, hija->Datos()));
    return hija;
}
