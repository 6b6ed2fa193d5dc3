// The quick reading of the program's own event lines against the general
// JSON reader: on any bytes, a line the quick reading takes is taken by the
// JSON reader as the same event; and on an event made of any texts, written
// as the program writes it, both readings (and LeeEvento) agree.
#include "ComprobacionFuzz.h"

#include "audit/EventoAuditoria.h"
#include "audit/LecturaEventoEscrito.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The input cut at its zero bytes into texts (as many as there are).
std::vector<std::string> Textos(std::string_view bytes) {
    std::vector<std::string> textos(1);
    for (const char c : bytes) {
        if (c == '\0') textos.emplace_back();
        else textos.back().push_back(c);
    }
    return textos;
}

// An event whose texts are the input's, in turn (the rest empty).
EventoAuditoria EventoDe(const std::vector<std::string>& textos) {
    std::size_t i = 0;
    auto siguiente = [&]() -> std::string { return i < textos.size() ? textos[i++] : std::string(); };
    EventoAuditoria e;
    e.secuencia = static_cast<std::int64_t>(textos.front().size()) - 3;
    for (std::string* campo : {&e.utc, &e.local, &e.usuario, &e.nombreUsuario, &e.equipo, &e.version,
                               &e.programaSha256, &e.accion, &e.motivo, &e.estudioSha256, &e.anteriorSha256})
        *campo = siguiente();
    // What is left: half of it in pairs of details, the rest in changes.
    const std::size_t detalles = (textos.size() - std::min(i, textos.size())) / 2;
    while (i < textos.size() && e.detalles.size() * 2 < detalles + 1) e.detalles.emplace_back(siguiente(), siguiente());
    while (i < textos.size()) e.cambios.push_back({siguiente(), siguiente(), siguiente()});
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
    if (const std::optional<EventoAuditoria> rapido = LeeEventoEscrito(bytes)) {
        const Resultado<EventoAuditoria> general = LeeEventoJson(bytes);
        if (!general) Detiene("la lectura rápida toma una línea que el lector JSON rechaza (" + general.Error() +
                              "): " + Visible(bytes));
        if (!(*general == *rapido)) Detiene("las dos lecturas dan eventos distintos: " + Visible(bytes));
    }
    const std::string linea = JsonEvento(EventoDe(Textos(bytes)));
    const Resultado<EventoAuditoria> general = LeeEventoJson(linea);
    const std::optional<EventoAuditoria> rapido = LeeEventoEscrito(linea);
    if (rapido && (!general || !(*general == *rapido)))
        Detiene("las dos lecturas de una línea escrita no dan el mismo evento: " + Visible(linea));
    const Resultado<EventoAuditoria> leido = LeeEvento(linea);
    if (leido.Bien() != general.Bien() || (leido && !(*leido == *general)))
        Detiene("LeeEvento no da lo que da el lector JSON: " + Visible(linea));
    return 0;
}
