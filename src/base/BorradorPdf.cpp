#include "base/BorradorPdf.h"

#include "base/ArchivosPlataforma.h"

#include <QDir>
#include <QPrinter>

namespace {

using Ruta = std::filesystem::path;

QString RutaQt(const Ruta& ruta) { return QString::fromStdString(Utf8DesdeRuta(ruta)); }

Ruta RutaDeQt(const QString& ruta) { return RutaDesdeUtf8(ruta.toStdString()); }

// Whether the toolkit can name the file (a POSIX name need not be UTF-8).
bool Representable(const Ruta& ruta) { return RutaDeQt(RutaQt(ruta)) == ruta; }

// A PDF file begins with its version and ends with the end-of-file mark; a
// draft cut short (a full disk) lacks the mark.
bool PdfEntero(const std::string& bytes) {
    if (bytes.rfind("%PDF-", 0) != 0) return false;
    const std::size_t fin = bytes.find_last_not_of(" \t\r\n");
    return fin != std::string::npos && fin >= 4 && bytes.compare(fin - 4, 5, "%%EOF") == 0;
}

}  // namespace

BorradorPdf::BorradorPdf(QPrinter& impresora) : impresora_(impresora) {
    if (impresora_.outputFormat() != QPrinter::PdfFormat || impresora_.outputFileName().isEmpty()) return;
    nombre_ = impresora_.outputFileName();
    destino_ = RutaDeQt(nombre_);
    Prepara();
}

BorradorPdf::BorradorPdf(QPrinter& impresora, const std::filesystem::path& destino)
    : impresora_(impresora), destino_(destino) {
    Prepara();
}

void BorradorPdf::Prepara() {
    SistemaArchivos& sistema = SistemaArchivosDelSistema();
    const Ruta objetivo = sistema.Destino(destino_);
    // A device or a pipe has no folder to write beside it, a name the toolkit
    // cannot spell no draft the printer could open, and a folder that lets
    // nothing be removed would keep the draft for good: the draft goes to the
    // temporary folder then, and its bytes to the file (in place, where the
    // folder lets nothing be removed).
    junto_ = sistema.TipoDe(objetivo) != SistemaArchivos::Tipo::Otro && Representable(objetivo) &&
             !sistema.SoloAnade(CarpetaDe(objetivo));
    const Ruta modelo = junto_ ? objetivo : RutaDeQt(QDir::tempPath()) / "estabilidad.pdf";
    resultado_.carpeta = CarpetaDe(modelo);
    FalloSistema fallo;
    SistemaArchivos::Manejador manejador = 0;
    if (!sistema.CreaJunto(modelo, borrador_, manejador, fallo)) {
        resultado_.bien = false;
        resultado_.error = fallo.texto;
        resultado_.causa = fallo.causa;
        borrador_.clear();
        return;
    }
    FalloSistema ignorado;
    sistema.Cierra(manejador, ignorado);
    impresora_.setOutputFileName(RutaQt(borrador_));
    impresora_.setOutputFormat(QPrinter::PdfFormat);
}

BorradorPdf::~BorradorPdf() {
    if (!borrador_.empty()) {
        FalloSistema ignorado;
        SistemaArchivosDelSistema().Borra(borrador_, ignorado);
    }
    DevuelveNombre();
}

void BorradorPdf::DevuelveNombre() {
    if (nombre_.isEmpty()) return;
    impresora_.setOutputFileName(nombre_);
    impresora_.setOutputFormat(QPrinter::PdfFormat);
}

bool BorradorPdf::Termina() {
    if (destino_.empty() || !resultado_.bien) return resultado_.bien;
    SistemaArchivos& sistema = SistemaArchivosDelSistema();
    const Ruta borrador = borrador_;
    borrador_.clear();
    DevuelveNombre();
    std::string bytes;
    FalloSistema fallo;
    const bool entero = sistema.Lee(borrador, bytes, fallo) && PdfEntero(bytes);
    if (!entero || !junto_) {
        FalloSistema ignorado;
        sistema.Borra(borrador, ignorado);
    }
    if (!entero) {
        resultado_.bien = false;
        resultado_.error = fallo.texto.empty() ? "el PDF quedó incompleto" : fallo.texto;
        // A cut draft in a folder with no room left: the folder is full.
        if (fallo.texto.empty() && sistema.EspacioLibre(resultado_.carpeta) < kEspacioMinimo)
            resultado_.causa = CausaFallo::SinEspacio;
        return false;
    }
    resultado_ = junto_ ? InstalaBorrador(sistema, borrador, destino_) : GuardaArchivo(sistema, destino_, bytes);
    return resultado_.bien;
}

std::string BorradorPdf::Fallo() const {
    return "No se pudo escribir el archivo '" + Utf8DesdeRuta(destino_) + "': " + Mensaje();
}
