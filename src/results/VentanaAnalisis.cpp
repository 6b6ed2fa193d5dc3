#include "results/VentanaAnalisis.h"

#include "analysis/TextosAnalisis.h"
#include "base/AjusteVentana.h"
#include "base/Auditoria.h"
#include "base/BorradorPdf.h"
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
#include "results/TablaAnalisis.h"

#include <QDateTime>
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

#include <algorithm>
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
    setMinimumHeight(kAltoMinimoGrafica);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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

    Lvalores = new QLabel(QString::fromStdString(LineaValoresCriticos(analisis_, separador_)));
    Lvalores->setObjectName(QStringLiteral("Lvalores"));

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
    Lmargenestado->setWordWrap(true);  // a narrow window wraps it rather than widening
    filaMargen->addWidget(Lmargen);
    filaMargen->addWidget(emargen);
    filaMargen->addWidget(Lmargenestado, 1);

    stganalisis = new TablaAnalisis;
    stganalisis->setObjectName(QStringLiteral("stganalisis"));
    stganalisis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stganalisis->verticalHeader()->hide();
    stganalisis->verticalHeader()->setDefaultSectionSize(stganalisis->fontMetrics().height() + 8);
    stganalisis->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    mmsupuestos = new QPlainTextEdit;
    mmsupuestos->setObjectName(QStringLiteral("mmsupuestos"));
    mmsupuestos->setReadOnly(true);
    QStringList lineas;
    for (const std::string& l : LineasSupuestos(analisis_, separador_))
        lineas << QString::fromStdString(l);
    mmsupuestos->setPlainText(lineas.join(QLatin1Char('\n')));
    // As tall as the chart beside it; three lines at least.
    mmsupuestos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    mmsupuestos->setMinimumHeight(3 * mmsupuestos->fontMetrics().lineSpacing() + 2 * mmsupuestos->frameWidth() + 8);

    grafica = new GraficaAnalisis(*this);
    grafica->setObjectName(QStringLiteral("grafica"));

    botonimprimir = new QPushButton(QStringLiteral("&Imprimir..."));
    botonimprimir->setObjectName(QStringLiteral("botonimprimir"));
    botonpdf = new QPushButton(QStringLiteral("Exportar &PDF..."));
    botonpdf->setObjectName(QStringLiteral("botonpdf"));
    botonpng = new QPushButton(QStringLiteral("Exportar P&NG..."));
    botonpng->setObjectName(QStringLiteral("botonpng"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(Lvalores);
    arriba->addStretch(1);
    arriba->addWidget(botonimprimir);
    arriba->addWidget(botonpdf);
    arriba->addWidget(botonpng);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(mmsupuestos, 2);
    abajo->addWidget(grafica, 3);
    columna->addLayout(filaMargen);
    columna->addWidget(stganalisis);
    columna->addLayout(abajo, 1);
    // The top row goes in last: the keyboard goes from the margin (which has
    // it first) down the window and then to the buttons.
    columna->insertLayout(0, arriba);

    connect(emargen, &QLineEdit::textChanged, this, &VentanaAnalisis::emargenChange);
    connect(botonimprimir, &QPushButton::clicked, this, &VentanaAnalisis::botonimprimirClick);
    connect(botonpdf, &QPushButton::clicked, this, &VentanaAnalisis::botonpdfClick);
    connect(botonpng, &QPushButton::clicked, this, &VentanaAnalisis::botonpngClick);

    setWidget(cliente);
    emargenChange();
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
    stganalisis->resizeColumnsToContents();
    stganalisis->updateGeometry();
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
    if (LeeMargen(emargen->text().toStdString(), m) != TLecturaMargen::Valido) return std::nullopt;
    return m;
}

namespace {

// What the status beside the margin says about the text typed.
QString EstadoMargen(const QString& texto) {
    double m = 0;
    switch (LeeMargen(texto.toStdString(), m)) {
    case TLecturaMargen::Valido:
        return QString();
    case TLecturaMargen::NoEsNumero:
        if (!texto.trimmed().isEmpty()) return QString::fromUtf8(kMargenNoEsNumero);
        break;
    case TLecturaMargen::NoPositivo:
        break;
    }
    return QString::fromUtf8(kSinMargenValido);
}

}  // namespace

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
    stganalisis->resizeColumnsToContents();
    stganalisis->updateGeometry();
    Lmargenestado->setText(EstadoMargen(emargen->text()));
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

// The date and time of a print or an export, as the page records them.
std::string FechaImpresion() {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString();
}

// A page printed to a PDF file is saved like a study.
void ImprimeEn(QPrinter& impresora, const std::string& estudio, const AnalisisAmpliado& a,
               std::optional<double> margen, char separador) {
    BorradorPdf borrador(impresora);
    if (!borrador.Listo()) throw ErrorArchivo(borrador.Fallo());
    {
        LienzoPintor lienzo(impresora, impresora.width());
        ImprimeHojaAnalisis(lienzo, estudio, a, margen, separador, impresora.height(), FechaImpresion());
    }
    if (!borrador.Termina()) throw ErrorArchivo(borrador.Fallo());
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
    if (!Escribe([&] { ImprimeEn(impresora, estudio_, analisis_, Margen(), separador_); })) return false;
    const bool pdf = impresora.outputFormat() == QPrinter::PdfFormat;
    RegistraAccion(servicios_, estudio_, kAccionImpreso,
                   {{"página", "Análisis ampliado"},
                    {"impresora", pdf ? "PDF: " + impresora.outputFileName().toStdString()
                                      : impresora.printerName().toStdString()}});
    return true;
}

bool VentanaAnalisis::botonpdfClick() {
    const auto archivo = PideArchivo(servicios_, this, "Exportar a PDF", "PDF (*.pdf)", "pdf");
    if (!archivo) return false;
    return Escribe([&] {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(*archivo);
        ImprimeEn(impresora, estudio_, analisis_, Margen(), separador_);
    }) && RegistraExportacion("PDF", *archivo);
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
            ImprimeHojaAnalisis(lienzo, estudio_, analisis_, Margen(), separador_, kAltoPng - 120,
                                FechaImpresion());
        }
        if (!imagen.save(*archivo, "PNG"))
            throw ErrorEstabilidad("No se pudo escribir el archivo '" + archivo->toStdString() + "'");
    }) && RegistraExportacion("PNG", *archivo);
}

bool VentanaAnalisis::RegistraExportacion(const char* formato, const QString& archivo) {
    // The page was written; a trail that cannot take the event is reported.
    RegistraAccion(servicios_, estudio_, kAccionExportado,
                   {{"página", "Análisis ampliado"}, {"formato", formato}, {"archivo", archivo.toStdString()}});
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
    principal.AgregaHija(hija);
    RegistraAccion(principal.servicios(), estudio.NombreArchivo, kAccionAnalisis,
                   {{"margen", FormatoGeneral(margen, 6, separador) + " %"}});
    return hija;
}
