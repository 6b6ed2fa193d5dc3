#pragma once
// The box "Motivo del cambio" itself: the changes the reason is given for, as
// the trail will record them; the list of frequent reasons, editable, with
// the count of its characters against the limit; and a line that says why a
// reason cannot be recorded.
#include "audit/EventoAuditoria.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class CuadroMotivo : public QDialog {
    Q_OBJECT
public:
    explicit CuadroMotivo(QWidget* padre = nullptr, const std::vector<CambioCampo>& cambios = {});

    // The reason as typed or chosen, without the blanks around it.
    std::string Motivo() const;

    QLabel* etiquetaCambios;
    QListWidget* listaCambios;
    QLabel* etiquetaMotivo;
    QComboBox* listaMotivo;
    QLabel* etiquetaCuenta;
    QLabel* etiquetaFalla;
    QPushButton* botonAceptar;
    QPushButton* botonCancelar;

public slots:
    // Accepts only a reason that can be recorded; otherwise says why.
    void AceptaInformacion();

private slots:
    // The count follows the text; a reason that can be recorded takes away
    // what was said against the one before.
    void MotivoEditado(const QString& texto);
};
