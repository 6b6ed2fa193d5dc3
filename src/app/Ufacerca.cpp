#include "app/Ufacerca.h"

#include "app/AyudaContextual.h"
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

TAboutBox::TAboutBox(const Configuracion& conf, QWidget* parent)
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
    ProgramIcon = new TDibujo(panel);
    ProgramIcon->setGeometry(8, 8, 81, 73);

    ProductName =
        Etiqueta(panel, QString::fromUtf8(kTextoVersion), FuenteSansSerif(19, true), azul, 104, 16, 24);
    Lregistro =
        Etiqueta(panel, QStringLiteral("No. de Registro"), FuenteSansSerif(11, true), Qt::black, 128, 40, 13);
    Version = Etiqueta(panel, conf.registro, FuenteSansSerif(11, true), Qt::black, 104, 64, 13);

    Copyright = new QLabel(conf.creditos, panel);
    Copyright->setFont(FuenteSansSerif(11, true));
    {
        QPalette pal = Copyright->palette();
        pal.setColor(QPalette::WindowText, granate);
        Copyright->setPalette(pal);
    }
    Copyright->setWordWrap(true);
    Copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped within 236 pixels, at most two lines (the organisation line
    // follows at 112); a longer text is cut with an ellipsis.
    Copyright->setText(QStringLiteral("X"));
    const int dosLineas = 2 * Copyright->heightForWidth(236);
    Copyright->setText(conf.creditos);
    if (Copyright->heightForWidth(236) > dosLineas) {
        const QString completo = conf.creditos;
        int cabe = 0, sobra = static_cast<int>(completo.size());
        while (cabe + 1 < sobra) {
            const int medio = (cabe + sobra) / 2;
            Copyright->setText(completo.left(medio).trimmed() + QStringLiteral("…"));
            (Copyright->heightForWidth(236) <= dosLineas ? cabe : sobra) = medio;
        }
        Copyright->setText(completo.left(cabe).trimmed() + QStringLiteral("…"));
        Copyright->setToolTip(completo);
    }
    Copyright->setGeometry(8, 88, 236, Copyright->heightForWidth(236));

    Comments = Etiqueta(panel, conf.organizacion, font(), Qt::black, 8, 112, 16);
    Ldepartamento = Etiqueta(panel, QString::fromUtf8(kDepartamento), font(), Qt::black, 8, 136, 16);

    Lautor = Etiqueta(panel, QStringLiteral("AUTOR:"), FuenteArial(11), Qt::black, 8, 168, 14);
    Autor = Etiqueta(panel, conf.autor, FuenteArial(11), Qt::black, 72, 168, 14);
    Lprogramo = Etiqueta(panel, QStringLiteral("PROGRAMÓ:"), FuenteArial(11), Qt::black, 8, 184, 14);
    Programador = Etiqueta(panel, conf.programador, FuenteArial(11), Qt::black, 88, 184, 14);

    if (!conf.auditoriaActiva) {
        Lauditoria = Etiqueta(panel, QString::fromUtf8(kTextoAuditoriaDesactivada), FuenteArial(11), granate, 8,
                              152, 14);
        Lauditoria->setObjectName(QStringLiteral("Lauditoria"));
    }

    // Texts wider than the panel are cut at its edge; the whole text stays in the tooltip.
    for (QLabel* l : {Version, Comments, Autor, Programador}) {
        if (l->x() + l->width() > panel->width() - 4) {
            const int ancho = panel->width() - 4 - l->x();
            l->setToolTip(l->text());
            l->setText(QFontMetrics(l->font()).elidedText(l->text(), Qt::ElideRight, ancho));
            l->resize(ancho, l->height());
        }
    }

    OKButton = new QPushButton(IconoOk(), QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setFont(FuenteSansSerif(11, true));
    OKButton->setGeometry(104, 226, 129, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick() { close(); }

void TAboutBox::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}
