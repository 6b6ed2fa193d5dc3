#pragma once
// An export dialog for tests: answers with the files it is given, in order,
// then cancels; records the title it was shown with each time.
#include "base/DialogoExportar.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

class DialogoExportarFalso : public DialogoExportar {
public:
    std::deque<QString> respuestas;
    QStringList titulos;

    std::optional<QString> Guardar(QWidget*, const QString& titulo, const QString&, const QString&) override {
        titulos << titulo;
        if (respuestas.empty()) return std::nullopt;
        const QString r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};
