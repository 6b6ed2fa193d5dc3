#pragma once
// The print-content dialog of one layout: the page choice "opcion", the
// buttons "Aceptar" and "Cancelar", the print dialog and the printer it keeps
// for the run. "Aceptar" prints the chosen page in the dialog's layout as one
// job. The DeskJet dialog is "Fopprt", the laser one "Fopprt1".
#include "capture/Auditoria.h"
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
// The printer settings as they stand when a page is printed.
using LectorAjustes = std::function<AjustesImpresion()>;

class DialogoContenidoImpresion : public QDialog {
    Q_OBJECT
public:
    using Diseno = DisenoImpresion;

    // What is printed comes from `principal` (its open study, print dialog,
    // error box and decimal separator) and the settings `ajustes` gives, read
    // at the moment of printing (the defaults without one); without a main
    // window nothing is printed. The caption of the page choice and the
    // object name follow the layout.
    DialogoContenidoImpresion(Diseno diseno, Principal* principal, LectorAjustes ajustes = {},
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
    // What the audit trail records of a job: page, layout, printer or PDF file.
    Auditoria::Detalles DetallesImpresion() const;

    Diseno diseno_;
    Principal* principal_;
    LectorAjustes ajustes_;
    FabricaLienzo fabrica_;
    QPrinter impresora_;
};
