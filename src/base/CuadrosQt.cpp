#include "base/CuadrosQt.h"

#include "base/Comandos.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
int Muestra(QWidget* padre, QMessageBox::Icon icono, const QString& titulo, const QString& texto,
            QMessageBox::StandardButtons botones, QMessageBox::StandardButton porOmision) {
    QMessageBox caja(icono, titulo, texto, botones, padre);
    caja.setDefaultButton(porOmision);
    return caja.exec();
}
}  // namespace

void CuadrosQt::Mensaje(const std::string& texto) {
    Muestra(padre_, QMessageBox::NoIcon, QString::fromUtf8(kTituloAplicacion), QString::fromStdString(texto),
            QMessageBox::Ok, QMessageBox::Ok);
}

void CuadrosQt::Error(const std::string& texto) {
    Muestra(padre_, QMessageBox::Critical, QString::fromUtf8(kTituloAplicacion),
            QString::fromStdString(texto), QMessageBox::Ok, QMessageBox::Ok);
}

void CuadrosQt::Aviso(const std::string& texto) {
    Muestra(padre_, QMessageBox::Warning, QString::fromUtf8(kTituloAplicacion), QString::fromStdString(texto),
            QMessageBox::Ok, QMessageBox::Ok);
}

namespace {
// Sí, No and (when asked) Cancelar, with the texts of the program's language;
// Esc and the close button give Cancelar, or No without it.
Respuesta Pide(QWidget* padre, const QString& titulo, const QString& texto, bool conCancelar,
              const QString& detalles = {}, bool cancelarPorOmision = false) {
    QMessageBox caja(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, padre);
    caja.setInformativeText(detalles);
    QPushButton* si = caja.addButton(QString::fromUtf8("&Sí"), QMessageBox::YesRole);
    QPushButton* no = caja.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancelar =
        conCancelar ? caja.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole) : nullptr;
    caja.setDefaultButton(cancelarPorOmision && cancelar ? cancelar : si);
    caja.setEscapeButton(conCancelar ? cancelar : no);
    caja.exec();
    if (caja.clickedButton() == si) return Respuesta::Si;
    if (caja.clickedButton() == no) return Respuesta::No;
    return conCancelar ? Respuesta::Cancelar : Respuesta::No;
}
}  // namespace

Respuesta CuadrosQt::PreguntaGuardar() {
    return Pide(padre_, QString::fromUtf8(kTituloPreguntaGuardar), QString::fromUtf8(kTextoPreguntaGuardar),
                true);
}

Respuesta CuadrosQt::Pregunta(const std::string& texto, bool conCancelar) {
    return Pide(padre_, QString::fromUtf8(kTituloAplicacion), QString::fromStdString(texto), conCancelar);
}

Respuesta CuadrosQt::PreguntaCuidadosa(const std::string& texto, const std::string& detalles) {
    return Pide(padre_, QString::fromUtf8(kTituloAplicacion), QString::fromStdString(texto), true,
                QString::fromStdString(detalles), true);
}
