#pragma once
// The window "Análisis ampliado": the table per condition with exact limits,
// adjusted p-values and equivalence, the critical values, the acceptance
// margin, the assumption checks and the interval chart, which prints and
// exports to PDF and PNG. Beside Dunnett's table, in tabs after it, the
// comparison for unequal variances and Steel's rank test; the notes beside the
// chart begin with the line that says which of the three fits the data.
#include "analysis/AnalisisAmpliado.h"
#include "base/VentanaHija.h"
#include "capture/DatosMostrados.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class Principal;
struct Servicios;

// The window's sizes: the chart's least height, the width it is made with at
// least, and the height it gets for the chart beyond the least one.
inline constexpr int kAltoMinimoGrafica = 100;
inline constexpr int kAnchoPreferido = 760;
inline constexpr int kAltoExtraGrafica = 160;

// Size of the PNG page: A4 at 150 dots per inch.
inline constexpr int kAnchoPng = 1240;
inline constexpr int kAltoPng = 1754;
inline constexpr int kPppPng = 150;

class VistaGraficaAnalisis;

class VentanaAnalisis : public VentanaHija {
    Q_OBJECT
public:
    VentanaAnalisis(AnalisisAmpliado analisis, std::string estudio, double margen, char separador,
               Servicios& servicios, QWidget* padre = nullptr);

    const AnalisisAmpliado& Analisis() const { return analisis_; }
    char Separador() const { return separador_; }
    // The margin typed, when it is a valid one.
    std::optional<double> Margen() const;
    // The data the analysis was made from: the page names them unsaved when
    // they differ from the file, and the trail keeps their SHA-256.
    void PonDatos(DatosMostrados datos) { datos_ = std::move(datos); }
    const DatosMostrados& Datos() const { return datos_; }

    QLabel* etiquetaValores;
    QLabel* etiquetaMargen;
    QLineEdit* campoMargen;
    QLabel* estadoMargen;
    QTabWidget* pestanasComparaciones;  // Dunnett first, then the alternatives
    QTableWidget* tablaAnalisis;
    QLabel* metodoVarianzas;
    QTableWidget* tablaVarianzas;
    QLabel* metodoSteel;
    QTableWidget* tablaSteel;
    QPlainTextEdit* textoSupuestos;
    VistaGraficaAnalisis* grafica;
    QPushButton* botonImprimir;
    QPushButton* botonPdf;
    QPushButton* botonPng;

public slots:
    // The margin changed: the equivalence column and the chart follow it.
    void MargenCambia();
    // Each returns true when the page was written.
    bool Imprime();
    bool ExportaPdf();
    bool ExportaPng();

protected:
    // The first time it shows, the window is fitted into the free area of the
    // main window.
    void showEvent(QShowEvent* evento) override;

private:
    bool RegistraExportacion(const char* formato, const QString& archivo);

    bool ajustada_ = false;

    AnalisisAmpliado analisis_;
    std::string estudio_;
    DatosMostrados datos_;
    char separador_;
    Servicios& servicios_;
};

// Análisis ampliado...: checks the study, computes, and opens a new window;
// nothing is made when the check or the computation fails.
VentanaAnalisis* AbreAnalisisAmpliado(Principal& principal);
