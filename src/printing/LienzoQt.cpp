#include "printing/LienzoQt.h"

#include "capture/ErrorEstabilidad.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPrinter>

#include <cmath>

QString FamiliaArial() {
    static const QString familia = [] {
        const QStringList instaladas = QFontDatabase::families();
        for (const char* nombre : {"Arial", "Liberation Sans", "Arimo", "Helvetica", "Nimbus Sans"})
            for (const QString& f : instaladas)
                if (f.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0) return f;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return familia;
}

QString FamiliaDeNombre(const std::string& nombre) {
    const QString n = QString::fromStdString(nombre);
    return n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ? FamiliaArial() : n;
}

LienzoQt::LienzoQt(QPrinter& impresora) : impresora_(impresora) {}

int LienzoQt::Ppp() const { return impresora_.logicalDpiY(); }

int LienzoQt::AnchoImpreso() const { return impresora_.width(); }

void LienzoQt::AplicaResolucion(int p) { impresora_.setResolution(p); }

void LienzoQt::PreparaTrabajo() {
    if (!impresora_.isValid()) throw ErrorEstabilidad(kImpresoraNoValida);
    trazos_.clear();
    anteriores_.clear();
    actual_ = {};
}

void LienzoQt::PasaPagina() {
    anteriores_.push_back(std::move(trazos_));
    trazos_.clear();
}

void LienzoQt::EntregaPagina() {
    QPainter pintor;
    if (!pintor.begin(&impresora_)) throw ErrorEstabilidad(kImpresoraNoValida);
    for (const std::vector<Trazo>& pagina : anteriores_) {
        pintor.save();
        DibujaTrazos(pintor, pagina);
        pintor.restore();
        if (!impresora_.newPage()) throw ErrorEstabilidad(kImpresoraSinTrabajo);
    }
    DibujaPagina(pintor);
    if (!pintor.end()) throw ErrorEstabilidad(kImpresoraSinTrabajo);
}

void LienzoQt::DibujaPagina(QPainter& pintor) const { DibujaTrazos(pintor, trazos_); }

void LienzoQt::DibujaTrazos(QPainter& pintor, const std::vector<Trazo>& trazos) const {
    if (AnchoPagina() != impresora_.width()) {
        const double escala = static_cast<double>(impresora_.width()) / AnchoPagina();
        pintor.scale(escala, escala);
    }
    // The default pen: solid, black, one device pixel wide at any scale.
    QPen pluma(Qt::black, 1, Qt::SolidLine);
    pluma.setCosmetic(true);
    pintor.setPen(pluma);
    for (const Trazo& t : trazos) {
        if (t.texto) {
            // The painter draws at the baseline; the point is the top-left corner.
            pintor.setFont(t.fuente);
            const QFontMetrics m(t.fuente, pintor.device());
            pintor.drawText(QPoint(t.a.x(), t.a.y() + m.ascent()), t.cadena);
        } else {
            pintor.drawLine(t.a, t.b);
        }
    }
}

void LienzoQt::AbortaDocumento() {
    trazos_.clear();
    anteriores_.clear();
    CierraTrabajo();
}

int LienzoQt::AltoPagina() const {
    if (impresora_.width() <= 0) return impresora_.height();
    return static_cast<int>(
        std::lround(static_cast<double>(impresora_.height()) * AnchoPagina() / impresora_.width()));
}

int LienzoQt::AltoFuente() const { return AltoFuenteEnPixeles(Puntos(), Ppp()); }

QFont LienzoQt::FuenteActual() const {
    QFont f(FamiliaDeNombre(NombreFuente()));
    f.setPixelSize(std::max(1, AltoFuente()));
    if (Paso() == PasoFuente::Fijo) f.setFixedPitch(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int LienzoQt::AnchoTexto(const std::string& texto) const {
    const QFontMetrics m(FuenteActual(), &impresora_);
    return m.horizontalAdvance(QString::fromStdString(texto));
}

void LienzoQt::EscribeTexto(int x, int y, const std::string& texto) {
    ExigeTrabajo();
    trazos_.push_back({true, FuenteActual(), QPoint(x, y), {}, TextoVisible(x, texto)});
}

// Only what can reach the page is laid out: a line far longer than the sheet
// would cost memory and time for nothing. Every character but a few control
// characters is at least a pixel wide, so the first guess nearly always holds.
QString LienzoQt::TextoVisible(int x, const std::string& texto) const {
    constexpr std::size_t kMaxCaracteres = std::size_t(1) << 20;
    const int resto = AnchoPagina() - x;
    if (resto <= 0) return {};
    const QFontMetrics m(FuenteActual(), &impresora_);
    for (std::size_t n = static_cast<std::size_t>(resto) + 16;; n *= 4) {
        const std::string_view parte = PrefijoCaracteres(texto, n);
        const QString visible = QString::fromUtf8(parte.data(), static_cast<qsizetype>(parte.size()));
        if (parte.size() == texto.size() || n >= kMaxCaracteres || m.horizontalAdvance(visible) > resto)
            return visible;
    }
}

void LienzoQt::MueveA(int x, int y) {
    ExigeTrabajo();
    actual_ = QPoint(x, y);
}

void LienzoQt::LineaA(int x, int y) {
    ExigeTrabajo();
    trazos_.push_back({false, {}, actual_, QPoint(x, y), {}});
    actual_ = QPoint(x, y);
}
