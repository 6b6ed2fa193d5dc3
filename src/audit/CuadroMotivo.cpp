#include "audit/CuadroMotivo.h"

#include "audit/MotivoCambio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CuadroMotivo::CuadroMotivo(QWidget* padre) : QDialog(padre) {
    setObjectName("Fmotivo");
    setWindowTitle(QString::fromUtf8(kTituloMotivo));
    setModal(true);
    etiquetaMotivo = new QLabel(QStringLiteral("&Motivo del cambio (elija uno o escríbalo):"));
    listaMotivo = new QComboBox;
    listaMotivo->setObjectName("cbmotivo");
    listaMotivo->setEditable(true);
    listaMotivo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* motivo : kMotivosFrecuentes) listaMotivo->addItem(QString::fromUtf8(motivo));
    listaMotivo->setCurrentIndex(-1);
    listaMotivo->lineEdit()->setMaxLength(static_cast<int>(kLargoMaximoMotivo));
    listaMotivo->setMinimumWidth(360);
    etiquetaMotivo->setBuddy(listaMotivo);
    etiquetaFalla = new QLabel;
    etiquetaFalla->setObjectName("Lfalla");
    etiquetaFalla->setStyleSheet(QStringLiteral("color: #a00000"));
    botonAceptar = new QPushButton(QStringLiteral("Aceptar"));
    botonAceptar->setObjectName("botonok");
    botonAceptar->setDefault(true);
    botonCancelar = new QPushButton(QStringLiteral("Cancelar"));
    botonCancelar->setObjectName("botoncancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonAceptar);
    botones->addWidget(botonCancelar);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(etiquetaMotivo);
    capas->addWidget(listaMotivo);
    capas->addWidget(etiquetaFalla);
    capas->addLayout(botones);
    connect(botonAceptar, &QPushButton::clicked, this, &CuadroMotivo::AceptaInformacion);
    connect(botonCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::string CuadroMotivo::Motivo() const { return MotivoLimpio(listaMotivo->currentText().toStdString()); }

void CuadroMotivo::AceptaInformacion() {
    const auto falla = FallaMotivo(listaMotivo->currentText().toStdString());
    if (falla) {
        etiquetaFalla->setText(QString::fromStdString(*falla) + QLatin1Char('.'));
        listaMotivo->setFocus();
        return;
    }
    accept();
}
