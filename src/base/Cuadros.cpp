#include "base/Cuadros.h"

#include "base/Comandos.h"

#include <QMessageBox>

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

bool CuadrosQt::PreguntaGuardar() {
    return Muestra(padre_, QMessageBox::Question, QString::fromUtf8(kTituloPreguntaGuardar),
                   QString::fromUtf8(kTextoPreguntaGuardar), QMessageBox::Yes | QMessageBox::No,
                   QMessageBox::Yes) == QMessageBox::Yes;
}
