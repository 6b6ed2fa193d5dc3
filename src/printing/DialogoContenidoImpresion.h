#pragma once
// What the two print-content dialogs share: the page choice "opcion", the
// buttons "Aceptar" and "Cancelar", the print dialog and the printer they
// keep for the run. "Aceptar" prints the chosen page of the dialog's layout
// as one job.
#include "printing/AjustesImpresion.h"

#include <QDialog>
#include <QPrinter>

#include <functional>
#include <memory>

class GrupoOpciones;
class Lienzo;
class Principal;
class QPushButton;

inline constexpr const char* kTituloOpciones = "opciones";
inline constexpr const char* kImprimeInformacion = "Imprime Información General";
inline constexpr const char* kImprimeResultados = "Imprime Resultados";

using FabricaLienzo = std::function<std::shared_ptr<Lienzo>(QPrinter&)>;

class DialogoContenidoImpresion : public QDialog {
    Q_OBJECT
public:
    using Diseno = DisenoImpresion;

    // What is printed comes from `principal` (its open study, print dialog,
    // error box and decimal separator) and FOPRT's settings, read at the
    // moment of printing; without a main window nothing is printed.
    DialogoContenidoImpresion(Diseno diseno, const QString& tituloOpcion, Principal* principal,
                              QWidget* parent = nullptr);
    ~DialogoContenidoImpresion() override;

    Diseno DisenoPagina() const { return diseno_; }
    PaginaImpresion Pagina() const;
    QPrinter& Impresora() { return impresora_; }
    // The canvas each job draws on (a canvas over the printer unless set).
    void PonFabricaLienzo(FabricaLienzo fabrica) { fabrica_ = std::move(fabrica); }

    GrupoOpciones* grupoPagina;
    QPushButton* botonAceptar;   // "Aceptar"
    QPushButton* botonCancelar;  // "Cancelar"

public slots:
    void Acepta();
    void Cancela();
    // The study window closed: the dialog hides, keeping its page choice.
    void EstudioCerrado();

private:
    Diseno diseno_;
    Principal* principal_;
    FabricaLienzo fabrica_;
    QPrinter impresora_;
};
