#pragma once
// What the subsystems' commands and windows need of the main window. The main
// window implements it; the commands of the study file, the results, the
// extended analysis and the print dialogs take it instead of the window
// itself, so that nothing below the start-up knows the main window.
#include "base/EstadoComandos.h"

#include <string>

class QString;
class QWidget;
class Estudio;
class VentanaEstudio;
class VentanaHija;
struct Servicios;

class Principal {
public:
    virtual ~Principal() = default;

    // The boxes, dialogs, printer and help the program was started with.
    virtual Servicios& servicios() = 0;

    // The current study window, or nullptr when none is open.
    virtual VentanaEstudio* VentanaEstudioActual() const = 0;

    // The study of the current study window, or nullptr when none is open.
    virtual const Estudio* EstudioAbierto() const = 0;

    // Makes a study window for `estudio`, shows it and makes it the current
    // study window (no command state changes).
    virtual VentanaEstudio* CreaVentanaEstudio(Estudio estudio) = 0;

    // Opens a child window in the document area; it is destroyed when it
    // closes and its closing reaches the command states.
    virtual void AgregaHija(VentanaHija* hija) = 0;

    // Runs the completeness check of the current study; false when there is
    // none or it was refused (the check has shown its message).
    virtual bool ValidaCaptura() = 0;

    // Applies one event of the command-state table.
    virtual void AplicaEvento(EventoComandos evento) = 0;

    // The modified indicator of the status line.
    virtual QString TextoEstado() const = 0;
    virtual void PonEstado(const QString& texto) = 0;

    // The signatures of the open study in the status line ("Firmado: ..."),
    // empty for none.
    virtual QString TextoFirmas() const = 0;
    virtual void PonFirmas(const QString& texto) = 0;

    // The user's decimal separator (SeparadorDecimalUsuario unless a test says otherwise).
    virtual char SeparadorDecimal() const = 0;

    // The acceptance margin of the extended analysis from the settings (% of the initial mean).
    virtual double MargenAceptacion() const = 0;

    // The first line of the printed header from the settings (UTF-8).
    virtual std::string EncabezadoImpresion() const = 0;

    // The main window as a widget: the owner of dialogs made for it.
    virtual QWidget* Ventana() = 0;
};

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG);
// "." in the C locale and wherever the locale's separator is not one byte.
char SeparadorDecimalUsuario();
