#include "audit/VersionRegistrada.h"

#include "audit/CambiosEstudio.h"

#include <set>
#include <string_view>

namespace {

// What each action does to the version the trail holds.
enum class EfectoEnVersion { Ninguno, Empieza, Cambia, Pierde, Deshace };

EfectoEnVersion Efecto(std::string_view accion) {
    if (accion == kAccionCreado) return EfectoEnVersion::Empieza;
    if (accion == kAccionGuardado || accion == kAccionCambiosFuera) return EfectoEnVersion::Cambia;
    if (accion == kAccionGuardadoComo || accion == kAccionAbiertoSinRegistro) return EfectoEnVersion::Pierde;
    if (accion == kAccionGuardadoNoCompletado) return EfectoEnVersion::Deshace;
    return EfectoEnVersion::Ninguno;
}

void Aplica(ValoresEstudio& valores, const std::vector<CambioCampo>& cambios) {
    for (const CambioCampo& c : cambios) {
        if (c.nuevo.empty()) valores.erase(c.campo);
        else valores[c.campo] = c.nuevo;
    }
}

}  // namespace

std::optional<ValoresEstudio> VersionRegistrada(const std::vector<EventoAuditoria>& eventos) {
    std::optional<ValoresEstudio> version;
    std::optional<ValoresEstudio> antes;  // before the last change, for a save that did not complete
    for (const EventoAuditoria& e : eventos) {
        const EfectoEnVersion efecto = Efecto(e.accion);
        if (efecto != EfectoEnVersion::Ninguno && efecto != EfectoEnVersion::Deshace) antes = version;
        switch (efecto) {
        case EfectoEnVersion::Empieza: version.emplace(); [[fallthrough]];
        case EfectoEnVersion::Cambia:
            if (version) Aplica(*version, e.cambios);
            break;
        case EfectoEnVersion::Pierde: version.reset(); break;
        case EfectoEnVersion::Deshace: version = antes; break;
        case EfectoEnVersion::Ninguno: break;
        }
    }
    return version;
}

std::vector<CambioCampo> CambiosNoRegistrados(const ValoresEstudio& registrada, const Estudio& enDisco) {
    std::vector<CambioCampo> cambios;
    std::set<std::string> vistos;
    for (const CambioCampo& c : CambiosEntre(EstudioVacio(), enDisco)) {
        vistos.insert(c.campo);
        const auto r = registrada.find(c.campo);
        const std::string anterior = r == registrada.end() ? std::string() : r->second;
        if (anterior != c.nuevo) cambios.push_back({c.campo, anterior, c.nuevo});
    }
    for (const auto& [campo, valor] : registrada)
        if (!vistos.count(campo)) cambios.push_back({campo, valor, {}});
    return cambios;
}
