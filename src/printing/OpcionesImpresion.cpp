#include "printing/OpcionesImpresion.h"

#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "printing/DialogoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/ImprimePagina.h"
#include "printing/LienzoQt.h"

#include <QPushButton>

TOpcionesImpresion::TOpcionesImpresion(Diseno diseno, const QString& tituloOpcion,
                                       EntornoImpresion entorno, QWidget* parent)
    : QDialog(parent),
      diseno_(diseno),
      entorno_(std::move(entorno)),
      fabrica_([](QPrinter& p) { return std::make_shared<LienzoQt>(p); }),
      impresora_(QPrinter::HighResolution) {
    setWindowTitle(QString::fromUtf8(kTituloOpciones));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setFixedSize(350, 229);

    opcion = new GrupoOpciones(tituloOpcion,
                               {QString::fromUtf8(kImprimeInformacion),
                                QString::fromUtf8(kImprimeResultados)},
                               0, this);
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
    if (!entorno_.estudio || !entorno_.estudio()) {
        hide();
        return;
    }
    if (!entorno_.dialogo || !entorno_.dialogo->Ejecuta(impresora_, this)) return;
    const TEstudio* estudio = entorno_.estudio();
    if (!estudio) {
        hide();
        return;
    }
    const AjustesImpresion ajustes = entorno_.ajustes ? entorno_.ajustes() : AjustesImpresion{};
    const char separador = entorno_.separador ? entorno_.separador() : '.';
    try {
        // The results are computed afresh for every print, before the job begins.
        const PaginaPreparada pagina = PreparaPagina(Pagina(), *estudio, separador);
        auto lienzo = fabrica_(impresora_);
        ImprimePagina(*lienzo, diseno_, pagina, *estudio, ajustes, separador);
    } catch (const ErrorEstabilidad& e) {
        if (entorno_.error) entorno_.error(QString::fromStdString(e.ConPunto()));
    }
}
