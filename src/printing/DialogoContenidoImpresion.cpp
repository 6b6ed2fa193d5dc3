#include "printing/DialogoContenidoImpresion.h"

#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "printing/DialogoAjustesImpresion.h"
#include "printing/DialogoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/ImprimePagina.h"
#include "printing/LienzoQt.h"

#include <QPushButton>

DialogoContenidoImpresion::DialogoContenidoImpresion(Diseno diseno, const QString& tituloOpcion,
                                                     Principal* principal, QWidget* parent)
    : QDialog(parent),
      diseno_(diseno),
      principal_(principal),
      fabrica_([](QPrinter& p) { return std::make_shared<LienzoQt>(p); }),
      impresora_(QPrinter::HighResolution) {
    setWindowTitle(QString::fromUtf8(kTituloOpciones));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setFixedSize(350, 229);

    grupoPagina = new GrupoOpciones(
        tituloOpcion, {QString::fromUtf8(kImprimeInformacion), QString::fromUtf8(kImprimeResultados)}, 0,
        this);
    grupoPagina->setObjectName("opcion");
    grupoPagina->setGeometry(8, 8, 334, 130);

    botonAceptar = new QPushButton("Aceptar", this);
    botonAceptar->setObjectName("BitBtn1");
    botonAceptar->setGeometry(70, 170, 90, 30);
    botonAceptar->setDefault(true);
    botonAceptar->setAutoDefault(true);

    botonCancelar = new QPushButton("Cancelar", this);
    botonCancelar->setObjectName("BitBtn2");
    botonCancelar->setGeometry(190, 170, 90, 30);
    botonCancelar->setAutoDefault(false);

    connect(botonAceptar, &QPushButton::clicked, this, &DialogoContenidoImpresion::Acepta);
    connect(botonCancelar, &QPushButton::clicked, this, &DialogoContenidoImpresion::Cancela);
}

DialogoContenidoImpresion::~DialogoContenidoImpresion() = default;

PaginaImpresion DialogoContenidoImpresion::Pagina() const {
    return grupoPagina->ItemIndex() == 1 ? PaginaImpresion::Resultados : PaginaImpresion::Informacion;
}

void DialogoContenidoImpresion::Cancela() { hide(); }

void DialogoContenidoImpresion::EstudioCerrado() { hide(); }

void DialogoContenidoImpresion::Acepta() {
    // Without a study there is nothing to print.
    if (!principal_ || !principal_->EstudioAbierto()) {
        hide();
        return;
    }
    DialogoImpresion* dialogo = principal_->servicios().impresion;
    // The print job is named after the study, as on the command line.
    impresora_.setDocName(QString::fromStdString(principal_->EstudioAbierto()->NombreArchivo));
    if (!dialogo || !dialogo->Ejecuta(impresora_, this)) return;
    // Read again: the study window may have closed while the dialog was open.
    const Estudio* estudio = principal_->EstudioAbierto();
    if (!estudio) {
        hide();
        return;
    }
    const AjustesImpresion ajustes = FOPRT ? FOPRT->Ajustes() : AjustesImpresion{};
    const char separador = principal_->SeparadorDecimal();
    try {
        // The results are computed afresh for every print, before the job begins.
        const PaginaPreparada pagina = PreparaPagina(Pagina(), *estudio, separador);
        auto lienzo = fabrica_(impresora_);
        ImprimePagina(*lienzo, diseno_, pagina, *estudio, ajustes, separador);
    } catch (const ErrorEstabilidad& e) {
        if (Cuadros* cuadros = principal_->servicios().cuadros) cuadros->Error(e.ConPunto());
    }
}
