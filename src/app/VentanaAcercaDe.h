#pragma once
// The about window "Acerca de": a fixed layout of the product's texts and
// picture. Each Acerca... makes a new one; it is not modal and OK closes it.
#include "base/Configuracion.h"

#include <QDialog>

class QLabel;
class QPushButton;
class DibujoPrograma;

class VentanaAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit VentanaAcercaDe(const Configuracion& configuracion, QWidget* parent = nullptr);

    DibujoPrograma* Dibujo = nullptr;
    QLabel* NombreProducto = nullptr;
    QLabel* Lregistro = nullptr;
    QLabel* NumeroRegistro = nullptr;  // the registration number
    QLabel* Creditos = nullptr;        // the developer credit line
    QLabel* Organizacion = nullptr;    // the organisation
    QLabel* Ldepartamento = nullptr;
    QLabel* Lautor = nullptr;
    QLabel* Autor = nullptr;
    QLabel* Lprogramo = nullptr;
    QLabel* Programador = nullptr;
    QLabel* Lauditoria = nullptr;  // only while the audit trail is off
    QPushButton* BotonOk = nullptr;

public slots:
    void Acepta();

protected:
    void showEvent(QShowEvent* evento) override;
};
