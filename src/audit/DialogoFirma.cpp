#include "audit/DialogoFirma.h"

#include "audit/ReglasFirma.h"
#include "base/Plataforma.h"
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

    Ldeclaracion = new QLabel(
        QStringLiteral("Firma electrónica del estudio %1 tal como está guardado. La firma queda en su registro "
                       "de auditoría con su nombre, el significado, la fecha y la hora, unida a los bytes del "
                       "estudio: si el estudio cambia después, la firma deja de estar vigente.")
            .arg(QDir::toNativeSeparators(Q(estudio))));
    Ldeclaracion->setObjectName(QStringLiteral("Ldeclaracion"));
    Ldeclaracion->setWordWrap(true);

    eusuario = SoloLectura(usuario, "eusuario");
    enombre = SoloLectura(nombre, "enombre");
    cbsignificado = new QComboBox;
    cbsignificado->setObjectName(QStringLiteral("cbsignificado"));
    for (const char* s : kSignificados) cbsignificado->addItem(QString::fromUtf8(s));
    ecomentario = new QLineEdit;
    ecomentario->setObjectName(QStringLiteral("ecomentario"));
    ecomentario->setMaxLength(static_cast<int>(kLargoMaximoComentario));
    eclave = new QLineEdit;
    eclave->setObjectName(QStringLiteral("eclave"));
    eclave->setEchoMode(QLineEdit::Password);
    eclave->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuario:"), eusuario);
    campos->addRow(QStringLiteral("Nombre:"), enombre);
    campos->addRow(QStringLiteral("&Significado:"), cbsignificado);
    campos->addRow(QStringLiteral("C&omentario (opcional):"), ecomentario);
    campos->addRow(QStringLiteral("&Contraseña del sistema:"), eclave);

    Lmensaje = new QLabel;
    Lmensaje->setObjectName(QStringLiteral("Lmensaje"));
    Lmensaje->setWordWrap(true);
    Lmensaje->setStyleSheet(QStringLiteral("color: #a00000"));

    botonfirmar = new QPushButton(QStringLiteral("&Firmar"));
    botonfirmar->setObjectName(QStringLiteral("botonfirmar"));
    botonfirmar->setDefault(true);
    botoncancelar = new QPushButton(QStringLiteral("Cancelar"));
    botoncancelar->setObjectName(QStringLiteral("botoncancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(botonfirmar);
    botones->addWidget(botoncancelar);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(Ldeclaracion);
    capas->addLayout(campos);
    capas->addWidget(Lmensaje);
    capas->addLayout(botones);
    setMinimumWidth(480);

    connect(botonfirmar, &QPushButton::clicked, this, &DialogoFirma::Firma);
    connect(botoncancelar, &QPushButton::clicked, this, &QDialog::reject);
    cbsignificado->setFocus();
}

bool DialogoFirma::Agotado() const { return fallos_ >= kIntentosFirma; }

void DialogoFirma::Dice(const std::string& mensaje) { Lmensaje->setText(Q(mensaje)); }

void DialogoFirma::Firma() {
    const std::string comentario = ecomentario->text().trimmed().toStdString();
    if (const std::string rechazo = RechazoComentario(comentario); !rechazo.empty()) {
        Dice(rechazo);
        ecomentario->setFocus();
        return;
    }
    // The password leaves the field at once; the one copy handed on is wiped
    // after the check.
    QByteArray clave = eclave->text().toUtf8();
    eclave->clear();
    ultima_ = intento_({cbsignificado->currentText().toStdString(), comentario},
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
        cbsignificado->setFocus();
        return;
    case ResultadoFirma::ClaveRechazada:
        ++fallos_;
        if (Agotado()) {
            reject();
            return;
        }
        Dice(ultima_.mensaje + " Quedan " + std::to_string(kIntentosFirma - fallos_) +
             (kIntentosFirma - fallos_ == 1 ? " intento." : " intentos."));
        eclave->setFocus();
        return;
    }
}
