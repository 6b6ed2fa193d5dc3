#pragma once
// The modal boxes of the program, behind one small interface so that the
// windows can be driven without blocking.
#include "base/Resultado.h"

#include <string>

class QWidget;

// The answer to a question box. Esc and the box's close button answer
// Cancelar where the box offers it, No where it does not.
enum class Respuesta { Si, No, Cancelar };

class Cuadros {
public:
    virtual ~Cuadros() = default;
    // A check message: caption the application title, no icon, one OK button.
    virtual void Mensaje(const std::string& texto) = 0;
    // An error that stops a command: error icon, one OK button. The text
    // already ends with its full stop.
    virtual void Error(const std::string& texto) = 0;
    // The study window's close question ("Guardar archivo?", Sí, No and
    // Cancelar).
    virtual Respuesta PreguntaGuardar() = 0;
    // A question with the application title as caption and the question
    // icon: Sí and No, and Cancelar when `conCancelar`.
    virtual Respuesta Pregunta(const std::string& texto, bool conCancelar) = 0;
    // A question whose Sí writes over something that cannot be had back: Sí,
    // No and Cancelar, with Cancelar (which changes nothing) the default
    // button, so that Enter writes nothing; `detalles` is shown below it.
    virtual Respuesta PreguntaCuidadosa(const std::string& texto, const std::string& detalles) {
        (void)detalles;
        return Pregunta(texto, true);
    }
    // A warning that does not stop the command: warning icon, one OK button.
    virtual void Aviso(const std::string& texto) { Mensaje(texto); }
};

inline constexpr const char* kTituloPreguntaGuardar = "Guardar archivo?";
inline constexpr const char* kTextoPreguntaGuardar = "Se realizaron cambios!\nQuiere guardar su información?";

// An operation that failed shows its error box (the text followed by a full
// stop) when there are boxes; whether it went well.
template <typename T>
bool MuestraFallo(Cuadros* cuadros, const Resultado<T>& resultado) {
    if (!resultado && cuadros) cuadros->Error(resultado.Error() + ".");
    return resultado.Bien();
}
