#include "qualification/DatosReferencia.h"

#include <locale>
#include <sstream>
#include <stdexcept>

namespace {

std::vector<std::string> Valores(const std::string& resto) {
    std::vector<std::string> valores;
    if (resto.size() >= 2 && resto.front() == '|' && resto.back() == '|') {
        // |a|b|c| : the texts between the bars.
        std::string actual;
        for (std::size_t i = 1; i < resto.size(); ++i) {
            if (resto[i] == '|') {
                valores.push_back(actual);
                actual.clear();
            } else {
                actual += resto[i];
            }
        }
        return valores;
    }
    std::istringstream palabras(resto);
    std::string palabra;
    while (palabras >> palabra)
        valores.push_back(palabra);
    return valores;
}

}  // namespace

DatosReferencia::DatosReferencia(std::string_view texto) {
    std::istringstream lineas{std::string(texto)};
    std::string linea;
    while (std::getline(lineas, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (linea.empty() || linea[0] == '#') continue;
        const std::size_t blanco = linea.find(' ');
        RegistroReferencia r;
        r.clave = linea.substr(0, blanco);
        r.resto = blanco == std::string::npos ? std::string() : linea.substr(blanco + 1);
        r.valores = Valores(r.resto);
        registros_.push_back(std::move(r));
    }
}

std::vector<const RegistroReferencia*> DatosReferencia::Todos(const std::string& clave) const {
    std::vector<const RegistroReferencia*> todos;
    for (const RegistroReferencia& r : registros_)
        if (r.clave == clave) todos.push_back(&r);
    return todos;
}

const RegistroReferencia& DatosReferencia::Uno(const std::string& clave) const {
    for (const RegistroReferencia& r : registros_)
        if (r.clave == clave) return r;
    throw std::runtime_error("Falta el dato de referencia '" + clave + "'");
}

double DatosReferencia::Numero(const std::string& clave) const {
    const RegistroReferencia& r = Uno(clave);
    if (r.valores.empty()) throw std::runtime_error("El dato de referencia '" + clave + "' está vacío");
    return NumeroDeReferencia(r.valores.front());
}

std::vector<double> DatosReferencia::Numeros(const RegistroReferencia& registro) {
    std::vector<double> numeros;
    for (const std::string& v : registro.valores)
        numeros.push_back(NumeroDeReferencia(v));
    return numeros;
}

double NumeroDeReferencia(const std::string& texto) {
    std::istringstream lectura(texto);
    lectura.imbue(std::locale::classic());
    double valor = 0;
    lectura >> valor;
    const bool entero = !lectura.fail() && lectura.peek() == std::char_traits<char>::eof();
    if (!entero || texto.find_first_not_of("0123456789.eE+-") != std::string::npos)
        throw std::runtime_error("'" + texto + "' no es un número de referencia");
    return valor;
}
