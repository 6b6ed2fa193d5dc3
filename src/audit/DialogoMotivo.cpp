#include "audit/DialogoMotivo.h"

#include "audit/MotivoCambio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFmotivo::TFmotivo(QWidget* padre) : QDialog(padre) {
    setObjectName("Fmotivo");
    setWindowTitle(QString::fromUtf8(kTituloMotivo));
    setModal(true);
    Lmotivo = new QLabel(QStringLiteral("&Motivo del cambio (elija uno o escríbalo):"));
    cbmotivo = new QComboBox;
    cbmotivo->setObjectName("cbmotivo");
    cbmotivo->setEditable(true);
    cbmotivo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* motivo : kMotivosFrecuentes) cbmotivo->addItem(QString::fromUtf8(motivo));
    cbmotivo->setCurrentIndex(-1);
    cbmotivo->lineEdit()->setMaxLength(static_cast<int>(kLargoMaximoMotivo));
    cbmotivo->setMinimumWidth(360);
    Lmotivo->setBuddy(cbmotivo);
    Lfalla = new QLabel;
    Lfalla->setObjectName("Lfalla");
    Lfalla->setStyleSheet(QStringLiteral("color: #a00000"));
    botonok = new QPushButton(QStringLiteral("Aceptar"));
    botonok->setObjectName("botonok");
    botonok->setDefault(true);
    botoncancelar = new QPushButton(QStringLiteral("Cancelar"));
    botoncancelar->setObjectName("botoncancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonok);
    botones->addWidget(botoncancelar);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(Lmotivo);
    capas->addWidget(cbmotivo);
    capas->addWidget(Lfalla);
    capas->addLayout(botones);
    connect(botonok, &QPushButton::clicked, this, &TFmotivo::AceptaInformacion);
    connect(botoncancelar, &QPushButton::clicked, this, &QDialog::reject);
}

std::string TFmotivo::Motivo() const { return MotivoLimpio(cbmotivo->currentText().toStdString()); }

void TFmotivo::AceptaInformacion() {
    const auto falla = FallaMotivo(cbmotivo->currentText().toStdString());
    if (falla) {
        Lfalla->setText(QString::fromStdString(*falla) + QLatin1Char('.'));
        cbmotivo->setFocus();
        return;
    }
    accept();
}

std::optional<std::string> DialogoMotivoQt::Pide(QWidget* padre) {
    TFmotivo dialogo(padre);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.Motivo();
}
