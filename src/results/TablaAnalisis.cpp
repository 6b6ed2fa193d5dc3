#include "results/TablaAnalisis.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

TablaAnalisis::TablaAnalisis(QWidget* padre) : QTableWidget(padre) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int TablaAnalisis::AltoParaFilas(int filas, bool conBarra) const {
    int alto = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    for (int f = 0; f < std::min(filas, rowCount()); ++f)
        alto += rowHeight(f);
    // The horizontal scroll bar that a window too narrow for the columns shows.
    return alto + (conBarra ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
}

int TablaAnalisis::AnchoColumnas() const {
    int ancho = 2 * frameWidth();
    for (int c = 0; c < columnCount(); ++c)
        ancho += columnWidth(c);
    return ancho;
}

// A few pixels to spare, so that rounding never brings in a scroll bar.
QSize TablaAnalisis::sizeHint() const {
    constexpr int kHolgura = 4;
    return {AnchoColumnas() + kHolgura, AltoParaFilas(rowCount(), false) + kHolgura};
}

QSize TablaAnalisis::minimumSizeHint() const {
    return {std::min(AnchoColumnas(), 240), AltoParaFilas(kFilasMinimas, true)};
}
