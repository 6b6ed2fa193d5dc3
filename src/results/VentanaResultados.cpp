#include "results/VentanaResultados.h"

#include "base/TemasAyuda.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

QFont FuenteSistema() {
    QFont fuente(QStringLiteral("System"));
    fuente.setPixelSize(13);
    return fuente;
}

// A text grid with the toolkit's usual look: rows 24 pixels high, grid lines,
// cells selectable but not editable. Fixed title cells are drawn like buttons
// and cannot be selected.
QTableWidget* Rejilla(QWidget* padre, int columnas, const std::vector<int>& anchos) {
    auto* rejilla = new QTableWidget(padre);
    rejilla->setColumnCount(columnas);
    rejilla->horizontalHeader()->hide();
    rejilla->verticalHeader()->hide();
    rejilla->verticalHeader()->setMinimumSectionSize(1);
    rejilla->verticalHeader()->setDefaultSectionSize(24);
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla->setWordWrap(false);
    rejilla->setShowGrid(true);
    for (int c = 0; c < columnas; ++c)
        rejilla->setColumnWidth(c, anchos[static_cast<std::size_t>(c)]);
    return rejilla;
}

void Llena(QTableWidget* rejilla, const std::vector<std::vector<std::string>>& celdas, bool renglonFijo) {
    rejilla->setRowCount(static_cast<int>(celdas.size()));
    const QBrush fondoFijo = rejilla->palette().button();
    for (int r = 0; r < static_cast<int>(celdas.size()); ++r) {
        const auto& renglon = celdas[static_cast<std::size_t>(r)];
        for (int c = 0; c < rejilla->columnCount(); ++c) {
            const std::string& texto =
                c < static_cast<int>(renglon.size()) ? renglon[static_cast<std::size_t>(c)] : std::string();
            auto* celda = new QTableWidgetItem(QString::fromStdString(texto));
            if (c == 0 || (renglonFijo && r == 0)) {
                celda->setFlags(Qt::ItemIsEnabled);
                celda->setBackground(fondoFijo);
            } else {
                celda->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            rejilla->setItem(r, c, celda);
        }
    }
}

// The tables' usual heights and width, the summary's height, and the
// window's size with them.
constexpr int kAnchoRejillas = 945;
constexpr int kAltoMedias = 217;
constexpr int kAltoIntervalos = 209;
constexpr int kAltoResumen = 113;
constexpr int kAltoCliente = kAltoMedias - 1 + kAltoIntervalos - 1 + kAltoResumen;
constexpr int kAnchoVentana = 990;
constexpr int kAltoVentana = 575;

// The usual height, or all the rows and the grid's frame where they need more.
int AltoRejilla(const QTableWidget* rejilla, int usual) {
    const int filas = rejilla->rowCount() * rejilla->verticalHeader()->defaultSectionSize();
    return std::max(usual, filas + 2 * rejilla->frameWidth());
}

}  // namespace

VentanaResultados::VentanaResultados(const TextosResultados& textos, QWidget* parent) : VentanaHija(parent) {
    setWindowTitle(QString::fromUtf8(kTituloResultados));
    setProperty("ayuda", kAyudaVentanaResultados);
    setFont(FuenteSistema());

    // Each table as tall as its rows where they need more than its usual
    // height; the summary below them.
    auto* cliente = new QWidget;
    tablaMedias = Rejilla(cliente, 6, {200, 150, 100, 100, 100, 200});
    tablaMedias->setObjectName(QStringLiteral("stgdunet"));
    Llena(tablaMedias, textos.Dunet, true);
    const int altoMedias = AltoRejilla(tablaMedias, kAltoMedias);
    tablaMedias->setGeometry(0, 0, kAnchoRejillas, altoMedias);

    tablaIntervalos = Rejilla(cliente, 3, {200, 200, 200});
    tablaIntervalos->setObjectName(QStringLiteral("stginterv"));
    Llena(tablaIntervalos, textos.Interv, false);
    const int yIntervalos = altoMedias - 1;
    const int altoIntervalos = AltoRejilla(tablaIntervalos, kAltoIntervalos);
    tablaIntervalos->setGeometry(0, yIntervalos, kAnchoRejillas, altoIntervalos);

    const int yResumen = yIntervalos + altoIntervalos - 1;
    resumen = new QPlainTextEdit(cliente);
    resumen->setObjectName(QStringLiteral("Memo1"));
    resumen->setGeometry(0, yResumen, 697, kAltoResumen);
    cliente->resize(kAnchoRejillas, yResumen + kAltoResumen);
    resumen->setReadOnly(true);
    QStringList lineas;
    for (const auto& linea : textos.Memo)
        lineas << QString::fromStdString(linea);
    resumen->setPlainText(lineas.join(QLatin1Char('\n')));
    resumen->setEnabled(false);
    // Disabled for input, but read in the normal text colour, not greyed.
    QPalette paleta = resumen->palette();
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::Base})
        paleta.setBrush(QPalette::Disabled, papel, paleta.brush(QPalette::Active, papel));
    resumen->setPalette(paleta);

    // It scrolls when the document area is smaller than it (a large
    // scaling); centred in the area the first time it shows.
    PonContenido(cliente, false);
    centrada_ = true;
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    resize(kAnchoVentana, kAltoVentana + cliente->height() - kAltoCliente);
}
