#pragma once
// The window "Análisis ampliado": the table per condition with exact limits,
// adjusted p-values and equivalence, the critical values, the acceptance
// margin, the assumption checks and the interval chart, which prints and
// exports to PDF and PNG.
#include "analysis/AnalisisAmpliado.h"
#include "base/VentanaHija.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class Principal;
struct Servicios;

// The save dialog of an exported page.
class DialogoExportar {
public:
    virtual ~DialogoExportar() = default;
    // The file to write, or nothing when the user cancels. `filtro` is the
    // toolkit's filter text ("PDF (*.pdf)"), `extension` the default one.
    virtual std::optional<QString> Guardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                           const QString& extension) = 0;
};

class DialogoExportarQt : public DialogoExportar {
public:
    std::optional<QString> Guardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                   const QString& extension) override;
};

// Size of the PNG page: A4 at 150 dots per inch.
inline constexpr int kAnchoPng = 1240;
inline constexpr int kAltoPng = 1754;
inline constexpr int kPppPng = 150;

class VentanaAnalisis;

// The chart on the screen: drawn by the same routine as the printed page.
class GraficaAnalisis : public QWidget {
    Q_OBJECT
public:
    explicit GraficaAnalisis(const VentanaAnalisis& ventana, QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    const VentanaAnalisis& ventana_;
};

class VentanaAnalisis : public VentanaHija {
    Q_OBJECT
public:
    VentanaAnalisis(AnalisisAmpliado analisis, std::string estudio, double margen, char separador,
                    Servicios& servicios, QWidget* padre = nullptr);

    const AnalisisAmpliado& Analisis() const { return analisis_; }
    char Separador() const { return separador_; }
    // The margin typed, when it is a valid one.
    std::optional<double> Margen() const;

    QLabel* Lvalores;
    QLabel* Lmargen;
    QLineEdit* emargen;
    QLabel* Lmargenestado;
    QTableWidget* stganalisis;
    QPlainTextEdit* mmsupuestos;
    GraficaAnalisis* grafica;
    QPushButton* botonimprimir;
    QPushButton* botonpdf;
    QPushButton* botonpng;

public slots:
    // The margin changed: the equivalence column and the chart follow it.
    void emargenChange();
    // Each returns true when the page was written.
    bool botonimprimirClick();
    bool botonpdfClick();
    bool botonpngClick();

private:
    bool Escribe(const std::function<void()>& accion);

    AnalisisAmpliado analisis_;
    std::string estudio_;
    char separador_;
    Servicios& servicios_;
};

// Análisis ampliado...: checks the study, computes, and opens a new window;
// nothing is made when the check or the computation fails.
VentanaAnalisis* AbreAnalisisAmpliado(Principal& principal);
