#pragma once
// The results window: means and confidence limits, deviations and
// coefficients of variation, and the summary lines of one computation.
#include "base/VentanaHija.h"
#include "results/TextosResultados.h"

class QPlainTextEdit;
class QTableWidget;

inline constexpr const char* kTituloResultados = "Lista de medias aritméticas e Intervalo de Confianza";

class VentanaResultados : public VentanaHija {
    Q_OBJECT
public:
    // A window holding the given texts; it keeps no link to the study or the
    // computation. Destroyed when it closes.
    explicit VentanaResultados(const TextosResultados& textos, QWidget* parent = nullptr);

    QTableWidget* tablaMedias;
    QTableWidget* tablaIntervalos;
    QPlainTextEdit* resumen;
};
