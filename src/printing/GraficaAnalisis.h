#pragma once
// The interval chart of the extended analysis and the printed page that holds
// it with the table, drawn on the abstract canvas: the same routine draws on
// the screen, on the printer and into PDF and PNG files.
#include <optional>
#include <string>
#include <vector>

class Lienzo;
struct AnalisisAmpliado;

// One condition on the chart, in percent of the initial mean: the difference
// (punto) and its exact interval (bajo ≤ alto).
struct IntervaloGrafica {
    std::string titulo;
    double bajo = 0, punto = 0, alto = 0;
};

std::vector<IntervaloGrafica> IntervalosGrafica(const AnalisisAmpliado& a);

struct Rectangulo {
    int x = 0, y = 0, ancho = 0, alto = 0;
};

// The horizontal range of the chart: every interval, 0 and ±margen, with a
// tenth of the width to spare on each side.
struct Escala {
    double minimo = -1, maximo = 1;
};
Escala EscalaGrafica(const std::vector<IntervaloGrafica>& intervalos, std::optional<double> margen);

// Draws the chart into `area` with the canvas's current font: the condition
// titles at the left, per condition a horizontal interval with its point, a
// solid vertical line at 0, dashed ones at ±margen (when given), and the axis
// with its labels in percent at the bottom. The job must be open.
void DibujaGrafica(Lienzo& lienzo, const std::vector<IntervaloGrafica>& intervalos,
                   std::optional<double> margen, const Rectangulo& area, char separador);

// One page: title, the study's name, the critical values, the table, the
// chart and the assumption checks. Begins and ends the job; a failure in
// between drops the job and is passed on.
void ImprimeHojaAnalisis(Lienzo& lienzo, const std::string& estudio, const AnalisisAmpliado& a,
                         std::optional<double> margen, char separador, int altoPagina);
