#include "audit/EventoAuditoria.h"

#include <nlohmann/json.hpp>

#include <array>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 4> kAccionesQueFijan = {kAccionCreado, kAccionGuardado, kAccionGuardadoComo,
                                                          kAccionAbiertoSinRegistro};

// The text fields of an event with their JSON names.
struct CampoTexto {
    const char* nombre;
    std::string EventoAuditoria::*miembro;
};
constexpr std::array<CampoTexto, 10> kCamposTexto = {{
    {"utc", &EventoAuditoria::utc},
    {"local", &EventoAuditoria::local},
    {"usuario", &EventoAuditoria::usuario},
    {"nombre_usuario", &EventoAuditoria::nombreUsuario},
    {"equipo", &EventoAuditoria::equipo},
    {"version", &EventoAuditoria::version},
    {"programa_sha256", &EventoAuditoria::programaSha256},
    {"accion", &EventoAuditoria::accion},
    {"motivo", &EventoAuditoria::motivo},
    {"estudio_sha256", &EventoAuditoria::estudioSha256},
}};

bool LeeTexto(const Json& objeto, const char* nombre, std::string& destino) {
    const auto it = objeto.find(nombre);
    if (it == objeto.end() || !it->is_string()) return false;
    destino = it->get<std::string>();
    return true;
}

bool LeeDetalles(const Json& objeto, Detalles& detalles) {
    const auto it = objeto.find("detalles");
    if (it == objeto.end() || !it->is_object()) return false;
    for (const auto& [nombre, valor] : it->items()) {
        if (!valor.is_string()) return false;
        detalles.emplace_back(nombre, valor.get<std::string>());
    }
    return true;
}

bool LeeCambios(const Json& objeto, std::vector<CambioCampo>& cambios) {
    const auto it = objeto.find("cambios");
    if (it == objeto.end() || !it->is_array()) return false;
    for (const auto& c : *it) {
        CambioCampo cambio;
        if (!c.is_object() || !LeeTexto(c, "campo", cambio.campo) || !LeeTexto(c, "anterior", cambio.anterior) ||
            !LeeTexto(c, "nuevo", cambio.nuevo))
            return false;
        cambios.push_back(std::move(cambio));
    }
    return true;
}

}  // namespace

bool AccionFijaEstudio(std::string_view accion) {
    for (const char* a : kAccionesQueFijan)
        if (accion == a) return true;
    return false;
}

std::string JsonEvento(const EventoAuditoria& e) {
    Json objeto;
    objeto["secuencia"] = e.secuencia;
    for (const CampoTexto& campo : kCamposTexto) {
        if (std::string_view(campo.nombre) == "motivo") break;
        objeto[campo.nombre] = e.*campo.miembro;
    }
    Json detalles = Json::object();
    for (const auto& [nombre, valor] : e.detalles) detalles[nombre] = valor;
    objeto["detalles"] = std::move(detalles);
    Json cambios = Json::array();
    for (const CambioCampo& c : e.cambios)
        cambios.push_back(Json{{"campo", c.campo}, {"anterior", c.anterior}, {"nuevo", c.nuevo}});
    objeto["cambios"] = std::move(cambios);
    objeto["motivo"] = e.motivo;
    objeto["estudio_sha256"] = e.estudioSha256;
    objeto["anterior_sha256"] = e.anteriorSha256;
    return objeto.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<EventoAuditoria> LeeEvento(std::string_view linea, std::string& motivo) {
    Json objeto = Json::parse(linea, nullptr, false);
    if (objeto.is_discarded() || !objeto.is_object()) {
        motivo = "no es JSON válido";
        return std::nullopt;
    }
    EventoAuditoria e;
    const auto secuencia = objeto.find("secuencia");
    if (secuencia == objeto.end() || !secuencia->is_number_integer()) {
        motivo = "no tiene número de secuencia";
        return std::nullopt;
    }
    e.secuencia = secuencia->get<std::int64_t>();
    for (const CampoTexto& campo : kCamposTexto)
        if (!LeeTexto(objeto, campo.nombre, e.*campo.miembro)) {
            motivo = std::string("le falta el campo \"") + campo.nombre + "\"";
            return std::nullopt;
        }
    if (!LeeTexto(objeto, "anterior_sha256", e.anteriorSha256) || !LeeDetalles(objeto, e.detalles) ||
        !LeeCambios(objeto, e.cambios)) {
        motivo = "no tiene la forma de un evento";
        return std::nullopt;
    }
    return e;
}

std::string Detalle(const EventoAuditoria& evento, std::string_view nombre) {
    for (const auto& [n, v] : evento.detalles)
        if (n == nombre) return v;
    return {};
}
