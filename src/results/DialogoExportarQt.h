#pragma once
#include "base/DialogoExportar.h"

class DialogoExportarQt : public DialogoExportar {
public:
    std::optional<QString> Guardar(QWidget* padre, const QString& titulo, const QString& filtro,
                                   const QString& extension) override;
};
