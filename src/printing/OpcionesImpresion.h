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

class DialogoImpresion;
class GrupoOpciones;
class Lienzo;
class QPushButton;
class TEstudio;

inline constexpr const char* kTituloOpciones = "opciones";
inline constexpr const char* kImprimeInformacion = "Imprime Información General";
inline constexpr const char* kImprimeResultados = "Imprime Resultados";

// What a content dialog needs from the rest of the program.
struct EntornoImpresion {
    DialogoImpresion* dialogo = nullptr;
    // The open study, or nullptr when no study window is open.
    std::function<const TEstudio*()> estudio;
    // The current print settings (FOPRT's).
    std::function<AjustesImpresion()> ajustes;
    // Shows an error that stopped the print (the text ends in a full stop).
    std::function<void(const QString&)> error;
    // The decimal separator of the cells.
    std::function<char()> separador;
};

using FabricaLienzo = std::function<std::shared_ptr<Lienzo>(QPrinter&)>;

class TOpcionesImpresion : public QDialog {
    Q_OBJECT
public:
    using Diseno = DisenoImpresion;

    TOpcionesImpresion(Diseno diseno, const QString& tituloOpcion, EntornoImpresion entorno,
                       QWidget* parent = nullptr);
    ~TOpcionesImpresion() override;

    Diseno DisenoPagina() const { return diseno_; }
    PaginaImpresion Pagina() const;
    QPrinter& Impresora() { return impresora_; }
    void PonEntorno(EntornoImpresion entorno) { entorno_ = std::move(entorno); }
    // The canvas each job draws on (a canvas over the printer unless set).
    void PonFabricaLienzo(FabricaLienzo fabrica) { fabrica_ = std::move(fabrica); }

    GrupoOpciones* opcion;
    QPushButton* BitBtn1;  // "Aceptar"
    QPushButton* BitBtn2;  // "Cancelar"

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    // The study window closed: the dialog hides, keeping its page choice.
    void EstudioCerrado();

private:
    Diseno diseno_;
    EntornoImpresion entorno_;
    FabricaLienzo fabrica_;
    QPrinter impresora_;
};
