/*
 * Shows a study's audit trail and signatures in a child window, and prints or exports them.
 * AbreVentanaAuditoria creates the window and has Carga read and check the files, at once for a
 * small trail or on a thread for a large one; the result then enters through PonEventos and
 * PonFirmas on the window's own thread. The action filter decides which events are shown, and the
 * printed trail, its PDF and the CSV take those same events. Both sheets are drawn by DibujaEn,
 * which runs each sheet twice, to count its pages and then to print them.
 */
#include "audit/VentanaAuditoria.h"

#include "audit/HojaAuditoria.h"
#include "audit/ModeloAuditoria.h"
#include "audit/NombresCeldas.h"
#include "audit/RegistroAuditoria.h"
#include "audit/TextosAuditoria.h"
#include "capture/Auditoria.h"
#include "base/ArchivosPlataforma.h"
#include "base/BorradorPdf.h"
#include "base/Cuadros.h"
#include "capture/Principal.h"
#include "base/Configuracion.h"
#include "capture/Servicios.h"
#include "base/Sha256.h"
#include "base/TemasAyuda.h"
#include "capture/Estudio.h"
#include "base/DialogoImpresion.h"
#include "printing/ImprimeConBorrador.h"
#include "printing/FechaImpresion.h"
#include "printing/LienzoMedidor.h"
#include "printing/LienzoPintor.h"
#include "printing/MarcoPagina.h"
#include "printing/PapelPredeterminado.h"
#include "results/ArchivoExportado.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QThread>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <functional>

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// A trail of up to this many rows (shown) has them all fitted to their text
// at once; a longer one, those in sight as they come into sight.
constexpr int kFilasAjustadasDeUnaVez = 2000;

}  // namespace

// Builds the widgets and connects them before the first PonEventos, which needs the model, the
// filter and all the buttons in place. The signatures come later through PonFirmas; until then the
// label says there are none.
VentanaAuditoria::VentanaAuditoria(std::string estudio, std::string verificacion, bool coincide,
                         std::vector<EventoAuditoria> eventos, Servicios& servicios, char separadorDecimal,
                         QWidget* padre)
    : VentanaHija(padre),
      estudio_(std::move(estudio)),
      modelo_(new ModeloAuditoria({}, this)),
      separadorDecimal_(separadorDecimal),
      servicios_(servicios) {
    setObjectName(QStringLiteral("Fauditoria"));
    setWindowTitle(QString::fromUtf8(kTituloVentanaAuditoria) + QStringLiteral(" - ") +
                   QDir::toNativeSeparators(Q(estudio_)));
    setProperty("ayuda", kAyudaVentanaAuditoria);

    auto* cliente = new QWidget;
    auto* columna = new QVBoxLayout(cliente);
    // The signatures first: who signed the study, as what, and whether each
    // signature still belongs to the study as it is.
    etiquetaFirmas = new QLabel(QString::fromUtf8(kSinFirmas));
    etiquetaFirmas->setObjectName(QStringLiteral("Lfirmas"));
    etiquetaFirmas->setWordWrap(true);
    columna->addWidget(etiquetaFirmas);
    columna_ = columna;  // the table of signatures goes below, once there are some
    auto* botonesFirmas = new QHBoxLayout;
    botonImprimirFirmas = new QPushButton(QStringLiteral("Imprimir &hoja de firmas..."));
    botonImprimirFirmas->setObjectName(QStringLiteral("botonimprimirfirmas"));
    botonPdfFirmas = new QPushButton(QStringLiteral("Hoja de firmas a P&DF..."));
    botonPdfFirmas->setObjectName(QStringLiteral("botonpdffirmas"));
    botonesFirmas->addStretch(1);
    botonesFirmas->addWidget(botonImprimirFirmas);
    botonesFirmas->addWidget(botonPdfFirmas);
    columna->addLayout(botonesFirmas);

    etiquetaVerificacion = new QLabel;
    etiquetaVerificacion->setObjectName(QStringLiteral("Lverificacion"));
    etiquetaVerificacion->setWordWrap(true);
    columna->addWidget(etiquetaVerificacion);

    auto* filtro = new QHBoxLayout;
    filtroAccion = new QComboBox;
    filtroAccion->setObjectName(QStringLiteral("cbaccion"));
    etiquetaAccion = new QLabel(QStringLiteral("&Acción:"));
    etiquetaAccion->setBuddy(filtroAccion);
    filtro->addWidget(etiquetaAccion);
    filtro->addWidget(filtroAccion);
    filtro->addStretch(1);
    columna->addLayout(filtro);

    tablaEventos = new QTableView;
    tablaEventos->setObjectName(QStringLiteral("stgauditoria"));
    tablaEventos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets long details take several lines; the row heights worked out in FiltraEventos and
    // AjustaFilasVisibles depend on it.
    tablaEventos->setWordWrap(true);
    tablaEventos->verticalHeader()->hide();
    tablaEventos->setModel(modelo_);
    tablaEventos->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tablaEventos->horizontalHeader()->setStretchLastSection(true);
    // In a long trail the rows get their height only when they come into sight, so each scroll has
    // to fit the new ones; for a short trail the slot returns at once.
    connect(tablaEventos->verticalScrollBar(), &QScrollBar::valueChanged, this, &VentanaAuditoria::AjustaFilasVisibles);
    columna->addWidget(tablaEventos, 1);

    auto* botones = new QHBoxLayout;
    botonImprimir = new QPushButton(QStringLiteral("&Imprimir..."));
    botonImprimir->setObjectName(QStringLiteral("botonimprimir"));
    botonPdf = new QPushButton(QStringLiteral("Exportar &PDF..."));
    botonPdf->setObjectName(QStringLiteral("botonpdf"));
    botonCsv = new QPushButton(QStringLiteral("Exportar &CSV..."));
    botonCsv->setObjectName(QStringLiteral("botoncsv"));
    botones->addStretch(1);
    botones->addWidget(botonImprimir);
    botones->addWidget(botonPdf);
    botones->addWidget(botonCsv);
    columna->addLayout(botones);

    connect(filtroAccion, &QComboBox::currentIndexChanged, this, &VentanaAuditoria::FiltraEventos);
    connect(botonImprimir, &QPushButton::clicked, this, &VentanaAuditoria::ImprimeRegistro);
    connect(botonPdf, &QPushButton::clicked, this, &VentanaAuditoria::ExportaPdf);
    connect(botonCsv, &QPushButton::clicked, this, &VentanaAuditoria::ExportaCsv);
    connect(botonImprimirFirmas, &QPushButton::clicked, this, &VentanaAuditoria::ImprimeHojaDeFirmas);
    connect(botonPdfFirmas, &QPushButton::clicked, this, &VentanaAuditoria::ExportaPdfFirmas);

    // Its contents scroll where the document area is smaller than their
    // least size (a large scaling).
    PonContenido(cliente, true);
    PonEventos(std::move(verificacion), coincide, std::move(eventos));
    resize(1000, 520);
}

// Takes the signatures and the data of their sheet, and keeps both for ImprimeFirmas. The label
// and the table rows are judged against the same EstudioVerificado, so the heading cannot
// contradict the "Validez" column.
void VentanaAuditoria::PonFirmas(std::vector<FirmaEstudio> firmas, DatosHojaFirmas datos) {
    firmas_ = std::move(firmas);
    datosFirmas_ = std::move(datos);
    const EstudioVerificado estudio{datosFirmas_.registroCoincide, datosFirmas_.estudioSha256};
    // True for an empty list as well, which gives the label for no signatures the plain bold style
    // instead of the red one.
    const bool todas = std::all_of(firmas_.begin(), firmas_.end(), [&](const FirmaEstudio& f) {
        return EstadoDe(f, estudio) == EstadoFirma::Vigente;
    });
    // The order of the cases matters: on a trail that does not verify no signature is in force, so
    // that cause is tested before the study is said to have changed.
    etiquetaFirmas->setText(firmas_.empty()              ? QString::fromUtf8(kSinFirmas)
                            : todas                      ? QStringLiteral("Firmas (todas vigentes):")
                            : !estudio.registroCoincide ? QStringLiteral("Firmas (no verificables: el registro de "
                                                                          "auditoría no coincide):")
                                                         : QStringLiteral("Firmas (alguna no vigente: el estudio "
                                                                          "cambió después de firmarse):"));
    etiquetaFirmas->setStyleSheet(todas ? QStringLiteral("font-weight: bold")
                                 : QStringLiteral("color: #a00000; font-weight: bold"));
    if (firmas_.empty()) return;
    // The table is made the first time there are signatures; later calls fill the same one again.
    if (tablaFirmas == nullptr) {
        tablaFirmas = new QTableWidget;
        tablaFirmas->setObjectName(QStringLiteral("stgfirmas"));
        tablaFirmas->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tablaFirmas->verticalHeader()->hide();
        tablaFirmas->setColumnCount(static_cast<int>(kColumnasFirmas.size()));
        QStringList columnas;
        for (const char* t : kColumnasFirmas) columnas << QString::fromUtf8(t);
        tablaFirmas->setHorizontalHeaderLabels(columnas);
        tablaFirmas->horizontalHeader()->setStretchLastSection(true);
        tablaFirmas->setMaximumHeight(140);
        // Placed by the label's position, since by now the layout already holds the widgets that
        // follow it.
        columna_->insertWidget(columna_->indexOf(etiquetaFirmas) + 1, tablaFirmas);
    }
    tablaFirmas->setRowCount(static_cast<int>(firmas_.size()));
    for (std::size_t f = 0; f < firmas_.size(); ++f) {
        const auto fila = FilaFirma(firmas_[f], estudio);
        for (std::size_t c = 0; c < fila.size(); ++c)
            tablaFirmas->setItem(static_cast<int>(f), static_cast<int>(c), new QTableWidgetItem(Q(fila[c])));
    }
    tablaFirmas->resizeColumnsToContents();
}

// Closing the window during a long read blocks until the read ends. The thread is a child of this
// window, and Qt aborts the program when a QThread is destroyed while running, so the wait must
// come before the children are deleted.
VentanaAuditoria::~VentanaAuditoria() {
    if (lectura_ != nullptr) lectura_->wait();  // it writes into what this window gives it
}

// Replaces the verdict and the events, goes back to showing all actions and enables the controls
// that LeeAlLado disabled. It runs once from the constructor and again when the trail has been
// read.
void VentanaAuditoria::PonEventos(std::string verificacion, bool coincide, std::vector<EventoAuditoria> eventos) {
    verificacion_ = std::move(verificacion);
    etiquetaVerificacion->setText(Q(verificacion_));
    etiquetaVerificacion->setStyleSheet(coincide ? QStringLiteral("color: #006000; font-weight: bold")
                                                 : QStringLiteral("color: #a00000; font-weight: bold"));
    // The model gets the events before the filter is filled, because the list of actions is taken
    // from the model.
    modelo_->PonEventos(std::move(eventos));
    {
        // Clearing and refilling the box changes its current index, and each change would run
        // FiltraEventos on a half-filled list. The signals are held back within this block and the
        // filter is applied once after it.
        const QSignalBlocker bloqueo(filtroAccion);
        filtroAccion->clear();
        filtroAccion->addItem(QString::fromUtf8(kTodasLasAcciones));
        for (const std::string& accion : AccionesPresentes(modelo_->Eventos())) filtroAccion->addItem(Q(accion));
    }
    FiltraEventos();
    for (QWidget* w : std::initializer_list<QWidget*>{filtroAccion, botonImprimir, botonPdf, botonCsv,
                                                      botonImprimirFirmas, botonPdfFirmas})
        w->setEnabled(true);
}

// Takes a thread not yet started, makes it a child of the window and starts it. The caller
// connects its own handler to `finished` beforehand: handlers run in the order connected, so the
// results are delivered before the one below lets go of the thread.
void VentanaAuditoria::LeeAlLado(QThread* lectura) {
    lectura_ = lectura;
    lectura_->setParent(this);
    etiquetaVerificacion->setText(QString::fromUtf8(kLeyendoRegistro));
    etiquetaVerificacion->setStyleSheet(QStringLiteral("font-weight: bold"));
    // There is nothing to filter, print or export until the trail is read; PonEventos enables
    // these again.
    for (QWidget* w : std::initializer_list<QWidget*>{filtroAccion, botonImprimir, botonPdf, botonCsv,
                                                      botonImprimirFirmas, botonPdfFirmas})
        w->setEnabled(false);
    // Clearing the pointer keeps the destructor from waiting on a thread already deleted.
    connect(lectura_, &QThread::finished, this, [this] { lectura_->deleteLater(); lectura_ = nullptr; });
    // Started last, so that no handler can miss the end of a very short read.
    lectura_->start();
}

std::vector<EventoAuditoria> VentanaAuditoria::EventosVisibles() const { return modelo_->Visibles(); }

void VentanaAuditoria::FiltraEventos() {
    // Index 0 is the entry for all actions and -1 means no selection; both give the empty text,
    // which stands for no filter.
    modelo_->Filtra(filtroAccion->currentIndex() <= 0 ? std::string() : filtroAccion->currentText().toStdString());
    // The widths follow the rows in sight (and a sample of the rest, as the
    // table measures them).
    tablaEventos->resizeColumnsToContents();
    // The details column may be long: it wraps within a readable width.
    const int detalles = 5;
    tablaEventos->setColumnWidth(detalles, std::min(tablaEventos->columnWidth(detalles), 380));
    // Fitting every row means measuring all its text, which is too slow for a long trail: 2000
    // rows are still fitted at once, from 2001 on only those in sight.
    if (modelo_->rowCount() <= kFilasAjustadasDeUnaVez) tablaEventos->resizeRowsToContents();
    else AjustaFilasVisibles();
}

// Fits the rows from the first in sight until their heights pass that of the viewport. With 300
// pixels and rows that come out 40 high it fits 8, as the sum goes from 280 to 320 and the loop
// stops.
void VentanaAuditoria::AjustaFilasVisibles() {
    if (modelo_->rowCount() <= kFilasAjustadasDeUnaVez) return;
    const int alto = tablaEventos->viewport()->height();
    int y = 0;
    // rowAt gives -1 when there is no row at that point; the loop then starts at row 0.
    for (int fila = std::max(0, tablaEventos->rowAt(0)); fila < modelo_->rowCount() && y <= alto; ++fila) {
        tablaEventos->resizeRowToContents(fila);
        // Adds the height after the fit, not before, since it is the new height that decides how
        // many rows there is room for.
        y += tablaEventos->rowHeight(fila);
    }
}

void VentanaAuditoria::showEvent(QShowEvent* evento) {
    VentanaHija::showEvent(evento);
    // The rows fitted while the window was being built were chosen by a viewport that did not have
    // its final height yet.
    AjustaFilasVisibles();
}

void VentanaAuditoria::resizeEvent(QResizeEvent* evento) {
    VentanaHija::resizeEvent(evento);
    // A taller window brings into sight rows that have not been fitted.
    AjustaFilasVisibles();
}

namespace {

// A sheet drawn by `hoja` on a canvas, with what it prints besides its
// lines and the call between two pages; it returns its number of pages.
using HojaImpresa = std::function<int(Lienzo&, const ImpresionHoja&, const std::function<void()>&)>;

// Draws a sheet on `impresora` as one document: first counted on a canvas
// that draws nothing, so that each foot can say "Página N de M".
Resultado<> DibujaEn(QPrinter& impresora, ImpresionHoja impresion, const HojaImpresa& hoja) {
    QPainter pintor;
    // Fails, for instance, when the output file cannot be written; nothing has been drawn at that
    // point.
    if (!pintor.begin(&impresora)) return Falla(kImpresoraNoValida);
    LienzoPintor lienzo(pintor, impresora.width());
    lienzo.ComienzaDocumento();
    LienzoMedidor medidor(lienzo);
    // The count makes no page break on the printer, hence the empty function. `impresion` is this
    // function's own copy, so the total set here reaches the second pass without touching the
    // caller's. Both passes must break the pages at the same places, or the total in the foot
    // would be wrong.
    impresion.paginas = hoja(medidor, impresion, [] {});
    hoja(lienzo, impresion, [&impresora]() { impresora.newPage(); });
    // The document is closed while the painter is still active, because `lienzo` draws through it.
    lienzo.TerminaDocumento();
    pintor.end();
    return Exito();
}

// A printer that writes the PDF `archivo` on the paper every page takes.
void PreparaPdf(QPrinter& impresora, const QString& archivo) {
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setPageSize(PapelPredeterminado());
    impresora.setOutputFileName(archivo);
}

}  // namespace

// The heading comes from the configuration, or is the default one when there is no configuration.
// The number of pages is not known here; DibujaEn sets it after its count.
ImpresionHoja VentanaAuditoria::Impresion() const {
    return {servicios_.configuracion ? servicios_.configuracion->encabezado.toStdString() : kEncabezadoPredeterminado,
            FechaImpresion(), 0};
}

// Prints the events that the filter lets through, not always the whole trail; the verdict printed
// with them is still that of the whole trail. A failure is reported through MuestraFallo and gives
// false.
bool VentanaAuditoria::Imprime(QPrinter& impresora) {
    const std::vector<EventoAuditoria> eventos = EventosVisibles();
    return MuestraFallo(servicios_.cuadros, ImprimeConBorrador(impresora, [&] {
                            return DibujaEn(impresora, Impresion(), [&](Lienzo& l, const ImpresionHoja& i,
                                                                        const std::function<void()>& salto) {
                                return ImprimeHojaAuditoria(l, NombreConDatos(estudio_, datos_.sinGuardar), verificacion_, eventos, impresora.height(),
                                                            salto, i);
                            });
                        }));
}

// Prints all the signatures, whatever the action filter says, from the data kept by the last
// PonFirmas.
bool VentanaAuditoria::ImprimeFirmas(QPrinter& impresora) {
    return MuestraFallo(servicios_.cuadros, ImprimeConBorrador(impresora, [&] {
                            return DibujaEn(impresora, Impresion(), [&](Lienzo& l, const ImpresionHoja& i,
                                                                        const std::function<void()>& salto) {
                                return ImprimeHojaFirmas(l, datosFirmas_, firmas_, impresora.height(), salto, i);
                            });
                        }));
}

// Returns false when there is no printing service, the dialog is not accepted or the printing
// fails. Only a sheet that was printed is recorded in the trail, so the order of the steps
// matters.
bool VentanaAuditoria::ImprimeHojaDeFirmas() {
    if (!servicios_.impresion) return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(PapelPredeterminado());
    if (!servicios_.impresion->Ejecuta(impresora, this)) return false;
    if (!ImprimeFirmas(impresora)) return false;
    // The dialog may have turned the printer into a PDF writer; the event then names the file
    // instead of a printer.
    const bool pdf = impresora.outputFormat() == QPrinter::PdfFormat;
    // The page was printed; a trail that cannot take the event is reported.
    RegistraAccion(servicios_, estudio_, kAccionImpreso,
                   DetallesConDatos({{"página", kTituloHojaFirmas},
                                     {"impresora", pdf ? "PDF: " + impresora.outputFileName().toStdString()
                                                       : impresora.printerName().toStdString()}},
                                    datos_));
    return true;
}

// Asks for the file first, so giving up there leaves nothing written or recorded. As with the
// printed sheet, the event is added only after the PDF has been drawn.
bool VentanaAuditoria::ExportaPdfFirmas() {
    const auto archivo = PideArchivoExportado(servicios_, this, "Hoja de firmas a PDF", "PDF (*.pdf)", "pdf");
    if (!archivo) return false;
    QPrinter impresora(QPrinter::HighResolution);
    PreparaPdf(impresora, *archivo);
    if (!ImprimeFirmas(impresora)) return false;
    RegistraAccion(servicios_, estudio_, kAccionExportado,
                   DetallesConDatos(
                       {{"página", kTituloHojaFirmas}, {"formato", "PDF"}, {"archivo", archivo->toStdString()}},
                       datos_));
    return true;
}

bool VentanaAuditoria::ImprimeRegistro() {
    if (!servicios_.impresion) return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(PapelPredeterminado());
    if (!servicios_.impresion->Ejecuta(impresora, this)) return false;
    // Unlike the sheet of signatures, this method makes no RegistraAccion call after printing.
    return Imprime(impresora);
}

bool VentanaAuditoria::ExportaPdf() {
    const auto archivo = PideArchivoExportado(servicios_, this, "Exportar a PDF", "PDF (*.pdf)", "pdf");
    if (!archivo) return false;
    QPrinter impresora(QPrinter::HighResolution);
    PreparaPdf(impresora, *archivo);
    return Imprime(impresora);
}

// Writes the events in sight, in the order of the model, with the list separator that goes with
// the user's decimal separator. True only when the file was written; giving up the choice of a
// file gives false with no message.
bool VentanaAuditoria::ExportaCsv() {
    const auto archivo = PideArchivoExportado(servicios_, this, "Exportar a CSV", "CSV (*.csv)", "csv");
    if (!archivo) return false;
    const Resultado<> escrito = EscribeArchivoExportado(*archivo, ArchivoCsvAuditoria(EventosVisibles(), separadorDecimal_));
    if (escrito) return true;
    if (servicios_.cuadros) servicios_.cuadros->Error(escrito.Error());
    return false;
}

namespace {

// What the viewer shows of the trail of a study.
struct CargaAuditoria {
    std::string verificacion = kEstudioSinGuardar;
    bool coincide = false;
    bool firmasVerificables = false;
    std::vector<EventoAuditoria> eventos;
    std::vector<FirmaEstudio> firmas;
    std::string estudioSha256;
};

// A trail of more bytes than this (some 15 000 events) is read beside the
// window, which shows its rows when they are read.
constexpr std::uintmax_t kBytesLeidosAlLado = 8u << 20;

// Reads and checks the trail of `estudio` (its file on disk).
CargaAuditoria Carga(const Estudio& estudio) {
    CargaAuditoria c;
    const std::string& ruta = estudio.NombreArchivo;
    // A study never saved has no file and no trail: the initial values already say so.
    if (ruta == kNombreNuevo) return c;
    Resultado<std::optional<LecturaRegistro>> lectura = LeeRegistroDe(ruta, true);
    QFile archivo(Q(ruta));
    const QByteArray bytes = archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
    c.estudioSha256 = Sha256Hex(std::string_view(bytes.constData(), bytes.size()));
    const std::string& error = lectura.Error();
    VeredictoAuditoria v{false, 0, error.empty() ? "el estudio no tiene registro de auditoría" : error};
    // Two tests: whether the read succeeded, and whether there was a trail to read. If either
    // fails, the verdict prepared above stays and there are no events, hence no signatures.
    if (lectura && *lectura) {
        v = Verifica(**lectura, c.estudioSha256);
        c.eventos = std::move((*lectura)->eventos);
    }
    c.verificacion = TextoVeredicto(v);
    c.coincide = v.coincide;
    c.firmasVerificables = v.firmasVerificables;
    // Taken before EventosConNombres, which is handed the events and gives back a version for
    // display: the signatures come from the events as recorded.
    c.firmas = FirmasDe(c.eventos);
    // Shown with the names of the cells' conditions and replicates.
    c.eventos = EventosConNombres(std::move(c.eventos), estudio);
    return c;
}

bool RegistroGrande(const std::string& ruta) {
    std::error_code codigo;
    const std::uintmax_t bytes = std::filesystem::file_size(RutaDesdeUtf8(RutaAuditoria(ruta)), codigo);
    // When the size cannot be had, for instance because there is no trail, the answer is false and
    // Carga runs at once and gives the reason. The limit is 8 × 1,048,576 = 8,388,608 bytes; a
    // trail of exactly that size still counts as small.
    return !codigo && bytes > kBytesLeidosAlLado;
}

}  // namespace

VentanaAuditoria* AbreVentanaAuditoria(const Estudio& estudio, Servicios& servicios, char separadorDecimal) {
    const std::string ruta = estudio.NombreArchivo;
    const DatosMostrados datos = DatosDe(servicios, estudio);
    const std::string nombre = NombreConDatos(QDir::toNativeSeparators(Q(ruta)).toStdString(), datos.sinGuardar);
    // Both ways of loading end here. It keeps its own copy of the study because it may run after
    // this function has returned, when the caller's reference may no longer hold. The events and
    // the signatures are moved out, so `c` is used up by the call.
    const auto pon = [estudio, nombre](VentanaAuditoria& hija, CargaAuditoria c) {
        hija.PonEventos(c.verificacion, c.coincide, std::move(c.eventos));
        hija.PonFirmas(std::move(c.firmas),
                       {estudio.Metodo, estudio.Analista, estudio.Fecha, nombre, c.estudioSha256, c.firmasVerificables});
    };
    auto* hija = new VentanaAuditoria(ruta, {}, false, {}, servicios, separadorDecimal);
    hija->PonDatos(datos);
    // The name of a new study is no path, so it is tested before any file size is asked for.
    if (ruta == kNombreNuevo || !RegistroGrande(ruta)) {
        pon(*hija, Carga(estudio));
        return hija;
    }
    // Shared by the thread, which fills it, and the handler, which empties it. They never use it
    // at the same time, since the handler runs only after the thread's function has ended.
    auto carga = std::make_shared<CargaAuditoria>();
    // The study is copied into the thread's function, so the user can go on editing or close it
    // during the read.
    QThread* lectura = QThread::create([carga, estudio] { *carga = Carga(estudio); });
    // With the window as context the handler runs on the window's thread, where widgets may be
    // changed, and is dropped if the window is gone.
    QObject::connect(lectura, &QThread::finished, hija, [hija, carga, pon] { pon(*hija, std::move(*carga)); });
    hija->LeeAlLado(lectura);
    return hija;
}

// Opens the viewer on the study now open in the main window and adds it there as a child window.
// Returns null, and opens nothing, when no study is open.
VentanaAuditoria* RegistroDeAuditoria(Principal& principal) {
    const Estudio* estudio = principal.EstudioAbierto();
    if (estudio == nullptr) return nullptr;
    VentanaAuditoria* hija = AbreVentanaAuditoria(*estudio, principal.servicios(), principal.SeparadorDecimal());
    principal.AgregaHija(hija);
    return hija;
}
