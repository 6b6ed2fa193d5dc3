#include "results/TablaAnalisis.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

TablaAnalisis::TablaAnalisis(QWidget* padre) : QTableWidget(padre) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int TablaAnalisis::AltoParaFilas(int filas) const {
    int alto = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int f = 0; f < std::min(filas, rowCount()); ++f)
        alto += rowHeight(f);
    // Room for the horizontal scroll bar, which a narrow window shows.
    return alto + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int TablaAnalisis::AnchoColumnas() const {
    int ancho = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        ancho += columnWidth(c);
    return ancho;
}

QSize TablaAnalisis::sizeHint() const { return {AnchoColumnas(), AltoParaFilas(rowCount())}; }

QSize TablaAnalisis::minimumSizeHint() const {
    return {std::min(AnchoColumnas(), 240), AltoParaFilas(kFilasMinimas)};
}
