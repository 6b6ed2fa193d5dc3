#pragma once
// The box "Motivo del cambio": a reason picked from a short list or typed,
// required, at most 200 characters. Behind a small interface so that the
// commands can be driven without blocking.
#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

class DialogoMotivo {
public:
    virtual ~DialogoMotivo() = default;
    // The reason given, or nothing when the user cancels.
    virtual std::optional<std::string> Pide(QWidget* padre) = 0;
};

class TFmotivo : public QDialog {
    Q_OBJECT
public:
    explicit TFmotivo(QWidget* padre = nullptr);

    // The reason as typed or chosen, without the blanks around it.
    std::string Motivo() const;

    QLabel* Lmotivo;
    QComboBox* cbmotivo;
    QLabel* Lfalla;
    QPushButton* botonok;
    QPushButton* botoncancelar;

public slots:
    // Accepts only a reason that can be recorded; otherwise says why.
    void AceptaInformacion();
};

class DialogoMotivoQt final : public DialogoMotivo {
public:
    std::optional<std::string> Pide(QWidget* padre) override;
};
