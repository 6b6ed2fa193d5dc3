#pragma once
// The window "Calificación de la instalación": runs the qualification with a
// progress bar and shows the same report as `estabilidad --calificacion`,
// which it prints and exports to PDF.
#include "base/VentanaHija.h"
#include "qualification/InformeCalificacion.h"

#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class Principal;
struct Servicios;

inline constexpr const char* kTituloVentanaCalificacion = "Calificación de la instalación";

class VentanaCalificacion : public VentanaHija {
    Q_OBJECT
public:
    explicit VentanaCalificacion(Servicios& servicios, QWidget* padre = nullptr);

    // Runs the qualification, the progress bar following it, and shows the report.
    void Ejecuta();
    const std::optional<Calificacion>& Resultado() const { return calificacion_; }

    QProgressBar* barraAvance;
    QLabel* etiquetaDictamen;
    QPlainTextEdit* textoInforme;
    QPushButton* botonImprimir;
    QPushButton* botonPdf;

public slots:
    // Each returns true when the report was printed or written.
    bool Imprime();
    bool ExportaPdf();

private:
    Servicios& servicios_;
    std::optional<Calificacion> calificacion_;
};

// Ayuda > Calificación de la instalación...: opens the window and runs it.
VentanaCalificacion* AbreCalificacion(Principal& principal);
