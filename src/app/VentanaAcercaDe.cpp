#include "app/VentanaAcercaDe.h"

#include "app/AyudaContextual.h"
#include "app/DibujoPrograma.h"
#include "app/Presentacion.h"
#include "base/TemasAyuda.h"

#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kAncho = 368;
constexpr int kAlto = 253;

QLabel* Etiqueta(QWidget* padre, const QString& texto, const QFont& fuente, const QColor& color, int x, int y,
                 int alto) {
    auto* l = new QLabel(texto, padre);
    l->setFont(fuente);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    const QFontMetrics fm(fuente);
    l->setGeometry(x, y, fm.horizontalAdvance(texto) + 2, std::max(alto, fm.height()));
    return l;
}

}  // namespace

VentanaAcercaDe::VentanaAcercaDe(const Configuracion& conf, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Acerca de"));
    setModal(false);
    setFixedSize(kAncho, kAlto);
    PonNumeroAyuda(this, kAyudaVentanaAcerca);
    setFont(FuenteSistema(13));

    // The panel: a lowered outer bevel around a raised inner one.
    auto* exterior = new QFrame(this);
    exterior->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    exterior->setLineWidth(1);
    exterior->setGeometry(8, 8, 353, 209);
    auto* interior = new QFrame(exterior);
    interior->setFrameStyle(QFrame::Panel | QFrame::Raised);
    interior->setLineWidth(1);
    interior->setGeometry(1, 1, 351, 207);
    QWidget* panel = exterior;

    const QColor azul(0, 0, 255), granate(128, 0, 0);
    Dibujo = new DibujoPrograma(panel);
    Dibujo->setGeometry(8, 8, 81, 73);

    NombreProducto =
        Etiqueta(panel, QString::fromUtf8(kTextoVersion), FuenteSansSerif(19, true), azul, 104, 16, 24);
    Lregistro =
        Etiqueta(panel, QStringLiteral("No. de Registro"), FuenteSansSerif(11, true), Qt::black, 128, 40, 13);
    NumeroRegistro = Etiqueta(panel, conf.registro, FuenteSansSerif(11, true), Qt::black, 104, 64, 13);

    Creditos = new QLabel(conf.creditos, panel);
    Creditos->setFont(FuenteSansSerif(11, true));
    {
        QPalette pal = Creditos->palette();
        pal.setColor(QPalette::WindowText, granate);
        Creditos->setPalette(pal);
    }
    Creditos->setWordWrap(true);
    Creditos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped within 236 pixels, at most two lines (the organisation line
    // follows at 112); a longer text is cut with an ellipsis.
    Creditos->setText(QStringLiteral("X"));
    const int dosLineas = 2 * Creditos->heightForWidth(236);
    Creditos->setText(conf.creditos);
    if (Creditos->heightForWidth(236) > dosLineas) {
        const QString completo = conf.creditos;
        int cabe = 0, sobra = static_cast<int>(completo.size());
        while (cabe + 1 < sobra) {
            const int medio = (cabe + sobra) / 2;
            Creditos->setText(completo.left(medio).trimmed() + QStringLiteral("…"));
            (Creditos->heightForWidth(236) <= dosLineas ? cabe : sobra) = medio;
        }
        Creditos->setText(completo.left(cabe).trimmed() + QStringLiteral("…"));
        Creditos->setToolTip(completo);
    }
    Creditos->setGeometry(8, 88, 236, Creditos->heightForWidth(236));

    Organizacion = Etiqueta(panel, conf.organizacion, font(), Qt::black, 8, 112, 16);
    Ldepartamento = Etiqueta(panel, QString::fromUtf8(kDepartamento), font(), Qt::black, 8, 136, 16);

    Lautor = Etiqueta(panel, QStringLiteral("AUTOR:"), FuenteArial(11), Qt::black, 8, 168, 14);
    Autor = Etiqueta(panel, conf.autor, FuenteArial(11), Qt::black, 72, 168, 14);
    Lprogramo = Etiqueta(panel, QStringLiteral("PROGRAMÓ:"), FuenteArial(11), Qt::black, 8, 184, 14);
    Programador = Etiqueta(panel, conf.programador, FuenteArial(11), Qt::black, 88, 184, 14);

    // Texts wider than the panel are cut at its edge; the whole text stays in the tooltip.
    for (QLabel* l : {NumeroRegistro, Organizacion, Autor, Programador}) {
        if (l->x() + l->width() > panel->width() - 4) {
            const int ancho = panel->width() - 4 - l->x();
            l->setToolTip(l->text());
            l->setText(QFontMetrics(l->font()).elidedText(l->text(), Qt::ElideRight, ancho));
            l->resize(ancho, l->height());
        }
    }

    BotonOk = new QPushButton(IconoOk(), QStringLiteral("OK"), this);
    BotonOk->setObjectName(QStringLiteral("OKButton"));
    BotonOk->setFont(FuenteSansSerif(11, true));
    BotonOk->setGeometry(104, 226, 129, 27);
    BotonOk->setDefault(true);
    connect(BotonOk, &QPushButton::clicked, this, &VentanaAcercaDe::Acepta);
}

void VentanaAcercaDe::Acepta() { close(); }

void VentanaAcercaDe::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}
