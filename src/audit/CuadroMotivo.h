#pragma once
// The box "Motivo del cambio" itself: the list of frequent reasons, editable,
// and a line that says why a reason cannot be recorded.
#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;

class CuadroMotivo : public QDialog {
    Q_OBJECT
public:
    explicit CuadroMotivo(QWidget* padre = nullptr);

    // The reason as typed or chosen, without the blanks around it.
    std::string Motivo() const;

    QLabel* etiquetaMotivo;
    QComboBox* listaMotivo;
    QLabel* etiquetaFalla;
    QPushButton* botonAceptar;
    QPushButton* botonCancelar;

public slots:
    // Accepts only a reason that can be recorded; otherwise says why.
    void AceptaInformacion();
};
