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
    // Runs first when the window is asked to close; the study window asks
    // its question here. False keeps the window open, as it was.
    virtual bool ConsultaCierre() { return true; }
    void closeEvent(QCloseEvent* evento) override;

    // The window's contents, in a frameless area that scrolls them when the
    // window is smaller than they are (a large screen scaling): `ajustable`
    // contents follow the window's size, the others keep their own.
    void PonContenido(QWidget* contenido, bool ajustable);
    // The first time the window shows: its wanted size (the size it was
    // made with) fitted into the document area, centred in it or where the
    // area placed it; never smaller than its contents' least size where
    // the area has room for it.
    void showEvent(QShowEvent* evento) override;
    bool centrada_ = false;

private:
    bool cerrada_ = false;
    bool colocada_ = false;
};
