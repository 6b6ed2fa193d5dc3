#pragma once
#include "capture/DialogosArchivo.h"

// The platform's file dialogs, owned by `dueno` (the main window).
class DialogosArchivoQt : public DialogosArchivo {
public:
    explicit DialogosArchivoQt(QWidget* dueno = nullptr);
    void PonDueno(QWidget* dueno) { dueno_ = dueno; }

    std::optional<QString> Abrir() override;
    std::optional<QString> Guardar() override;
    QString NombreGuardar() const override { return nombreGuardar_; }
    void PonNombreGuardar(const QString& nombre) override { nombreGuardar_ = nombre; }

private:
    // Where a dialog starts when it has no file of its own to show: the
    // user's Documents folder, then the folder last chosen in either dialog
    // (never the program's own folder, which an uninstall would take away).
    QString CarpetaInicial() const;

    QWidget* dueno_;
    QString ultimaCarpeta_;
    QString nombreAbrir_;
    QString nombreGuardar_ = QString::fromUtf8(kNombreNuevo);
};
