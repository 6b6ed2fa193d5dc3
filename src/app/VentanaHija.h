#pragma once
// A child window of the main window's document area: destroyed when it
// closes, and it reports its closing (and whether it was the last child
// window open) before it goes.
#include <QMdiSubWindow>

class TVentanaHija : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TVentanaHija(QWidget* padre = nullptr);

signals:
    // Sent once, when the close has been accepted; `ultima` when no other
    // child window stays open.
    void Cerrando(TVentanaHija* ventana, bool ultima);

protected:
    // Runs before the window closes; the study window asks its question here.
    virtual void ConsultaCierre() {}
    void closeEvent(QCloseEvent* evento) override;

private:
    bool cerrada_ = false;
};
