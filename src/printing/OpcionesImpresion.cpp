#include "printing/OpcionesImpresion.h"

#include "base/Cuadros.h"
#include "base/Principal.h"
#include "base/Servicios.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "printing/DialogoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/ImprimePagina.h"
#include "printing/LienzoQt.h"
#include "printing/Uoprt.h"

#include <QPushButton>

TOpcionesImpresion::TOpcionesImpresion(Diseno diseno, const QString& tituloOpcion, Principal* principal,
                                       QWidget* parent)
    : QDialog(parent),
      diseno_(diseno),
      principal_(principal),
      fabrica_([](QPrinter& p) { return std::make_shared<LienzoQt>(p); }),
      impresora_(QPrinter::HighResolution) {
    setWindowTitle(QString::fromUtf8(kTituloOpciones));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setFixedSize(350, 229);

    opcion = new GrupoOpciones(
        tituloOpcion, {QString::fromUtf8(kImprimeInformacion), QString::fromUtf8(kImprimeResultados)}, 0,
        this);
    opcion->setObjectName("opcion");
    opcion->setGeometry(8, 8, 334, 130);

    BitBtn1 = new QPushButton("Aceptar", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(70, 170, 90, 30);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);

    BitBtn2 = new QPushButton("Cancelar", this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(190, 170, 90, 30);
    BitBtn2->setAutoDefault(false);

    connect(BitBtn1, &QPushButton::clicked, this, &TOpcionesImpresion::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TOpcionesImpresion::BitBtn2Click);
}

TOpcionesImpresion::~TOpcionesImpresion() = default;

PaginaImpresion TOpcionesImpresion::Pagina() const {
    return opcion->ItemIndex() == 1 ? PaginaImpresion::Resultados : PaginaImpresion::Informacion;
}

void TOpcionesImpresion::BitBtn2Click() { hide(); }

void TOpcionesImpresion::EstudioCerrado() { hide(); }

void TOpcionesImpresion::BitBtn1Click() {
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
    const TEstudio* estudio = principal_->EstudioAbierto();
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
