#pragma once
// The table of the extended analysis: as tall as its rows when there is room,
// and never so short that fewer than three of them show.
#include <QTableWidget>

class TablaAnalisis : public QTableWidget {
    Q_OBJECT
public:
    explicit TablaAnalisis(QWidget* padre = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Rows that stay visible however small the window is made.
    static constexpr int kFilasMinimas = 3;

private:
    int AltoParaFilas(int filas, bool conBarra) const;
    int AnchoColumnas() const;
};
