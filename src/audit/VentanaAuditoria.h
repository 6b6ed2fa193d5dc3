#pragma once
// The window "Registro de auditoría": the events of the open study's trail
// (local time, user, computer, action, details, reason) with the verification
// on top, a filter by action, and Imprimir, Exportar PDF and Exportar CSV.
#include "audit/EventoAuditoria.h"
#include "audit/HojaFirmas.h"
#include "base/VentanaHija.h"

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class Principal;
struct Servicios;

inline constexpr const char* kTituloVentanaAuditoria = "Registro de auditoría";
inline constexpr const char* kTodasLasAcciones = "(todas las acciones)";
inline constexpr const char* kEstudioSinGuardar = "El estudio aún no se ha guardado: no tiene registro de auditoría.";

class TFauditoria : public VentanaHija {
    Q_OBJECT
public:
    // `estudio` is the study's path, `verificacion` the verdict line.
    TFauditoria(std::string estudio, std::string verificacion, bool coincide, std::vector<EventoAuditoria> eventos,
                Servicios& servicios, QWidget* padre = nullptr);

    // The signatures of the study (section "Firmas" on top) and what the
    // sheet of signatures says of the study.
    void PonFirmas(std::vector<FirmaEstudio> firmas, DatosHojaFirmas datos);

    // The events that the filter lets through.
    std::vector<EventoAuditoria> EventosVisibles() const;

    QLabel* Lverificacion;
    QLabel* Laccion;
    QComboBox* cbaccion;
    QTableWidget* stgauditoria;
    QPushButton* botonimprimir;
    QPushButton* botonpdf;
    QPushButton* botoncsv;
    QLabel* Lfirmas;
    QTableWidget* stgfirmas = nullptr;  // only once the study has signatures
    QPushButton* botonimprimirfirmas;
    QPushButton* botonpdffirmas;

public slots:
    void cbaccionChange();
    // Each returns true when the page or file was written.
    bool botonimprimirClick();
    bool botonpdfClick();
    bool botoncsvClick();
    bool botonimprimirfirmasClick();
    bool botonpdffirmasClick();

private:
    bool Imprime(QPrinter& impresora);
    // The sheet itself; false when an error box was shown.
    bool ImprimeHoja(QPrinter& impresora);
    bool ImprimeFirmas(QPrinter& impresora);
    bool DibujaFirmas(QPrinter& impresora);

    std::string estudio_;
    std::string verificacion_;
    std::vector<EventoAuditoria> eventos_;
    QVBoxLayout* columna_ = nullptr;
    std::vector<FirmaEstudio> firmas_;
    DatosHojaFirmas datosFirmas_;
    Servicios& servicios_;
};

// Registro de auditoría...: reads and checks the trail of the open study and
// opens a new window with it; nothing without a study.
TFauditoria* RegistroDeAuditoria(Principal& principal);
