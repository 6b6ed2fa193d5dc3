#pragma once
// The about window "Acerca de": a fixed layout of the product's texts and
// picture. Each Acerca... makes a new one; it is not modal and OK closes it.
#include "app/Configuracion.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TDibujo;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(const Configuracion& configuracion, QWidget* parent = nullptr);

    TDibujo* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Lregistro = nullptr;
    QLabel* Version = nullptr;    // the registration number
    QLabel* Copyright = nullptr;  // the developer credit line
    QLabel* Comments = nullptr;   // the organisation
    QLabel* Ldepartamento = nullptr;
    QLabel* Lautor = nullptr;
    QLabel* Autor = nullptr;
    QLabel* Lprogramo = nullptr;
    QLabel* Programador = nullptr;
    QLabel* Lauditoria = nullptr;  // only while the audit trail is off
    QPushButton* OKButton = nullptr;

public slots:
    void OKButtonClick();

protected:
    void showEvent(QShowEvent* evento) override;
};
