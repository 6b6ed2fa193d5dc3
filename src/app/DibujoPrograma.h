#pragma once
#include <QWidget>

// The program's picture, stretched to the widget's whole area.
class DibujoPrograma : public QWidget {
    Q_OBJECT
public:
    explicit DibujoPrograma(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};
