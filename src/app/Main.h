#pragma once
// The main window: a multiple-document frame with the menus, the speed bar,
// the three-panel status line and the command states.
#include "base/EstadoComandos.h"
#include "base/Principal.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class TEstudio;
class TFinforma;
class QMdiSubWindow;
class TVentanaHija;
struct Servicios;

class TMainForm : public QMainWindow, public Principal {
    Q_OBJECT
public:
    explicit TMainForm(Servicios& servicios, QWidget* padre = nullptr);
    ~TMainForm() override;

    Servicios& servicios() override { return servicios_; }

    // The current study window, or nullptr when none is open.
    TFinforma* Finforma() const override { return finforma_; }
    const TEstudio* EstudioAbierto() const override;
    QMdiArea* AreaHijas() const { return area_; }

    // The command states: applies one event of the table and reflects the
    // result in every menu item, speed button and the grid's popup item.
    void AplicaEvento(EventoComandos evento) override;
    const EstadoComandos& EstadoActual() const { return estado_; }

    // The modified indicator (status panel `estado`).
    QString TextoEstado() const override;
    void PonEstado(const QString& texto) override;

    char SeparadorDecimal() const override;
    double MargenAceptacion() const override;
    QWidget* Ventana() override { return this; }

    // A menu item's action (a menu's or submenu's own action by its name).
    QAction* Accion(const QString& nombre) const;

    // Opens a child window (study, results, report, analysis) in the document
    // area, destroyed when it closes; its Cerrando, sent while it is still
    // counted, goes to HijaCerrando.
    void AgregaHija(TVentanaHija* hija) override;

    // Makes a study window for `estudio`, shows it and makes it the current
    // study window. No command state changes: Nuevo and Abrir... apply their
    // own column afterwards.
    TFinforma* CreaVentanaEstudio(TEstudio estudio) override;

    // Runs the completeness check of the current study; false when there is
    // none or it was refused (the check has shown its message).
    bool ValidaCaptura() override;

signals:
    // Each time the main window becomes the active window.
    void Activada();

public slots:
    // A child window is closing (still counted): the columns Study closes
    // and Last child closes of the command table.
    void HijaCerrando(QMdiSubWindow* hija);

    void ShowHint(const QString& pista);
    void FormActivate();
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void PrintLasserClick();
    void mnuoprtClick();
    void FileExit();
    void mnucloseClick();
    void mnudunetClick();
    void mnuinformeClick();
    void mnuanalisisClick();
    void mnucalificacionClick();
    void WindowTile();
    void WindowCascade();
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void HelpAbout();

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void CreaMenus();
    void CreaBarraRapida();
    void CreaLineaEstado();
    void ReflejaEstado();

    Servicios& servicios_;
    QMdiArea* area_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* paneld_ = nullptr;
    QLabel* estadoPanel_ = nullptr;
    QHash<QString, QAction*> acciones_;
    QHash<QString, QMenu*> menus_;
    EstadoComandos estado_{};
    TFinforma* finforma_ = nullptr;
};

// The one main window of the run (nullptr before start-up and after it ends).
extern TMainForm* MainForm;
