#include "printing/DialogoContenidoImpresion.h"

#include "capture/Auditoria.h"
#include "base/BorradorPdf.h"
#include "base/Cuadros.h"
#include "capture/Principal.h"
#include "capture/Servicios.h"
#include "capture/ErrorArchivo.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "base/DialogoImpresion.h"
#include "printing/GrupoOpciones.h"
#include "printing/ImprimeConBorrador.h"
#include "printing/ImprimePagina.h"
#include "printing/LienzoQt.h"
#include "printing/PapelPredeterminado.h"

#include <QPushButton>

namespace {
struct DatosDialogo {
    const char* nombre;
    const char* tituloOpcion;
};
DatosDialogo Datos(DisenoImpresion diseno) {
    return diseno == DisenoImpresion::Laser ? DatosDialogo{"Fopprt1", "Imprimir en Lasser:"}
                                            : DatosDialogo{"Fopprt", "Imprimir:"};
}

// The page ready to print, or the error that stopped its computation.
Resultado<PaginaPreparada> Prepara(PaginaImpresion pagina, const Estudio& estudio, char separador) {
    try {
        return PreparaPagina(pagina, estudio, separador);
    } catch (const ErrorEstabilidad& e) {
        return Falla(e.what());
    }
}
}  // namespace

DialogoContenidoImpresion::DialogoContenidoImpresion(Diseno diseno, Principal* principal,
                                                     LectorAjustes ajustes, QWidget* parent)
    : QDialog(parent),
      diseno_(diseno),
      principal_(principal),
      ajustes_(std::move(ajustes)),
      fabrica_([](QPrinter& p) { return std::make_shared<LienzoQt>(p); }),
      impresora_(QPrinter::HighResolution) {
    const DatosDialogo datos = Datos(diseno);
    setObjectName(datos.nombre);
    setWindowTitle(QString::fromUtf8(kTituloOpciones));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    setFixedSize(350, 229);
    // The print dialog starts from the sheet --imprimir uses by default.
    impresora_.setPageSize(PapelPredeterminado());

    grupoPagina = new GrupoOpciones(
        QString::fromUtf8(datos.tituloOpcion),
        {QString::fromUtf8(kImprimeInformacion), QString::fromUtf8(kImprimeResultados)}, 0, this);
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

Auditoria::Detalles DialogoContenidoImpresion::DetallesImpresion() const {
    const bool pdf = impresora_.outputFormat() == QPrinter::PdfFormat;
    return {{"página", Pagina() == PaginaImpresion::Resultados ? kImprimeResultados : kImprimeInformacion},
            {"formato", diseno_ == Diseno::Laser ? "Lasser" : "Deskjet"},
            {"impresora", pdf ? "PDF: " + impresora_.outputFileName().toStdString()
                              : impresora_.printerName().toStdString()}};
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
    const AjustesImpresion ajustes = ajustes_ ? ajustes_() : AjustesImpresion{};
    const char separador = principal_->SeparadorDecimal();
    Cuadros* cuadros = principal_->servicios().cuadros;
    // The results are computed afresh for every print, before the job begins.
    const Resultado<PaginaPreparada> pagina = Prepara(Pagina(), *estudio, separador);
    if (!MuestraFallo(cuadros, pagina)) return;
    // A page printed to a PDF file is saved like a study.
    const Resultado<> impreso = ImprimeConBorrador(impresora_, [&] {
        auto lienzo = fabrica_(impresora_);
        ImprimePagina(*lienzo, diseno_, *pagina, *estudio, ajustes, separador,
                      principal_->EncabezadoImpresion());
        return Exito();
    });
    if (MuestraFallo(cuadros, impreso))
        RegistraAccion(principal_->servicios(), estudio->NombreArchivo, kAccionImpreso, DetallesImpresion());
}
