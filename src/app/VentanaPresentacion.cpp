#include "app/VentanaPresentacion.h"

#include "app/DibujoPrograma.h"
#include "app/Presentacion.h"
#include "app/VentanaPrincipal.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>

VentanaPresentacion* Fshow = nullptr;

namespace {

constexpr int kAncho = 500;
constexpr int kAlto = 426;
constexpr int kMargen = 4;  // keeps long texts off the bevel

// A label that takes the width of its text at (x, y); a text too wide for the
// window moves left, and one wider than the window is cut with an ellipsis.
// A fixed text laid out for `ancho` pixels that comes out narrower (another
// font) is centred in that width.
QLabel* Etiqueta(QWidget* padre, const QString& texto, const QFont& fuente, const QColor& color, int x, int y,
                 int alto, int ancho = 0) {
    auto* l = new QLabel(padre);
    l->setFont(fuente);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    const QFontMetrics fm(fuente);
    const int maximo = kAncho - 2 * kMargen;
    QString visible = texto;
    if (fm.horizontalAdvance(visible) > maximo) visible = fm.elidedText(texto, Qt::ElideRight, maximo);
    l->setText(visible);
    l->setToolTip(visible == texto ? QString() : texto);
    const int anchoTexto = fm.horizontalAdvance(visible) + 2;
    if (ancho > anchoTexto) x += (ancho - anchoTexto) / 2;
    const int xv = std::max(kMargen, std::min(x, kAncho - kMargen - anchoTexto));
    l->setGeometry(xv, y, anchoTexto, std::max(alto, fm.height()));
    return l;
}

}  // namespace

VentanaPresentacion::VentanaPresentacion(const Configuracion& conf, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("Fshow"));
    // The main window must become active: its first activation starts Temporizador.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kAncho, kAlto);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(0, 0, kAncho, kAlto);

    const QColor azulMarino(0, 0, 128), granate(128, 0, 0);
    Ltitulo = Etiqueta(panel, QString::fromUtf8(kTextoVersion),
                       Fuente({QStringLiteral("Matura MT Script Capitals"), QStringLiteral("URW Chancery L"),
                               QStringLiteral("Z003"), QStringLiteral("Liberation Serif"),
                               QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")},
                              27, true),
                       azulMarino, 96, 24, 36, 302);

    auto* marco = new QFrame(panel);
    marco->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    marco->setLineWidth(2);
    marco->setGeometry(56, 64, 377, 289);
    Dibujo = new DibujoPrograma(marco);
    Dibujo->setGeometry(2, 2, 373, 285);

    Lcreditos = Etiqueta(panel, conf.creditos, FuenteSistema(13, true), granate, 105, 360, 16);
    Lorganizacion = Etiqueta(panel, conf.organizacion, FuenteTimes(19, true, true), Qt::black, 209, 376, 22);
    Ldepartamento = Etiqueta(panel, QString::fromUtf8(kDepartamento), FuenteTimes(19, true, true), Qt::black,
                             160, 400, 22, 153);

    temporizador_.setInterval(3000);
    // A coarse timer may fire up to 5 % early; the splash must stay its full 3 s.
    temporizador_.setTimerType(Qt::PreciseTimer);
    connect(&temporizador_, &QTimer::timeout, this, &VentanaPresentacion::TerminaCuenta);

    if (QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - QPoint(kAncho / 2, kAlto / 2));
    show();
}

void VentanaPresentacion::IniciaCuenta() {
    if (!temporizador_.isActive()) temporizador_.start();
}

void VentanaPresentacion::TerminaCuenta() {
    temporizador_.stop();
    close();
}

VentanaPresentacion* CreaVentanaPresentacion(VentanaPrincipal& principal,
                                             const Configuracion& configuracion) {
    auto* fshow = new VentanaPresentacion(configuracion, &principal);
    QObject::connect(&principal, &VentanaPrincipal::Activada, fshow, &VentanaPresentacion::IniciaCuenta);
    QObject::connect(fshow, &QObject::destroyed, [fshow] {
        if (Fshow == fshow) Fshow = nullptr;
    });
    Fshow = fshow;
    return fshow;
}
