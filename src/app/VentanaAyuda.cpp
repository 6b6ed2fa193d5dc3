#include "app/VentanaAyuda.h"

#include "base/AjusteVentana.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Lower case without accents, for matching what the user types against the keys.
QString Normaliza(const QString& texto) {
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r.append(c.toLower());
    return r.trimmed();
}

QString Escapa(const QString& texto) { return texto.toHtmlEscaped(); }

}  // namespace

VentanaAyuda::VentanaAyuda(const QString& carpeta, QWidget* parent)
    : QWidget(parent, Qt::Window), carpeta_(carpeta) {
    setObjectName(QStringLiteral("VentanaAyuda"));
    setWindowTitle(QString::fromLatin1(kDocumentoAyuda));
    // An open help window does not keep the program running once the main
    // window has closed (Salir ends the program).
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 620);

    botonContenido = new QPushButton(QStringLiteral("&Contenido"), this);
    botonIndice = new QPushButton(QStringLiteral("Índic&e"), this);
    botonAtras = new QPushButton(QStringLiteral("&Atrás"), this);
    botonAdelante = new QPushButton(QStringLiteral("A&delante"), this);
    auto* botoncomousar = new QPushButton(QStringLiteral("Cómo &usar la ayuda"), this);
    botonAtras->setEnabled(false);
    botonAdelante->setEnabled(false);

    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {botonContenido, botonIndice, botonAtras, botonAdelante, botoncomousar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch();

    auto* lado = new QWidget(this);
    auto* etiqueta = new QLabel(QStringLiteral("&Escriba la palabra que busca:"), lado);
    campoClave = new QLineEdit(lado);
    etiqueta->setBuddy(campoClave);
    listaClaves = new QListWidget(lado);
    listaClaves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listaClaves->setTextElideMode(Qt::ElideRight);
    auto* botonmostrar = new QPushButton(QStringLiteral("&Mostrar"), lado);
    botonmostrar->setAutoDefault(false);
    auto* columna = new QVBoxLayout(lado);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(etiqueta);
    columna->addWidget(campoClave);
    columna->addWidget(listaClaves, 1);
    columna->addWidget(botonmostrar);

    visor = new QTextBrowser(this);
    visor->setOpenExternalLinks(true);
    visor->setSearchPaths({carpeta_});
    // The pages' own style sheet, applied whatever the viewer makes of their <link>.
    QFile estilo(QDir(carpeta_).filePath(QStringLiteral("estilo.css")));
    if (estilo.open(QIODevice::ReadOnly))
        visor->document()->setDefaultStyleSheet(QString::fromUtf8(estilo.readAll()));

    auto* division = new QSplitter(this);
    division->addWidget(lado);
    division->addWidget(visor);
    division->setStretchFactor(1, 1);
    division->setSizes({270, 630});

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(botones);
    todo->addWidget(division, 1);

    connect(botonContenido, &QPushButton::clicked, this,
            [this] { AbrePagina(QString::fromLatin1(kPaginaContenido)); });
    connect(botonIndice, &QPushButton::clicked, this, [this] { Muestra({kAyudaBuscaClave, 0, {}}); });
    connect(botoncomousar, &QPushButton::clicked, this,
            [this] { AbrePagina(QString::fromLatin1(kPaginaComoUsar)); });
    connect(botonAtras, &QPushButton::clicked, visor, &QTextBrowser::backward);
    connect(botonAdelante, &QPushButton::clicked, visor, &QTextBrowser::forward);
    connect(visor, &QTextBrowser::backwardAvailable, botonAtras, &QPushButton::setEnabled);
    connect(visor, &QTextBrowser::forwardAvailable, botonAdelante, &QPushButton::setEnabled);
    connect(visor, &QTextBrowser::sourceChanged, this, [this] { ActualizaTitulo(); });
    connect(campoClave, &QLineEdit::textEdited, this, &VentanaAyuda::BuscaClave);
    connect(campoClave, &QLineEdit::returnPressed, this, &VentanaAyuda::AbreClaveElegida);
    connect(listaClaves, &QListWidget::itemActivated, this, [this] { AbreClaveElegida(); });
    connect(botonmostrar, &QPushButton::clicked, this, &VentanaAyuda::AbreClaveElegida);

    CargaIndice();
}

void VentanaAyuda::Muestra(const SolicitudAyuda& s) {
    AbrePagina(QString::fromStdString(PaginaSolicitud(s)));
    if (s.orden == kAyudaBuscaClave) {
        const QString clave = QString::fromStdString(s.clave);
        campoClave->setText(clave);
        BuscaClave(clave);
        campoClave->setFocus();
    }
    if (!colocada_) {
        // The first time, inside the screen's available area at any scaling.
        colocada_ = true;
        // What is placed is the frame: the window with the title bar and
        // borders the window manager adds, room for which is estimated.
        const int titulo = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 8;
        const int borde = 8;
        const QRect zona = screen()->availableGeometry();
        const QSize minimo = minimumSizeHint();
        const Caja c = CentraEnZona(width() + 2 * borde, height() + titulo + borde,
                                    minimo.width() + 2 * borde, minimo.height() + titulo + borde,
                                    {zona.x(), zona.y(), zona.width(), zona.height()});
        resize(c.ancho - 2 * borde, c.alto - titulo - borde);
        move(c.x, c.y);  // the frame's top left corner
    }
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

QString VentanaAyuda::PaginaActual() const {
    const QUrl fuente = visor->source();
    if (fuente.isEmpty()) return {};
    return QFileInfo(fuente.path()).fileName();
}

void VentanaAyuda::AbrePagina(const QString& destino) {
    const QString archivo = destino.section(QLatin1Char('#'), 0, 0);
    const QString ancla = destino.section(QLatin1Char('#'), 1);
    const QString ruta = QDir(carpeta_).filePath(archivo);
    if (!QFileInfo(ruta).isFile()) {
        visor->clear();
        visor->setHtml(
            QStringLiteral("<html><head><title>Ayuda no encontrada</title></head><body>"
                           "<h2>No se encontró la página de ayuda</h2>"
                           "<p>Falta el archivo <b>%1</b> en la carpeta de la ayuda:</p>"
                           "<p><tt>%2</tt></p>"
                           "<p>Revise la clave <tt>Carpeta</tt> del grupo <tt>[Ayuda]</tt> en el "
                           "archivo de configuración del programa (vea README.md).</p></body></html>")
                .arg(Escapa(archivo), Escapa(QDir::toNativeSeparators(carpeta_))));
        ActualizaTitulo();
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath());
    if (!ancla.isEmpty()) url.setFragment(ancla);
    visor->setSource(url);
    ActualizaTitulo();
}

void VentanaAyuda::ActualizaTitulo() {
    const QString titulo = visor->documentTitle();
    setWindowTitle(titulo.isEmpty() ? QString::fromLatin1(kDocumentoAyuda)
                                    : QString::fromLatin1(kDocumentoAyuda) + QStringLiteral(" - ") + titulo);
}

void VentanaAyuda::CargaIndice() {
    claves_.clear();
    listaClaves->clear();
    QFile archivo(QDir(carpeta_).filePath(QString::fromLatin1(kPaginaIndice)));
    if (!archivo.open(QIODevice::ReadOnly)) return;
    const QString html = QString::fromUtf8(archivo.readAll());
    static const QRegularExpression enlace(
        QStringLiteral(R"re(<li>\s*<a\s+href="([^"#][^"]*)"\s*>(.*?)</a>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = enlace.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString palabra = QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified();
        if (palabra.isEmpty()) continue;
        claves_.push_back({palabra, m.captured(1)});
        auto* elemento = new QListWidgetItem(palabra, listaClaves);
        elemento->setToolTip(palabra);
    }
}

void VentanaAyuda::BuscaClave(const QString& clave) {
    const QString buscada = Normaliza(clave);
    for (int i = 0; i < claves_.size(); ++i) {
        if (Normaliza(claves_[i].palabra).startsWith(buscada)) {
            listaClaves->setCurrentRow(i);
            listaClaves->scrollToItem(listaClaves->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    listaClaves->setCurrentRow(-1);
}

void VentanaAyuda::AbreClaveElegida() {
    const int fila = listaClaves->currentRow();
    if (fila < 0 || fila >= claves_.size()) return;
    AbrePagina(claves_[fila].destino);
}
