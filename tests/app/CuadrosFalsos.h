#pragma once
// Boxes that record what would have been shown, for the window tests.
#include "base/Cuadros.h"

#include <deque>
#include <string>
#include <vector>

class CuadrosFalsos final : public Cuadros {
public:
    enum class Tipo { Mensaje, Error, Pregunta };
    struct Cuadro {
        Tipo tipo;
        std::string texto;
    };

    void Mensaje(const std::string& texto) override { mostrados.push_back({Tipo::Mensaje, texto}); }
    void Error(const std::string& texto) override { mostrados.push_back({Tipo::Error, texto}); }
    bool PreguntaGuardar() override {
        mostrados.push_back({Tipo::Pregunta, kTextoPreguntaGuardar});
        if (respuestas.empty()) return false;
        const bool si = respuestas.front();
        respuestas.pop_front();
        return si;
    }

    // The texts of the check messages, in order.
    std::vector<std::string> Mensajes() const { return Textos(Tipo::Mensaje); }
    std::vector<std::string> Errores() const { return Textos(Tipo::Error); }
    int Preguntas() const { return static_cast<int>(Textos(Tipo::Pregunta).size()); }
    void Limpia() { mostrados.clear(); }

    std::vector<Cuadro> mostrados;
    std::deque<bool> respuestas;  // answers to the close question (true: Yes); No when empty

private:
    std::vector<std::string> Textos(Tipo tipo) const {
        std::vector<std::string> textos;
        for (const auto& c : mostrados)
            if (c.tipo == tipo) textos.push_back(c.texto);
        return textos;
    }
};
