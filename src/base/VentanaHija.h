#pragma once
// A child window of the main window's document area: destroyed when it
// closes, and it reports its closing while it is still counted among the
// child windows.
#include <QMdiSubWindow>

class VentanaHija : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit VentanaHija(QWidget* padre = nullptr);

signals:
    // The window is closing (still counted among the main window's children).
    void Cerrando(QMdiSubWindow* ventana);

protected:
    // Runs first when the window closes; the study window asks its question here.
    virtual void ConsultaCierre() {}
    void closeEvent(QCloseEvent* evento) override;

private:
    bool cerrada_ = false;
};
