#pragma once
// What the splash and about windows share: the product's texts, the picture
// and the fonts of their fixed layouts.
#include "base/Version.h"

#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QStringList>
#include <QWidget>

class QPainter;

inline constexpr const char* kDepartamento = "Control de Calidad";

// The program's picture (a flask, test tubes and a chart of intervals), drawn
// on a 373 x 285 design stretched to `area` in both directions.
void DibujaPresentacion(QPainter& p, const QRectF& area);

// The program's picture as an icon (window and task-bar icon).
QIcon IconoPrograma();

// The green tick of the about window's OK button (16 x 16 design).
QIcon IconoOk();

// A font by its first available family, with its height in pixels.
QFont Fuente(const QStringList& familias, int pixeles, bool negrita = false, bool cursiva = false);
QFont FuenteSistema(int pixeles, bool negrita = false);    // "System"
QFont FuenteSansSerif(int pixeles, bool negrita = false);  // "MS Sans Serif"
QFont FuenteTimes(int pixeles, bool negrita = false, bool cursiva = false);
QFont FuenteArial(int pixeles, bool negrita = false);
