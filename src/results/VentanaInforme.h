#pragma once
// The text report window: a read-only listing that closes at the first key or
// mouse button in its text.
#include "base/VentanaHija.h"

#include <string>
#include <vector>

class QPlainTextEdit;

inline constexpr const char* kTituloInforme = "Informe";

class VentanaInforme : public VentanaHija {
    Q_OBJECT
public:
    // An empty report window. Destroyed when it closes.
    explicit VentanaInforme(QWidget* parent = nullptr);

    // Appends each text as one line of the memo.
    void AgregaLineas(const std::vector<std::string>& lineas);

    QPlainTextEdit* textoInforme;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
