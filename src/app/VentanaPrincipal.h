#pragma once
// The main window: a multiple-document frame with the menus, the speed bar,
// the three-panel status line and the command states.
#include "base/EstadoComandos.h"
#include "capture/Principal.h"
#include "printing/ImpresionPrincipal.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class Estudio;
class VentanaEstudio;
class QMdiSubWindow;
class VentanaHija;
struct Servicios;

class VentanaPrincipal : public QMainWindow, public Principal {
    Q_OBJECT
public:
    explicit VentanaPrincipal(Servicios& servicios, QWidget* padre = nullptr);
    ~VentanaPrincipal() override;

    Servicios& servicios() override { return servicios_; }

    // The current study window, or nullptr when none is open.
    VentanaEstudio* VentanaEstudioActual() const override { return ventanaEstudio_; }
    const Estudio* EstudioAbierto() const override;
    QMdiArea* AreaHijas() const { return area_; }

    // The command states: applies one event of the table and reflects the
    // result in every menu item, speed button and the grid's popup item.
    void AplicaEvento(EventoComandos evento) override;
    const EstadoComandos& EstadoActual() const { return estado_; }

    // The modified indicator (status panel `estado`).
    QString TextoEstado() const override;
    void PonEstado(const QString& texto) override;

    // The signatures of the open study (status panel `firmas`, shown only
    // when it has a text).
    QString TextoFirmas() const override;
    void PonFirmas(const QString& texto) override;

    char SeparadorDecimal() const override;
    double MargenAceptacion() const override;
    std::string EncabezadoImpresion() const override;
    QWidget* Ventana() override { return this; }

    // A menu item's action (a menu's or submenu's own action by its name).
    QAction* Accion(const QString& nombre) const;

    // Opens a child window (study, results, report, analysis) in the document
    // area, destroyed when it closes; its Cerrando, sent while it is still
    // counted, goes to HijaCerrando.
    void AgregaHija(VentanaHija* hija) override;

    // Makes a study window for `estudio`, shows it and makes it the current
    // study window. No command state changes: Nuevo and Abrir... apply their
    // own column afterwards.
    VentanaEstudio* CreaVentanaEstudio(Estudio estudio) override;

    // Makes the print dialogs (settings, laser, DeskJet), owned by this
    // window; until then the print commands do nothing.
    void CreaDialogosImpresion();
    const ImpresionPrincipal& DialogosImpresion() const { return impresion_; }

    // Runs the completeness check of the current study; false when there is
    // none or it was refused (the check has shown its message).
    bool ValidaCaptura() override;

signals:
    // Each time the main window becomes the active window.
    void Activada();
    // The modified indicator was set: the study changed, was saved or closed.
    void EstadoPuesto();

public slots:
    // A child window is closing (still counted): the columns Study closes
    // and Last child closes of the command table.
    void HijaCerrando(QMdiSubWindow* hija);

    void MuestraPista(const QString& pista);
    void AlActivarse();

public:
    // Runs a command as its item does (what its row of the command table
    // runs); nothing for a menu, a submenu or the grid's popup item.
    void Ejecuta(Comando comando);

    // The commands that work on the window itself (their rows in
    // app/TablaComandos.cpp run them).
    void ArchivoNuevo();
    void ImprimeDeskJet();
    void ImprimeLaser();
    void OpcionesDeImpresion();
    // Salir: the study window's close question first, then every window and
    // the program; false when the question kept the study open.
    bool Sal();
    void CierraEstudio();
    void Mosaico();
    void Cascada();
    void AcercaDe();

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
    QLabel* lineaPista_ = nullptr;
    QLabel* panelAyuda_ = nullptr;
    QLabel* estadoPanel_ = nullptr;
    QLabel* firmasPanel_ = nullptr;
    QHash<QString, QAction*> acciones_;
    QHash<QString, QMenu*> menus_;
    EstadoComandos estado_{};
    VentanaEstudio* ventanaEstudio_ = nullptr;
    ImpresionPrincipal impresion_;
};
