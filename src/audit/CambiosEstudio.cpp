#include "audit/CambiosEstudio.h"

#include "audit/NombresCeldas.h"

#include <algorithm>
#include <array>

namespace {

struct CampoGeneral {
    const char* nombre;
    std::string Estudio::*miembro;
};
constexpr std::array<CampoGeneral, 5> kCamposGenerales = {{
    {"Metodo", &Estudio::Metodo},
    {"Analista", &Estudio::Analista},
    {"Fecha", &Estudio::Fecha},
    {"Condiciones", &Estudio::Condiciones},
    {"Replicas", &Estudio::Replicas},
}};

void Compara(std::vector<CambioCampo>& cambios, std::string campo, const std::string& antes,
             const std::string& despues) {
    if (antes != despues) cambios.push_back({std::move(campo), antes, despues});
}

const std::string& TituloColumna(const Estudio& e, std::size_t c) {
    static const std::string vacio;
    return c < e.TitulosColumna.size() ? e.TitulosColumna[c] : vacio;
}

}  // namespace

Estudio EstudioVacio() {
    Estudio e;
    e.Condiciones.clear();
    e.Replicas.clear();
    e.Dimensiona(0, 0);
    e.TitulosColumna.clear();
    return e;
}

std::vector<CambioCampo> CambiosEntre(const Estudio& antes, const Estudio& despues) {
    std::vector<CambioCampo> cambios;
    for (const CampoGeneral& campo : kCamposGenerales)
        Compara(cambios, campo.nombre, antes.*campo.miembro, despues.*campo.miembro);
    const std::size_t titulos = std::max(antes.TitulosColumna.size(), despues.TitulosColumna.size());
    for (std::size_t c = 0; c < titulos; ++c)
        Compara(cambios, "TituloColumna[" + std::to_string(c) + "]", TituloColumna(antes, c),
                TituloColumna(despues, c));
    const int renglones = std::max(antes.RenglonesDatos(), despues.RenglonesDatos());
    for (int r = 1; r <= renglones; ++r)
        Compara(cambios, "TituloMuestra[" + std::to_string(r) + "]", antes.TituloMuestra(r), despues.TituloMuestra(r));
    const int columnas = std::max(antes.ColumnasDatos(), despues.ColumnasDatos());
    for (int c = 0; c < columnas; ++c)
        for (int r = 1; r <= renglones; ++r)
            Compara(cambios, "Dato[" + std::to_string(c) + "," + std::to_string(r) + "]", antes.Dato(c, r),
                    despues.Dato(c, r));
    return cambios;
}

namespace {

std::string Valor(const std::string& texto) { return texto.empty() ? "(vacío)" : texto; }

}  // namespace

std::string TextoCambio(const CambioCampo& cambio, const Estudio& estudio) {
    return CampoConNombres(cambio.campo, TitulosDe(estudio)) + ": " + Valor(cambio.anterior) + " → " +
           Valor(cambio.nuevo);
}

std::vector<std::string> LineasCambios(const std::vector<CambioCampo>& cambios, const Estudio& estudio,
                                       std::size_t maximo) {
    std::vector<std::string> lineas;
    for (std::size_t i = 0; i < cambios.size() && i < maximo; ++i) lineas.push_back(TextoCambio(cambios[i], estudio));
    const std::size_t resto = cambios.size() > maximo ? cambios.size() - maximo : 0;
    if (resto > 0)
        lineas.push_back("… y " + std::to_string(resto) + (resto == 1 ? " diferencia más." : " diferencias más."));
    return lineas;
}
