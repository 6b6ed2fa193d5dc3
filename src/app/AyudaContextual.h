#pragma once
// Context help: windows and menu items carry a help number, and F1 asks the
// help viewer for the topic of the number where the user is (TeclaAyuda).
#include <QObject>

class QWidget;

// Gives a window, a control or a menu item (QAction) its help number (the
// property "ayuda").
void PonNumeroAyuda(QObject* objeto, int numero);
// The object's own help number (property "ayuda", or "contextoAyuda"), 0 when
// it has none.
int NumeroAyuda(const QObject* objeto);

// The help number that F1 answers in `widget`: the first number found on the
// widget and its parents; failing that, the number of the active child window
// of a multiple-document area in the widget's window; 0 when there is none.
int NumeroAyudaContexto(const QWidget* widget);
