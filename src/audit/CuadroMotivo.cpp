#include "audit/CuadroMotivo.h"

#include "audit/MotivoCambio.h"
#include "audit/TextosAuditoria.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list of the changes, one line each, read-only.
QListWidget* ListaDeCambios(const std::vector<CambioCampo>& cambios) {
    auto* lista = new QListWidget;
    lista->setObjectName("lstcambios");
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionMode(QAbstractItemView::NoSelection);
    lista->setMinimumHeight(120);
    for (const CambioCampo& cambio : cambios)
        lista->addItem(QString::fromStdString(TextoCambio(cambio)));
    return lista;
}

}  // namespace

CuadroMotivo::CuadroMotivo(QWidget* padre, const std::vector<CambioCampo>& cambios) : QDialog(padre) {
    setObjectName("Fmotivo");
    setWindowTitle(QString::fromUtf8(kTituloMotivo));
    setModal(true);
    listaCambios = ListaDeCambios(cambios);
    etiquetaCambios = new QLabel(QString::fromStdString(TextoCambiosMotivo(cambios.size())));
    etiquetaCambios->setObjectName("Lcambios");
    etiquetaCambios->setBuddy(listaCambios);
    etiquetaMotivo = new QLabel(QStringLiteral("&Motivo del cambio (elija uno o escríbalo):"));
    listaMotivo = new QComboBox;
    listaMotivo->setObjectName("cbmotivo");
    listaMotivo->setEditable(true);
    listaMotivo->setInsertPolicy(QComboBox::NoInsert);
    for (const char* motivo : kMotivosFrecuentes)
        listaMotivo->addItem(QString::fromUtf8(motivo));
    listaMotivo->setCurrentIndex(-1);
    listaMotivo->lineEdit()->setMaxLength(static_cast<int>(kLargoMaximoMotivo));
    listaMotivo->setMinimumWidth(360);
    etiquetaMotivo->setBuddy(listaMotivo);
    etiquetaCuenta = new QLabel;
    etiquetaCuenta->setObjectName("Lcuenta");
    etiquetaCuenta->setAlignment(Qt::AlignRight);
    etiquetaFalla = new QLabel;
    etiquetaFalla->setObjectName("Lfalla");
    etiquetaFalla->setStyleSheet(QStringLiteral("color: #a00000"));
    etiquetaFalla->setWordWrap(true);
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
    capas->addWidget(etiquetaCambios);
    capas->addWidget(listaCambios, 1);
    capas->addWidget(etiquetaMotivo);
    capas->addWidget(listaMotivo);
    capas->addWidget(etiquetaCuenta);
    capas->addWidget(etiquetaFalla);
    capas->addLayout(botones);
    // The reason is what is asked: it has the focus and comes first with Tab.
    setTabOrder(listaMotivo, listaCambios);
    setTabOrder(listaCambios, botonAceptar);
    listaMotivo->setFocus();
    connect(listaMotivo, &QComboBox::editTextChanged, this, &CuadroMotivo::MotivoEditado);
    connect(botonAceptar, &QPushButton::clicked, this, &CuadroMotivo::AceptaInformacion);
    connect(botonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    MotivoEditado(listaMotivo->currentText());
}

std::string CuadroMotivo::Motivo() const { return MotivoLimpio(listaMotivo->currentText().toStdString()); }

void CuadroMotivo::MotivoEditado(const QString& texto) {
    etiquetaCuenta->setText(
        QString::fromStdString(TextoCuentaMotivo(static_cast<std::size_t>(texto.size()))));
    if (!FallaMotivo(texto.toStdString())) etiquetaFalla->clear();
}

void CuadroMotivo::AceptaInformacion() {
    const auto falla = FallaMotivo(listaMotivo->currentText().toStdString());
    if (falla) {
        etiquetaFalla->setText(QString::fromStdString(*falla) + QLatin1Char('.'));
        listaMotivo->setFocus();
        return;
    }
    accept();
}
