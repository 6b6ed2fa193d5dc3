#pragma once
// The window "Registro de auditoría": the events of the open study's trail
// (local time, user, computer, action, details, reason) with the verification
// on top, a filter by action, and Imprimir, Exportar PDF and Exportar CSV.
#include "audit/EventoAuditoria.h"
#include "audit/HojaFirmas.h"
#include "base/VentanaHija.h"
#include "capture/DatosMostrados.h"

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTableView;
class QThread;
class QTableWidget;
class QVBoxLayout;
class ModeloAuditoria;
class Estudio;
class Principal;
struct Servicios;

inline constexpr const char* kTituloVentanaAuditoria = "Registro de auditoría";
inline constexpr const char* kTodasLasAcciones = "(todas las acciones)";
inline constexpr const char* kLeyendoRegistro = "Leyendo el registro de auditoría...";
inline constexpr const char* kEstudioSinGuardar = "El estudio aún no se ha guardado: no tiene registro de auditoría.";

class VentanaAuditoria : public VentanaHija {
    Q_OBJECT
public:
    // `estudio` is the study's path, `verificacion` the verdict line; the CSV
    // file takes the list separator of a user whose decimal separator is
    // `separadorDecimal`.
    VentanaAuditoria(std::string estudio, std::string verificacion, bool coincide, std::vector<EventoAuditoria> eventos,
                Servicios& servicios, char separadorDecimal = '.', QWidget* padre = nullptr);

    ~VentanaAuditoria() override;

    // The trail's verdict line (green when it matches) and its events.
    void PonEventos(std::string verificacion, bool coincide, std::vector<EventoAuditoria> eventos);

    // Starts `lectura`, which reads the trail beside the window and gives it
    // its events when done; meanwhile the window says so and prints nothing.
    void LeeAlLado(QThread* lectura);
    bool Leyendo() const { return lectura_ != nullptr; }

    // The signatures of the study (section "Firmas" on top) and what the
    // sheet of signatures says of the study.
    void PonFirmas(std::vector<FirmaEstudio> firmas, DatosHojaFirmas datos);

    // The study's data in the window it was opened from: the sheets name them
    // unsaved when they differ from the file, and the trail keeps their SHA-256.
    void PonDatos(DatosMostrados datos) { datos_ = std::move(datos); }

    // The events that the filter lets through.
    std::vector<EventoAuditoria> EventosVisibles() const;

    QLabel* etiquetaVerificacion;
    QLabel* etiquetaAccion;
    QComboBox* filtroAccion;
    QTableView* tablaEventos;  // its rows are made as they are shown
    QPushButton* botonImprimir;
    QPushButton* botonPdf;
    QPushButton* botonCsv;
    QLabel* etiquetaFirmas;
    QTableWidget* tablaFirmas = nullptr;  // only once the study has signatures
    QPushButton* botonImprimirFirmas;
    QPushButton* botonPdfFirmas;

public slots:
    void FiltraEventos();
    // Fits the height of the rows in sight to their text (all of them at
    // once only for a short trail).
    void AjustaFilasVisibles();
    // Each returns true when the page or file was written.
    bool ImprimeRegistro();
    bool ExportaPdf();
    bool ExportaCsv();
    bool ImprimeHojaDeFirmas();
    bool ExportaPdfFirmas();

private:
    // The trail's sheet, or the sheet of signatures, on `impresora`; false
    // when an error box was shown.
    // The lab's name and the date that a printed sheet carries.
    ImpresionHoja Impresion() const;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool Imprime(QPrinter& impresora);
    bool ImprimeFirmas(QPrinter& impresora);

    std::string estudio_;
    std::string verificacion_;
    ModeloAuditoria* modelo_;
    QThread* lectura_ = nullptr;
    char separadorDecimal_;
    QVBoxLayout* columna_ = nullptr;
    std::vector<FirmaEstudio> firmas_;
    DatosHojaFirmas datosFirmas_;
    DatosMostrados datos_;
    Servicios& servicios_;
};

// The window of the trail of `estudio` (its file as saved, its data as
// shown), not yet placed anywhere.
VentanaAuditoria* AbreVentanaAuditoria(const Estudio& estudio, Servicios& servicios, char separadorDecimal);

// Registro de auditoría...: reads and checks the trail of the open study and
// opens a new window with it; nothing without a study.
VentanaAuditoria* RegistroDeAuditoria(Principal& principal);
