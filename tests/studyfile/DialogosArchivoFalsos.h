#pragma once
// File dialogs that answer from a list given by the test and record what
// they were asked.
#include "capture/DialogosArchivo.h"

#include <QStringList>

#include <deque>
#include <optional>

class DialogosArchivoFalsos : public DialogosArchivo {
public:
    // Answers, in order; a dialog shown with no answer left is cancelled.
    std::deque<std::optional<QString>> respuestasAbrir;
    std::deque<std::optional<QString>> respuestasGuardar;

    int vecesAbrir = 0;
    // The file name the save dialog proposed each time it was shown.
    QStringList propuestosGuardar;

    std::optional<QString> Abrir() override {
        ++vecesAbrir;
        return Siguiente(respuestasAbrir);
    }

    std::optional<QString> Guardar() override {
        propuestosGuardar << nombreGuardar_;
        std::optional<QString> respuesta = Siguiente(respuestasGuardar);
        if (respuesta) nombreGuardar_ = *respuesta;
        return respuesta;
    }

    QString NombreGuardar() const override { return nombreGuardar_; }
    void PonNombreGuardar(const QString& nombre) override { nombreGuardar_ = nombre; }

private:
    static std::optional<QString> Siguiente(std::deque<std::optional<QString>>& respuestas) {
        if (respuestas.empty()) return std::nullopt;
        const bool cancela = !respuestas.front().has_value();
        const QString ruta = respuestas.front().value_or(QString());
        respuestas.pop_front();
        if (cancela) return std::nullopt;
        return ruta;
    }

    QString nombreGuardar_ = QString::fromUtf8(kNombreNuevo);
};
