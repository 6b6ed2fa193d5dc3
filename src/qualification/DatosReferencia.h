#pragma once
// A reference data file of the qualification: comment lines start with "#";
// every other line is a key and its values, separated by blanks. A value
// written between bars (|text|) keeps its blanks.
#include <string>
#include <string_view>
#include <vector>

struct RegistroReferencia {
    std::string clave;
    std::vector<std::string> valores;
    std::string resto;  // the line after the key, as written
};

class DatosReferencia {
public:
    explicit DatosReferencia(std::string_view texto);

    // Every line with this key, in file order.
    std::vector<const RegistroReferencia*> Todos(const std::string& clave) const;
    // The first line with this key; throws std::runtime_error when there is none.
    const RegistroReferencia& Uno(const std::string& clave) const;
    // The text after the key of its first line.
    std::string Texto(const std::string& clave) const { return Uno(clave).resto; }
    // The first value of the key's first line, as a number ("." separator).
    double Numero(const std::string& clave) const;
    // The values of a line as numbers.
    static std::vector<double> Numeros(const RegistroReferencia& registro);

private:
    std::vector<RegistroReferencia> registros_;
};

// A decimal text ("196.3052", "1.08318280000000E-02") as a double, "." as
// separator whatever the locale; throws std::runtime_error when it is not one.
double NumeroDeReferencia(const std::string& texto);
