#pragma once
// Context help: windows and menu items carry a help number, and F1 asks the
// help viewer for the topic of the number where the user is.
#include <QObject>

class QWidget;
class VisorAyuda;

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

// Watches every key press of the application (install it with
// qApp->installEventFilter). F1 without modifiers:
// - on an open menu: the topic of the highlighted item, else of the menu, and
//   the menus close;
// - elsewhere: the topic of NumeroAyudaContexto, or the contents when no
//   number applies.
// The key goes no further, so windows that react to every key do not see it.
class TeclaAyuda : public QObject {
    Q_OBJECT
public:
    TeclaAyuda(VisorAyuda* visor, QObject* parent = nullptr);
    ~TeclaAyuda() override;

    // Makes one owned by `dueno` and installs it on the application.
    static TeclaAyuda* Instala(VisorAyuda* visor, QObject* dueno);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Responde(QWidget* donde);

    VisorAyuda* visor_;
};
