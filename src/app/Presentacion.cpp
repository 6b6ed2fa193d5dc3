#include "app/Presentacion.h"

#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must be called outside any namespace.
static void IniciaRecursosDelPrograma() { Q_INIT_RESOURCE(recursos); }

void CargaRecursos() {
    static const bool cargados = (IniciaRecursosDelPrograma(), true);
    (void)cargados;
}

QFont Fuente(const QStringList& familias, int pixeles, bool negrita, bool cursiva) {
    QFont f;
    f.setFamilies(familias);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

QFont FuenteSistema(int pixeles, bool negrita) {
    return Fuente({QStringLiteral("System"), QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")},
                  pixeles, negrita);
}

QFont FuenteSansSerif(int pixeles, bool negrita) {
    return Fuente({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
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

TDibujo::TDibujo(QWidget* parent) : QWidget(parent) {
    CargaRecursos();
    render_ = new QSvgRenderer(QString::fromLatin1(kRecursoDibujo), this);
}

TDibujo::~TDibujo() = default;

bool TDibujo::Cargado() const { return render_->isValid(); }

void TDibujo::paintEvent(QPaintEvent*) {
    if (!render_->isValid()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    render_->render(&p, QRectF(rect()));
}
