#pragma once
#include "base/Cuadros.h"

// The real boxes (QMessageBox), centred on `padre`.
class CuadrosQt final : public Cuadros {
public:
    explicit CuadrosQt(QWidget* padre = nullptr) : padre_(padre) {}
    void PonPadre(QWidget* padre) { padre_ = padre; }
    void Mensaje(const std::string& texto) override;
    void Error(const std::string& texto) override;
    Respuesta PreguntaGuardar() override;
    Respuesta Pregunta(const std::string& texto, bool conCancelar) override;
    Respuesta PreguntaCuidadosa(const std::string& texto, const std::string& detalles) override;
    void Aviso(const std::string& texto) override;

private:
    QWidget* padre_;
};
