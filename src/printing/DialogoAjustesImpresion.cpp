#include "printing/DialogoAjustesImpresion.h"

#include "printing/GrupoOpciones.h"

#include <QPushButton>

DialogoAjustesImpresion* FOPRT = nullptr;

DialogoAjustesImpresion::DialogoAjustesImpresion(QWidget* parent) : QDialog(parent) {
    setObjectName("FOPRT");
    setWindowTitle(QString::fromUtf8(kTituloOpcionesImpresion));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(316, 272);

    grupoImpresora = new GrupoOpciones(
        QString::fromUtf8("Tipo de Impresora:"),
        {QString::fromUtf8("Impresora DeskJet "), QString::fromUtf8("Impresora Laser Jet")}, 0, this);
    grupoImpresora->setObjectName("SELECPRT");
    grupoImpresora->setGeometry(8, 8, 300, 90);

    grupoMargen =
        new GrupoOpciones(QString::fromUtf8("Selecciona margen:"), {"1 cm", "1.5 cm", "2.0 cm"}, 1, this);
    grupoMargen->setObjectName("SELECMAR");
    grupoMargen->setGeometry(8, 106, 170, 120);

    botonAceptar = new QPushButton("OK", this);
    botonAceptar->setObjectName("BitBtn1");
    botonAceptar->setGeometry(200, 190, 90, 30);
    botonAceptar->setDefault(true);
    botonAceptar->setAutoDefault(true);

    connect(grupoImpresora, &GrupoOpciones::Cambio, this,
            [this](int i) { ajustes_.tipo = i == 1 ? TipoImpresora::LaserJet : TipoImpresora::DeskJet; });
    connect(grupoMargen, &GrupoOpciones::Cambio, this, [this](int i) {
        ajustes_.margen = i == 0   ? MargenImpresion::UnCm
                          : i == 2 ? MargenImpresion::DosCm
                                   : MargenImpresion::UnoYMedioCm;
    });
    connect(botonAceptar, &QPushButton::clicked, this, &QDialog::accept);
}

DialogoAjustesImpresion::~DialogoAjustesImpresion() {
    if (FOPRT == this) FOPRT = nullptr;
}
