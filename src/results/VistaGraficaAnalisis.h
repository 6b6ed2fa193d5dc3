#pragma once
#include <QWidget>

class VentanaAnalisis;

// The chart on the screen: drawn by the same routine as the printed page.
class VistaGraficaAnalisis : public QWidget {
    Q_OBJECT
public:
    explicit VistaGraficaAnalisis(const VentanaAnalisis& ventana, QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    const VentanaAnalisis& ventana_;
};
