#include "printing/LienzoPintor.h"

#include "capture/ErrorEstabilidad.h"
#include "printing/LienzoQt.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPen>
#include <QPrinter>

LienzoPintor::LienzoPintor(QPaintDevice& dispositivo, int ancho)
    : dispositivo_(&dispositivo),
      pintor_(&propio_),
      prestado_(false),
      ancho_(ancho),
      familia_(FamiliaArial()) {}

LienzoPintor::LienzoPintor(QPainter& pintor, int ancho)
    : dispositivo_(pintor.device()),
      pintor_(&pintor),
      prestado_(true),
      ancho_(ancho),
      familia_(FamiliaArial()) {}

int LienzoPintor::Ppp() const { return dispositivo_ ? dispositivo_->logicalDpiY() : 96; }

void LienzoPintor::ExigeTrabajo() const {
    if (!imprimiendo_) throw ErrorEstabilidad(kImpresoraSinTrabajo);
}

void LienzoPintor::ComienzaDocumento() {
    if (imprimiendo_) throw ErrorEstabilidad(kImpresionEnCurso);
    if (!prestado_ && !propio_.begin(dispositivo_)) throw ErrorEstabilidad(kImpresoraNoValida);
    imprimiendo_ = true;
    pintor_->setRenderHint(QPainter::Antialiasing, true);
    estilo_ = EstiloLinea::Continua;
    grosor_ = 1;
    AplicaPluma();
    pintor_->setBrush(Qt::black);
}

void LienzoPintor::TerminaDocumento() {
    ExigeTrabajo();
    imprimiendo_ = false;
    if (!prestado_ && !propio_.end()) throw ErrorEstabilidad(kImpresoraSinTrabajo);
}

void LienzoPintor::AbortaDocumento() {
    if (!imprimiendo_) return;
    imprimiendo_ = false;
    if (prestado_) return;
    if (dispositivo_->devType() == QInternal::Printer) static_cast<QPrinter*>(dispositivo_)->abort();
    propio_.end();
}

void LienzoPintor::PonNombreFuente(const std::string& nombre) { familia_ = FamiliaDeNombre(nombre); }

void LienzoPintor::PonTamanoFuente(int puntos) { puntos_ = puntos; }
void LienzoPintor::PonPasoFuente(PasoFuente) {}
int LienzoPintor::AltoFuente() const { return AltoFuenteEnPixeles(puntos_, Ppp()); }
int LienzoPintor::TamanoFuente() const { return TamanoDesdeAlto(AltoFuente(), Ppp()); }

QFont LienzoPintor::Fuente() const {
    QFont f(familia_);
    f.setPixelSize(std::max(1, AltoFuente()));
    return f;
}

int LienzoPintor::AnchoTexto(const std::string& texto) const {
    return QFontMetrics(Fuente(), dispositivo_).horizontalAdvance(QString::fromStdString(texto));
}

void LienzoPintor::EscribeTexto(int x, int y, const std::string& texto) {
    ExigeTrabajo();
    const QFont f = Fuente();
    pintor_->setFont(f);
    const QFontMetrics m(f, dispositivo_);
    pintor_->drawText(QPoint(x, y + m.ascent()), QString::fromStdString(texto));
}

void LienzoPintor::MueveA(int x, int y) {
    ExigeTrabajo();
    actual_ = QPoint(x, y);
}

void LienzoPintor::LineaA(int x, int y) {
    ExigeTrabajo();
    pintor_->drawLine(actual_, QPoint(x, y));
    actual_ = QPoint(x, y);
}

void LienzoPintor::AplicaPluma() {
    QPen pluma(Qt::black, grosor_, estilo_ == EstiloLinea::Discontinua ? Qt::DashLine : Qt::SolidLine);
    pluma.setCapStyle(Qt::FlatCap);
    pintor_->setPen(pluma);
}

void LienzoPintor::PonEstiloLinea(EstiloLinea estilo) {
    estilo_ = estilo;
    if (imprimiendo_) AplicaPluma();
}

void LienzoPintor::PonGrosorLinea(int pixeles) {
    grosor_ = std::max(1, pixeles);
    if (imprimiendo_) AplicaPluma();
}

void LienzoPintor::Marca(int x, int y, int radio) {
    ExigeTrabajo();
    pintor_->drawEllipse(QPoint(x, y), radio, radio);
}
