#pragma once
// Boxes that record what would have been shown, for the window tests.
#include "base/Cuadros.h"

#include <deque>
#include <string>
#include <vector>

class CuadrosFalsos final : public Cuadros {
public:
    enum class Tipo { Mensaje, Error, Pregunta };
    // A scripted answer: a bool means Sí (true) or No (false).
    struct Contesta {
        Contesta(bool si) : respuesta(si ? Respuesta::Si : Respuesta::No) {}  // NOLINT: implicit on purpose
        Contesta(Respuesta r) : respuesta(r) {}                                // NOLINT
        Respuesta respuesta;
    };
    struct Cuadro {
        Tipo tipo;
        std::string texto;
    };

    void Mensaje(const std::string& texto) override { mostrados.push_back({Tipo::Mensaje, texto}); }
    void Error(const std::string& texto) override { mostrados.push_back({Tipo::Error, texto}); }
    Respuesta PreguntaGuardar() override { return Pregunta(kTextoPreguntaGuardar, true); }
    Respuesta Pregunta(const std::string& texto, bool conCancelar) override {
        mostrados.push_back({Tipo::Pregunta, texto});
        if (respuestas.empty()) return Respuesta::No;
        const Respuesta r = respuestas.front().respuesta;
        respuestas.pop_front();
        return !conCancelar && r == Respuesta::Cancelar ? Respuesta::No : r;
    }

    // Recorded as a question, with what it shows below it in `detalles`.
    Respuesta PreguntaCuidadosa(const std::string& texto, const std::string& masTexto) override {
        detalles.push_back(masTexto);
        return Pregunta(texto, true);
    }

    // The texts of the check messages, in order.
    std::vector<std::string> Mensajes() const { return Textos(Tipo::Mensaje); }
    std::vector<std::string> Errores() const { return Textos(Tipo::Error); }
    int Preguntas() const { return static_cast<int>(Textos(Tipo::Pregunta).size()); }
    std::vector<std::string> TextosPreguntas() const { return Textos(Tipo::Pregunta); }
    void Limpia() { mostrados.clear(); }

    std::vector<Cuadro> mostrados;
    std::deque<Contesta> respuestas;  // answers to the questions in order; No when empty
    std::vector<std::string> detalles;  // what each careful question showed below it

private:
    std::vector<std::string> Textos(Tipo tipo) const {
        std::vector<std::string> textos;
        for (const auto& c : mostrados)
            if (c.tipo == tipo) textos.push_back(c.texto);
        return textos;
    }
};
