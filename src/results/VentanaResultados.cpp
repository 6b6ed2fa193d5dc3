#include "results/VentanaResultados.h"

#include "base/TemasAyuda.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableWidget>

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

}  // namespace

VentanaResultados::VentanaResultados(const TextosResultados& textos, QWidget* parent) : VentanaHija(parent) {
    setWindowTitle(QString::fromUtf8(kTituloResultados));
    setProperty("ayuda", kAyudaVentanaResultados);
    setFont(FuenteSistema());

    auto* cliente = new QWidget;
    tablaMedias = Rejilla(cliente, 6, {200, 150, 100, 100, 100, 200});
    tablaMedias->setObjectName(QStringLiteral("stgdunet"));
    tablaMedias->setGeometry(0, 0, 945, 217);
    Llena(tablaMedias, textos.Dunet, true);

    tablaIntervalos = Rejilla(cliente, 3, {200, 200, 200});
    tablaIntervalos->setObjectName(QStringLiteral("stginterv"));
    tablaIntervalos->setGeometry(0, 216, 945, 209);
    Llena(tablaIntervalos, textos.Interv, false);

    resumen = new QPlainTextEdit(cliente);
    resumen->setObjectName(QStringLiteral("Memo1"));
    resumen->setGeometry(0, 424, 697, 113);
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

    setWidget(cliente);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    resize(990, 575);
}

void VentanaResultados::showEvent(QShowEvent* evento) {
    VentanaHija::showEvent(evento);
    // Centred in the main window's client area the first time it shows.
    if (!colocada_ && parentWidget()) {
        colocada_ = true;
        const QRect area = parentWidget()->rect();
        move(std::max(0, area.center().x() - width() / 2), std::max(0, area.center().y() - height() / 2));
    }
}
