/*
 * Turns a study and its file's stamp into JSON text and back, and words the question that offers
 * it to the user. Writer and reader share one layout: cells are stored column by column, and
 * `renglones` repeats the row count so that the reader can tell when cells are missing. The reader
 * checks the whole layout before it fills the study, so it gives a complete copy or nothing. A new
 * or changed key needs the same change in both.
 */
#include "studyfile/CopiaRecuperacion.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using json = nlohmann::json;
constexpr const char* kFormato = "estabilidad-recuperacion";
constexpr int kVersion = 1;

bool SonTextos(const json& j) {
    if (!j.is_array()) return false;
    for (const json& x : j)
        if (!x.is_string()) return false;
    return true;
}

// `contains` goes first because reading a missing key of a const json is undefined behaviour.
bool EsTexto(const json& j, const char* clave) { return j.contains(clave) && j[clave].is_string(); }

// Null is a valid stamp meaning there is none, and leaves `bien` alone; a malformed one also
// returns nothing but sets `bien` to false. The caller must set `bien` to true first and test it
// afterwards to tell the two apart.
std::optional<HuellaArchivo> LeeHuella(const json& j, bool& bien) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_object() || !j.contains("tamano") || !j["tamano"].is_number_integer() ||
        !j.contains("modificado") || !j["modificado"].is_number_integer() || !EsTexto(j, "sha256")) {
        bien = false;
        return std::nullopt;
    }
    return HuellaArchivo{j["tamano"].get<std::int64_t>(), j["modificado"].get<std::int64_t>(),
                         j["sha256"].get<std::string>()};
}

}  // namespace

std::string EscribeCopiaRecuperacion(const CopiaRecuperacion& copia) {
    const Estudio& e = copia.estudio;
    json datos = json::array();
    json titulosMuestra = json::array();
    for (int r = 1; r <= e.RenglonesDatos(); ++r)
        titulosMuestra.push_back(e.TituloMuestra(r));
    // Columns count from 0 and rows from 1: 2 columns of 3 rows give two arrays of three texts,
    // with row 1 at index 0.
    for (int c = 0; c < e.ColumnasDatos(); ++c) {
        json columna = json::array();
        for (int r = 1; r <= e.RenglonesDatos(); ++r)
            columna.push_back(e.Dato(c, r));
        datos.push_back(std::move(columna));
    }
    json huella = nullptr;
    if (copia.huella)
        huella = {{"tamano", copia.huella->tamano},
                  {"modificado", copia.huella->modificado},
                  {"sha256", copia.huella->sha256}};
    const json j = {{"formato", kFormato},
                    {"version", kVersion},
                    {"guardada", copia.guardada},
                    {"nombreArchivo", e.NombreArchivo},
                    {"huella", huella},
                    {"metodo", e.Metodo},
                    {"analista", e.Analista},
                    {"fecha", e.Fecha},
                    {"condiciones", e.Condiciones},
                    {"replicas", e.Replicas},
                    {"renglones", e.RenglonesDatos()},
                    {"titulosColumna", e.TitulosColumna},
                    {"titulosMuestra", titulosMuestra},
                    {"datos", datos}};
    // Bytes that are not valid UTF-8 are replaced instead of making dump throw, so one bad cell
    // does not lose the whole copy.
    return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<CopiaRecuperacion> LeeCopiaRecuperacion(std::string_view texto) {
    const json j = json::parse(texto.begin(), texto.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !EsTexto(j, "formato") || j["formato"] != kFormato ||
        !j.contains("version") || j["version"] != kVersion)
        return std::nullopt;
    for (const char* clave : {"guardada", "nombreArchivo", "metodo", "analista", "fecha", "condiciones", "replicas"})
        if (!EsTexto(j, clave)) return std::nullopt;
    // An unsigned integer is required, so a row count of -1 or 3.0 is refused.
    if (!j.contains("renglones") || !j["renglones"].is_number_unsigned() || !j.contains("titulosColumna") ||
        !SonTextos(j["titulosColumna"]) || !j.contains("titulosMuestra") || !SonTextos(j["titulosMuestra"]) ||
        !j.contains("datos") || !j["datos"].is_array() || !j.contains("huella"))
        return std::nullopt;
    const std::size_t renglones = j["renglones"].get<std::size_t>();
    if (j["titulosMuestra"].size() != renglones || j["titulosColumna"].size() != j["datos"].size())
        return std::nullopt;
    for (const json& columna : j["datos"])
        if (!SonTextos(columna) || columna.size() != renglones) return std::nullopt;
    bool bien = true;
    CopiaRecuperacion copia;
    copia.huella = LeeHuella(j["huella"], bien);
    if (!bien) return std::nullopt;
    copia.guardada = j["guardada"].get<std::string>();
    Estudio& e = copia.estudio;
    e.NombreArchivo = j["nombreArchivo"].get<std::string>();
    e.Metodo = j["metodo"].get<std::string>();
    e.Analista = j["analista"].get<std::string>();
    e.Fecha = j["fecha"].get<std::string>();
    e.Condiciones = j["condiciones"].get<std::string>();
    e.Replicas = j["replicas"].get<std::string>();
    const json& datos = j["datos"];
    e.Dimensiona(0, 0);
    // The size is set before titles and cells go in; the checks above keep their indexes within 0
    // to columns - 1 and 1 to `renglones`.
    e.Dimensiona(static_cast<int>(datos.size()), static_cast<int>(renglones));
    e.TitulosColumna = j["titulosColumna"].get<std::vector<std::string>>();
    for (std::size_t r = 0; r < renglones; ++r)
        e.PonTituloMuestra(static_cast<int>(r + 1), j["titulosMuestra"][r].get<std::string>());
    for (std::size_t c = 0; c < datos.size(); ++c)
        for (std::size_t r = 0; r < renglones; ++r)
            e.PonDato(static_cast<int>(c), static_cast<int>(r + 1), datos[c][r].get<std::string>());
    e.Modificado = true;
    return copia;
}

std::string PreguntaRecuperar(const CopiaRecuperacion& copia) {
    const Estudio& e = copia.estudio;
    // A study never saved has no file to name it by: its method names it.
    const bool porMetodo = e.NombreArchivo == kNombreNuevo && e.Metodo.find_first_not_of(" \t") != std::string::npos;
    // With the method "HPLC" a new study is shown as "estudio nuevo, método: HPLC"; a method of
    // blanks only leaves the name as it is.
    const std::string nombre = porMetodo ? "estudio nuevo, método: " + e.Metodo : e.NombreArchivo;
    return "Se encontró un estudio sin guardar de " + copia.guardada + " (" + nombre + "). ¿Recuperarlo?";
}
