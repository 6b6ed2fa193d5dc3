/*
 * Turns an event into one JSON line and back. Writing follows a fixed key order, which the quick
 * reader matches literally, so a change of order or names here has to be made there too. Reading
 * tries that quick form first and then a token-by-token parse, in which a stack of open places
 * decides where each value goes. That parse gathers flags as it runs, and its verdict is taken
 * from them after the text has ended.
 */
#include "audit/EventoAuditoria.h"

#include "audit/LecturaEventoEscrito.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<const char*, 6> kAccionesQueFijan = {kAccionCreado,          kAccionGuardado,
                                                          kAccionGuardadoComo,    kAccionAbiertoSinRegistro,
                                                          kAccionCambiosFuera,    kAccionGuardadoNoCompletado};

// The text fields of an event with their JSON names.
struct CampoTexto {
    const char* nombre;
    std::string EventoAuditoria::*miembro;
};
// The order counts: JsonEvento writes these entries up to "motivo" in this order, and Falla names
// the first absent one. "anterior_sha256" is handled apart, with its own flag.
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

// Reads one event straight from the JSON text, without building the JSON
// tree (a trail of 100 000 events is checked at every opening).
class LectorEvento {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit LectorEvento(EventoAuditoria& e) : e_(e) {}

    bool null() { return Escalar(nullptr); }
    bool boolean(bool) { return Escalar(nullptr); }
    bool number_integer(number_integer_t v) { return Entero(v); }
    // The parser reports numbers without a minus sign here, so an ordinary sequence number arrives
    // by this way. One above INT64_MAX does not fit the field and counts as a value of the wrong
    // type.
    bool number_unsigned(number_unsigned_t v) {
        return v <= static_cast<number_unsigned_t>(INT64_MAX) ? Entero(static_cast<std::int64_t>(v)) : Escalar(nullptr);
    }
    // A number with a fraction or exponent is not taken as a sequence, even when whole: 3.0 leaves
    // the event without one.
    bool number_float(number_float_t, const string_t&) { return Escalar(nullptr); }
    bool string(string_t& v) { return Escalar(&v); }
    bool binary(binary_t&) { return Escalar(nullptr); }
    bool key(string_t& k) {
        clave_ = std::move(k);
        return true;
    }
    bool start_object(std::size_t) { return Abre(true); }
    bool start_array(std::size_t) { return Abre(false); }
    bool end_object() { return Cierra(); }
    bool end_array() { return Cierra(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    // Why the text read is not an event, or empty.
    std::string Falla() const {
        // Comes first because a text such as [] or 5 is valid JSON but sets none of the other
        // flags, and would otherwise be reported as lacking its sequence number.
        if (noObjeto_) return "no es JSON válido";
        if (!secuencia_) return "no tiene número de secuencia";
        for (std::size_t i = 0; i < kCamposTexto.size(); ++i)
            if (!vistos_[i]) return std::string("le falta el campo \"") + kCamposTexto[i].nombre + "\"";
        if (!anterior_ || !detalles_ || !cambios_ || formaMala_) return "no tiene la forma de un evento";
        return {};
    }

private:
    // Where the parse stands, one stack entry per open object or array. Otro covers values under
    // keys the event does not know; whatever lies inside them is ignored, so extra fields do not
    // make a line invalid.
    enum class Lugar { Evento, Detalles, Cambios, Cambio, Otro };

    bool Entero(std::int64_t v) {
        if (!pila_.empty() && pila_.back() == Lugar::Evento && clave_ == "secuencia") {
            e_.secuencia = v;
            secuencia_ = true;
            return true;
        }
        return Escalar(nullptr);
    }

    // A value that is no object or array; `texto` when it is a string.
    bool Escalar(string_t* texto) {
        // With nothing open, the whole text is a single value and not an object. Returning true
        // lets the parse finish; Falla reports it afterwards.
        if (pila_.empty()) {
            noObjeto_ = true;
            return true;
        }
        switch (pila_.back()) {
        case Lugar::Evento: return EnEvento(texto);
        case Lugar::Detalles:
            // Details are appended in the order read, and a repeated name gives two entries.
            if (texto) e_.detalles.emplace_back(clave_, std::move(*texto));
            else formaMala_ = true;
            return true;
        case Lugar::Cambio: return EnCambio(texto);
        case Lugar::Cambios: formaMala_ = true; return true;
        case Lugar::Otro: return true;
        }
        return true;
    }

    bool EnEvento(string_t* texto) {
        // Reached only when the value is not a usable integer. It cancels an earlier good one, so
        // with a repeated key the last value decides: 3 followed by "x" leaves no sequence.
        if (clave_ == "secuencia") secuencia_ = false;
        for (std::size_t i = 0; i < kCamposTexto.size(); ++i)
            if (clave_ == kCamposTexto[i].nombre) {
                // Also clears the mark when a repeated key brings a value that is not a string.
                vistos_[i] = texto != nullptr;
                if (texto) e_.*kCamposTexto[i].miembro = std::move(*texto);
                return true;
            }
        if (clave_ == "anterior_sha256") {
            anterior_ = texto != nullptr;
            if (texto) e_.anteriorSha256 = std::move(*texto);
        } else if (clave_ == "detalles" || clave_ == "cambios") {
            // These two must be an object and an array, which Abre handles; a plain value here is
            // the wrong shape.
            formaMala_ = true;
        }
        return true;
    }

    bool EnCambio(string_t* texto) {
        std::string CambioCampo::*miembros[] = {&CambioCampo::campo, &CambioCampo::anterior, &CambioCampo::nuevo};
        const char* nombres[] = {"campo", "anterior", "nuevo"};
        for (int i = 0; i < 3; ++i)
            if (clave_ == nombres[i]) {
                if (!texto) formaMala_ = true;
                else {
                    e_.cambios.back().*miembros[i] = std::move(*texto);
                    // One bit per field: campo 1, anterior 2, nuevo 4. A change with only campo
                    // and nuevo ends at 5, and Cierra rejects it because it is not 7.
                    camposCambio_ |= 1 << i;
                }
            }
        return true;
    }

    // Chooses the place that the new object or array stands for, from the place around it and the
    // last key. It pushes exactly one entry in every case, even for a wrong shape, so that Cierra
    // can pop one per closing without knowing what was opened.
    bool Abre(bool objeto) {
        Lugar lugar = Lugar::Otro;
        if (pila_.empty()) {
            if (objeto) lugar = Lugar::Evento;
            else noObjeto_ = true;
        } else if (pila_.back() == Lugar::Evento && objeto && clave_ == "detalles") {
            lugar = Lugar::Detalles;
            detalles_ = true;
        } else if (pila_.back() == Lugar::Evento && !objeto && clave_ == "cambios") {
            lugar = Lugar::Cambios;
            cambios_ = true;
        } else if (pila_.back() == Lugar::Cambios && objeto) {
            lugar = Lugar::Cambio;
            // The new change is filled in place through back() as its strings arrive, so its bits
            // start again from zero.
            e_.cambios.emplace_back();
            camposCambio_ = 0;
        } else if (pila_.back() == Lugar::Evento) {
            (void)EnEvento(nullptr);  // a known field holding an object or array is a wrong one
        } else if (pila_.back() != Lugar::Otro) {
            // An object or array inside a detail or a change, or an array directly in the list of
            // changes, is a wrong shape.
            formaMala_ = true;
        }
        pila_.push_back(lugar);
        return true;
    }

    bool Cierra() {
        if (!pila_.empty() && pila_.back() == Lugar::Cambio && camposCambio_ != 7) formaMala_ = true;
        if (!pila_.empty()) pila_.pop_back();
        return true;
    }

    EventoAuditoria& e_;
    std::vector<Lugar> pila_;
    // The last key read. It is not restored when an inner object closes, which does no harm
    // because inside an object a new key comes before each value.
    std::string clave_;
    std::array<bool, kCamposTexto.size()> vistos_{};
    bool secuencia_ = false, anterior_ = false, detalles_ = false, cambios_ = false;
    bool formaMala_ = false, noObjeto_ = false;
    int camposCambio_ = 0;
};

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
        // The reason and the study's hash go after the details and changes, so they are written by
        // hand below.
        if (std::string_view(campo.nombre) == "motivo") break;
        objeto[campo.nombre] = e.*campo.miembro;
    }
    Json detalles = Json::object();
    // A name that appears twice is written once, in its first position and with its last value.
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

Resultado<EventoAuditoria> LeeEvento(std::string_view linea) {
    // The program's own lines are read quickly; any other form goes through the JSON reader.
    if (std::optional<EventoAuditoria> escrito = LeeEventoEscrito(linea)) return std::move(*escrito);
    return LeeEventoJson(linea);
}

Resultado<EventoAuditoria> LeeEventoJson(std::string_view linea) {
    EventoAuditoria e;
    LectorEvento lector(e);
    // A syntax error, or anything but blanks after the value, makes this false. A true result only
    // says the text is JSON; the shape is judged by the lector's Falla.
    if (!Json::sax_parse(linea.begin(), linea.end(), &lector)) return Falla("no es JSON válido");
    if (!lector.Falla().empty()) return Falla(lector.Falla());
    return e;
}

std::string Detalle(const EventoAuditoria& evento, std::string_view nombre) {
    // The first entry with the name wins. An absent detail and one with an empty value look the
    // same to the caller.
    for (const auto& [n, v] : evento.detalles)
        if (n == nombre) return v;
    return {};
}
