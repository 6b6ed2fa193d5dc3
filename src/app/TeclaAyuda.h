#pragma once
#include <QObject>

class QWidget;
class VisorAyuda;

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
