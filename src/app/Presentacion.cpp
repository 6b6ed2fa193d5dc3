#include "app/Presentacion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <initializer_list>
#include <iterator>
#include <utility>

QFont Fuente(const QStringList& familias, int pixeles, bool negrita, bool cursiva) {
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

QFont FuenteSistema(int pixeles, bool negrita) {
    return Fuente(
        {QStringLiteral("System"), QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
         QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")},
        pixeles, negrita);
}

QFont FuenteSansSerif(int pixeles, bool negrita) {
    return Fuente(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
         QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")},
        pixeles, negrita);
}

QFont FuenteTimes(int pixeles, bool negrita, bool cursiva) {
    return Fuente({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")},
                  pixeles, negrita, cursiva);
}

QFont FuenteArial(int pixeles, bool negrita) {
    return Fuente({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Sans Serif")},
                  pixeles, negrita);
}

namespace {

// A gradient over the bounding box of whatever it fills, from (x1, y1) to
// (x2, y2) in box units, with its colour stops.
QBrush Degradado(double x1, double y1, double x2, double y2,
                 std::initializer_list<std::pair<double, QColor>> paradas) {
    QLinearGradient g(x1, y1, x2, y2);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    for (const auto& [posicion, color] : paradas)
        g.setColorAt(posicion, color);
    return QBrush(g);
}

QColor Color(const char* rgb, double opacidad = 1.0) {
    QColor c(QString::fromLatin1(rgb));
    c.setAlphaF(static_cast<float>(opacidad));
    return c;
}

QPen Trazo(const QColor& color, double ancho) {
    QPen pen(color, ancho);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A test tube with a rounded bottom: glass from `arriba` to 232, liquid from `nivel`.
void Tubo(QPainter& p, double x, double arriba, double nivel, const QBrush& vidrio, const QColor& liquido) {
    QPainterPath tubo;
    tubo.moveTo(x, arriba);
    tubo.lineTo(x, 222);
    tubo.quadTo(x, 232, x + 7, 232);
    tubo.quadTo(x + 14, 232, x + 14, 222);
    tubo.lineTo(x + 14, arriba);
    tubo.closeSubpath();
    p.setPen(Trazo(Color("#1b2f5e"), 2.5));
    p.setBrush(vidrio);
    p.drawPath(tubo);

    QPainterPath contenido;
    contenido.moveTo(x + 1.5, nivel);
    contenido.lineTo(x + 12.5, nivel);
    contenido.lineTo(x + 12.5, 222);
    contenido.quadTo(x + 12.5, 230, x + 7, 230);
    contenido.quadTo(x + 1.5, 230, x + 1.5, 222);
    contenido.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(liquido);
    p.drawPath(contenido);
}

// One interval of the chart: whiskers at `arriba` and `abajo`, the mean between.
void Intervalo(QPainter& p, double x, double arriba, double abajo, const QColor& color) {
    p.setPen(Trazo(color, 3));
    p.setBrush(color);
    p.drawLine(QPointF(x, arriba), QPointF(x, abajo));
    p.drawLine(QPointF(x - 8, arriba), QPointF(x + 8, arriba));
    p.drawLine(QPointF(x - 8, abajo), QPointF(x + 8, abajo));
    p.drawEllipse(QPointF(x, (arriba + abajo) / 2), 5, 5);
}

}  // namespace

void DibujaPresentacion(QPainter& p, const QRectF& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    p.scale(area.width() / 373.0, area.height() / 285.0);
    const QBrush vidrio = Degradado(0, 0, 1, 0, {{0, Color("#ffffff", 0.9)}, {1, Color("#c9dcef", 0.6)}});

    // Background and bench.
    p.setPen(Qt::NoPen);
    p.setBrush(Degradado(0, 0, 0, 1, {{0, Color("#dfeaf7")}, {1, Color("#ffffff")}}));
    p.drawRect(QRectF(0, 0, 373, 285));
    p.setBrush(Color("#c8b59a"));
    p.drawRect(QRectF(0, 238, 373, 47));
    p.setBrush(Color("#a8926f"));
    p.drawRect(QRectF(0, 238, 373, 5));

    // Erlenmeyer flask.
    QPainterPath matraz;
    matraz.moveTo(62, 60);
    matraz.lineTo(62, 120);
    matraz.lineTo(18, 228);
    matraz.quadTo(16, 236, 26, 236);
    matraz.lineTo(136, 236);
    matraz.quadTo(146, 236, 144, 228);
    matraz.lineTo(100, 120);
    matraz.lineTo(100, 60);
    matraz.closeSubpath();
    p.setPen(Trazo(Color("#1b2f5e"), 3));
    p.setBrush(vidrio);
    p.drawPath(matraz);

    QPainterPath liquido;
    liquido.moveTo(45, 170);
    liquido.lineTo(117, 170);
    liquido.lineTo(141, 229);
    liquido.quadTo(142, 233, 134, 233);
    liquido.lineTo(28, 233);
    liquido.quadTo(20, 233, 21, 229);
    liquido.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Degradado(0, 0, 0, 1, {{0, Color("#5fb8c9")}, {1, Color("#1f6f8b")}}));
    p.drawPath(liquido);
    p.setBrush(Color("#1b2f5e"));
    p.drawRoundedRect(QRectF(56, 50, 50, 12), 3, 3);
    p.setPen(Trazo(Color("#ffffff", 0.7), 4));
    p.drawLine(QPointF(70, 132), QPointF(52, 176));
    p.setPen(Qt::NoPen);
    p.setBrush(Color("#ffffff", 0.55));
    p.drawEllipse(QPointF(70, 205), 6, 6);
    p.drawEllipse(QPointF(95, 192), 4, 4);
    p.drawEllipse(QPointF(110, 214), 3, 3);

    // Test tubes in their rack.
    p.setBrush(Color("#8c6a43"));
    p.drawRect(QRectF(150, 200, 46, 36));
    Tubo(p, 160, 118, 178, vidrio, Color("#d9534f"));
    Tubo(p, 180, 128, 196, vidrio, Color("#f0ad4e"));

    // Chart: differences from the initial mean with their confidence intervals.
    p.setPen(Trazo(Color("#1b2f5e"), 2));
    p.setBrush(Color("#ffffff"));
    p.drawRect(QRectF(212, 26, 148, 196));
    p.drawLine(QPointF(226, 40), QPointF(226, 208));
    QPen cero = Trazo(Color("#7a7a7a"), 2);
    cero.setDashPattern({3, 2});  // 6 and 4 units, in pen widths
    p.setPen(cero);
    p.drawLine(QPointF(222, 124), QPointF(352, 124));
    Intervalo(p, 252, 88, 150, Color("#1e7b34"));
    Intervalo(p, 284, 104, 166, Color("#1e7b34"));
    Intervalo(p, 316, 48, 110, Color("#b52a25"));
    p.setPen(Trazo(Color("#1b2f5e"), 1.5));
    p.setBrush(Qt::NoBrush);
    const QPointF linea[] = {{236, 196}, {252, 190}, {268, 193}, {284, 186},
                             {300, 189}, {316, 181}, {336, 184}};
    p.drawPolyline(linea, static_cast<int>(std::size(linea)));
    p.restore();
}

QIcon IconoPrograma() {
    QIcon icono;
    for (const int lado : {16, 32, 64}) {
        QPixmap imagen(lado, lado);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        // The 373 x 285 design keeps its proportions, centred in the square.
        const qreal alto = lado * 285.0 / 373.0;
        DibujaPresentacion(p, QRectF(0, (lado - alto) / 2, lado, alto));
        p.end();
        icono.addPixmap(imagen);
    }
    return icono;
}

QIcon IconoOk() {
    QIcon icono;
    for (const int lado : {16, 32}) {
        QPixmap imagen(lado, lado);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lado / 16.0, lado / 16.0);
        QPen pen(Color("#0a7d1a"), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        const QPointF marca[] = {{2, 8.5}, {6, 12.5}, {14, 3.5}};
        p.drawPolyline(marca, 3);
        p.end();
        icono.addPixmap(imagen);
    }
    return icono;
}
