#include "app/VentanaAyuda.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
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

    botoncontenido = new QPushButton(QStringLiteral("&Contenido"), this);
    botonindice = new QPushButton(QStringLiteral("Índic&e"), this);
    botonatras = new QPushButton(QStringLiteral("&Atrás"), this);
    botonadelante = new QPushButton(QStringLiteral("A&delante"), this);
    auto* botoncomousar = new QPushButton(QStringLiteral("Cómo &usar la ayuda"), this);
    botonatras->setEnabled(false);
    botonadelante->setEnabled(false);

    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {botoncontenido, botonindice, botonatras, botonadelante, botoncomousar}) {
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    botones->addStretch();

    auto* lado = new QWidget(this);
    auto* etiqueta = new QLabel(QStringLiteral("&Escriba la palabra que busca:"), lado);
    eclave = new QLineEdit(lado);
    etiqueta->setBuddy(eclave);
    lstclaves = new QListWidget(lado);
    lstclaves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstclaves->setTextElideMode(Qt::ElideRight);
    auto* botonmostrar = new QPushButton(QStringLiteral("&Mostrar"), lado);
    botonmostrar->setAutoDefault(false);
    auto* columna = new QVBoxLayout(lado);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(etiqueta);
    columna->addWidget(eclave);
    columna->addWidget(lstclaves, 1);
    columna->addWidget(botonmostrar);

    Texto = new QTextBrowser(this);
    Texto->setOpenExternalLinks(true);
    Texto->setSearchPaths({carpeta_});
    // The pages' own style sheet, applied whatever the viewer makes of their <link>.
    QFile estilo(QDir(carpeta_).filePath(QStringLiteral("estilo.css")));
    if (estilo.open(QIODevice::ReadOnly))
        Texto->document()->setDefaultStyleSheet(QString::fromUtf8(estilo.readAll()));

    auto* division = new QSplitter(this);
    division->addWidget(lado);
    division->addWidget(Texto);
    division->setStretchFactor(1, 1);
    division->setSizes({270, 630});

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(botones);
    todo->addWidget(division, 1);

    connect(botoncontenido, &QPushButton::clicked, this,
            [this] { AbrePagina(QString::fromLatin1(kPaginaContenido)); });
    connect(botonindice, &QPushButton::clicked, this, [this] { Muestra({kAyudaBuscaClave, 0, {}}); });
    connect(botoncomousar, &QPushButton::clicked, this,
            [this] { AbrePagina(QString::fromLatin1(kPaginaComoUsar)); });
    connect(botonatras, &QPushButton::clicked, Texto, &QTextBrowser::backward);
    connect(botonadelante, &QPushButton::clicked, Texto, &QTextBrowser::forward);
    connect(Texto, &QTextBrowser::backwardAvailable, botonatras, &QPushButton::setEnabled);
    connect(Texto, &QTextBrowser::forwardAvailable, botonadelante, &QPushButton::setEnabled);
    connect(Texto, &QTextBrowser::sourceChanged, this, [this] { ActualizaTitulo(); });
    connect(eclave, &QLineEdit::textEdited, this, &VentanaAyuda::BuscaClave);
    connect(eclave, &QLineEdit::returnPressed, this, &VentanaAyuda::AbreClaveElegida);
    connect(lstclaves, &QListWidget::itemActivated, this, [this] { AbreClaveElegida(); });
    connect(botonmostrar, &QPushButton::clicked, this, &VentanaAyuda::AbreClaveElegida);

    CargaIndice();
}

void VentanaAyuda::Muestra(const SolicitudAyuda& s) {
    AbrePagina(QString::fromStdString(PaginaSolicitud(s)));
    if (s.orden == kAyudaBuscaClave) {
        const QString clave = QString::fromStdString(s.clave);
        eclave->setText(clave);
        BuscaClave(clave);
        eclave->setFocus();
    }
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

QString VentanaAyuda::PaginaActual() const {
    const QUrl fuente = Texto->source();
    if (fuente.isEmpty()) return {};
    return QFileInfo(fuente.path()).fileName();
}

void VentanaAyuda::AbrePagina(const QString& destino) {
    const QString pagina = destino.section(QLatin1Char('#'), 0, 0);
    const QString ancla = destino.section(QLatin1Char('#'), 1);
    const QString ruta = QDir(carpeta_).filePath(pagina);
    if (!QFileInfo(ruta).isFile()) {
        Texto->clear();
        Texto->setHtml(
            QStringLiteral("<html><head><title>Ayuda no encontrada</title></head><body>"
                           "<h2>No se encontró la página de ayuda</h2>"
                           "<p>Falta el archivo <b>%1</b> en la carpeta de la ayuda:</p>"
                           "<p><tt>%2</tt></p>"
                           "<p>Revise la clave <tt>Carpeta</tt> del grupo <tt>[Ayuda]</tt> en el "
                           "archivo de configuración del programa (vea README.md).</p></body></html>")
                .arg(Escapa(pagina), Escapa(QDir::toNativeSeparators(carpeta_))));
        ActualizaTitulo();
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath());
    if (!ancla.isEmpty()) url.setFragment(ancla);
    Texto->setSource(url);
    ActualizaTitulo();
}

void VentanaAyuda::ActualizaTitulo() {
    const QString titulo = Texto->documentTitle();
    setWindowTitle(titulo.isEmpty() ? QString::fromLatin1(kDocumentoAyuda)
                                    : QString::fromLatin1(kDocumentoAyuda) + QStringLiteral(" - ") + titulo);
}

void VentanaAyuda::CargaIndice() {
    claves_.clear();
    lstclaves->clear();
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
        auto* elemento = new QListWidgetItem(palabra, lstclaves);
        elemento->setToolTip(palabra);
    }
}

void VentanaAyuda::BuscaClave(const QString& clave) {
    const QString buscada = Normaliza(clave);
    for (int i = 0; i < claves_.size(); ++i) {
        if (Normaliza(claves_[i].palabra).startsWith(buscada)) {
            lstclaves->setCurrentRow(i);
            lstclaves->scrollToItem(lstclaves->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
    lstclaves->setCurrentRow(-1);
}

void VentanaAyuda::AbreClaveElegida() {
    const int fila = lstclaves->currentRow();
    if (fila < 0 || fila >= claves_.size()) return;
    AbrePagina(claves_[fila].destino);
}

VisorAyudaVentana::VisorAyudaVentana(QString carpeta) : carpeta_(std::move(carpeta)) {}

VisorAyudaVentana::~VisorAyudaVentana() { delete ventana_.data(); }

void VisorAyudaVentana::Solicita(const SolicitudAyuda& solicitud) {
    if (!ventana_) ventana_ = new VentanaAyuda(carpeta_);
    ventana_->Muestra(solicitud);
}
