// The audit-trail reader on any bytes: it never crashes, counts every line,
// and an event appended after whatever it read is read back whole, numbered
// after the last line and chained to it; every event it reads writes back to
// the same event.
#include "ComprobacionFuzz.h"

#include "audit/CadenaAuditoria.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Any digest will do for the chain's rules: FNV-1a as 16 hexadecimal digits.
std::string Resumen(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char texto[17];
    std::snprintf(texto, sizeof texto, "%016llx", static_cast<unsigned long long>(h));
    return texto;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const std::string bytes(reinterpret_cast<const char*>(datos), tamano);
    const LecturaRegistro lectura = LeeRegistro(bytes, Resumen);
    std::int64_t lineas = 0;
    for (const char c : bytes) lineas += c == '\n';
    if (!bytes.empty() && bytes.back() != '\n') ++lineas;
    if (lectura.fin.lineas != lineas)
        Detiene("se contaron " + std::to_string(lectura.fin.lineas) + " líneas en " + Visible(bytes));
    if (lectura.integro != (lectura.falla.empty())) Detiene("veredicto sin motivo: " + Visible(bytes));
    for (const EventoAuditoria& e : lectura.eventos) {
        const auto otra = LeeEvento(JsonEvento(e));
        if (!otra || !(*otra == e)) Detiene("un evento no se vuelve a leer igual: " + Visible(bytes));
    }

    EventoAuditoria nuevo;
    nuevo.accion = "abierto";
    nuevo.motivo = bytes.substr(0, 40);  // any text, valid UTF-8 or not
    const std::string linea = LineaParaAnadir(nuevo, lectura.fin);
    const LecturaRegistro despues = LeeRegistro(bytes + linea, Resumen);
    if (despues.fin.lineas != lineas + 1) Detiene("la línea añadida no quedó aparte: " + Visible(bytes));
    if (despues.eventos.empty() || despues.eventos.back().secuencia != lineas + 1 ||
        despues.eventos.back().anteriorSha256 != lectura.fin.ultimoHash)
        Detiene("el evento añadido no se lee en su lugar: " + Visible(bytes));
    return 0;
}
