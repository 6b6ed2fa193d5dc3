#include "audit/DialogoFirma.h"

#include "audit/ReglasFirma.h"
#include "base/ClaveSistema.h"
#include "base/TemasAyuda.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QLineEdit* SoloLectura(const std::string& texto, const char* nombre) {
    auto* campo = new QLineEdit(Q(texto));
    campo->setObjectName(QString::fromUtf8(nombre));
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::ClickFocus);
    return campo;
}

}  // namespace

DialogoFirma::DialogoFirma(const std::string& estudio, const std::string& usuario, const std::string& nombre,
                           IntentoFirma intento, QWidget* padre)
    : QDialog(padre), intento_(std::move(intento)) {
    setObjectName(QStringLiteral("Ffirma"));
    setWindowTitle(QString::fromUtf8(kTituloDialogoFirma));
    setModal(true);
    setProperty("ayuda", kAyudaFirma);

    etiquetaDeclaracion = new QLabel(
        QStringLiteral("Firma electrónica del estudio %1 tal como está guardado. La firma queda en su registro "
                       "de auditoría con su nombre, el significado, la fecha y la hora, unida a los bytes del "
                       "estudio: si el estudio cambia después, la firma deja de estar vigente.")
            .arg(QDir::toNativeSeparators(Q(estudio))));
    etiquetaDeclaracion->setObjectName(QStringLiteral("Ldeclaracion"));
    etiquetaDeclaracion->setWordWrap(true);

    campoUsuario = SoloLectura(usuario, "eusuario");
    campoNombre = SoloLectura(nombre, "enombre");
    listaSignificado = new QComboBox;
    listaSignificado->setObjectName(QStringLiteral("cbsignificado"));
    for (const char* s : kSignificados) listaSignificado->addItem(QString::fromUtf8(s));
    campoComentario = new QLineEdit;
    campoComentario->setObjectName(QStringLiteral("ecomentario"));
    campoComentario->setMaxLength(static_cast<int>(kLargoMaximoComentario));
    campoClave = new QLineEdit;
    campoClave->setObjectName(QStringLiteral("eclave"));
    campoClave->setEchoMode(QLineEdit::Password);
    campoClave->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuario:"), campoUsuario);
    campos->addRow(QStringLiteral("Nombre:"), campoNombre);
    campos->addRow(QStringLiteral("&Significado:"), listaSignificado);
    campos->addRow(QStringLiteral("C&omentario (opcional):"), campoComentario);
    campos->addRow(QStringLiteral("&Contraseña del sistema:"), campoClave);

    etiquetaMensaje = new QLabel;
    etiquetaMensaje->setObjectName(QStringLiteral("Lmensaje"));
    etiquetaMensaje->setWordWrap(true);
    etiquetaMensaje->setStyleSheet(QStringLiteral("color: #a00000"));

    botonFirmar = new QPushButton(QStringLiteral("&Firmar"));
    botonFirmar->setObjectName(QStringLiteral("botonfirmar"));
    botonFirmar->setDefault(true);
    botonCancelar = new QPushButton(QStringLiteral("Cancelar"));
    botonCancelar->setObjectName(QStringLiteral("botoncancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonFirmar);
    botones->addWidget(botonCancelar);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(etiquetaDeclaracion);
    capas->addLayout(campos);
    capas->addWidget(etiquetaMensaje);
    capas->addLayout(botones);
    setMinimumWidth(480);

    connect(botonFirmar, &QPushButton::clicked, this, &DialogoFirma::Firma);
    connect(botonCancelar, &QPushButton::clicked, this, &QDialog::reject);
    listaSignificado->setFocus();
}

bool DialogoFirma::Agotado() const { return fallos_ >= kIntentosFirma; }

void DialogoFirma::Dice(const std::string& mensaje) { etiquetaMensaje->setText(Q(mensaje)); }

void DialogoFirma::Firma() {
    const std::string comentario = campoComentario->text().trimmed().toStdString();
    if (const std::string rechazo = RechazoComentario(comentario); !rechazo.empty()) {
        Dice(rechazo);
        campoComentario->setFocus();
        return;
    }
    // The password leaves the field at once; the one copy handed on is wiped
    // after the check.
    QByteArray clave = campoClave->text().toUtf8();
    campoClave->clear();
    ultima_ = intento_({listaSignificado->currentText().toStdString(), comentario},
                       std::string_view(clave.constData(), static_cast<std::size_t>(clave.size())));
    BorraMemoria(clave.data(), static_cast<std::size_t>(clave.size()));
    clave.clear();
    switch (ultima_.resultado) {
    case ResultadoFirma::Firmado:
        accept();
        return;
    case ResultadoFirma::Error:
        reject();
        return;
    case ResultadoFirma::Rechazado:
        Dice(ultima_.mensaje);
        listaSignificado->setFocus();
        return;
    case ResultadoFirma::ClaveRechazada:
        ++fallos_;
        if (Agotado()) {
            reject();
            return;
        }
        Dice(ultima_.mensaje + " Quedan " + std::to_string(kIntentosFirma - fallos_) +
             (kIntentosFirma - fallos_ == 1 ? " intento." : " intentos."));
        campoClave->setFocus();
        return;
    }
}
