#include "printing/Uoprt.h"

#include "printing/GrupoOpciones.h"

#include <QPushButton>

TFOPRT* FOPRT = nullptr;

TFOPRT::TFOPRT(QWidget* parent) : QDialog(parent) {
    setObjectName("FOPRT");
    setWindowTitle(QString::fromUtf8(kTituloOpcionesImpresion));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(316, 272);

    SELECPRT = new GrupoOpciones(
        QString::fromUtf8("Tipo de Impresora:"),
        {QString::fromUtf8("Impresora DeskJet "), QString::fromUtf8("Impresora Laser Jet")}, 0, this);
    SELECPRT->setObjectName("SELECPRT");
    SELECPRT->setGeometry(8, 8, 300, 90);

    SELECMAR =
        new GrupoOpciones(QString::fromUtf8("Selecciona margen:"), {"1 cm", "1.5 cm", "2.0 cm"}, 1, this);
    SELECMAR->setObjectName("SELECMAR");
    SELECMAR->setGeometry(8, 106, 170, 120);

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(200, 190, 90, 30);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);

    connect(SELECPRT, &GrupoOpciones::Cambio, this,
            [this](int i) { ajustes_.tipo = i == 1 ? TipoImpresora::LaserJet : TipoImpresora::DeskJet; });
    connect(SELECMAR, &GrupoOpciones::Cambio, this, [this](int i) {
        ajustes_.margen = i == 0   ? MargenImpresion::UnCm
                          : i == 2 ? MargenImpresion::DosCm
                                   : MargenImpresion::UnoYMedioCm;
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TFOPRT::~TFOPRT() {
    if (FOPRT == this) FOPRT = nullptr;
}
