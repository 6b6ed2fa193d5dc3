/*
 * Reads an event line by matching it, left to right, against the exact text JsonEvento produces. A
 * Cursor holds what is left of the line, and each step consumes its part or fails; the first
 * failure ends the attempt and drops the half-filled event. Failing is not a verdict on the line,
 * since LeeEvento then passes it to the general reader. The keys and their order must therefore
 * stay in step with JsonEvento, or its lines would all take the slower way.
 */
#include "audit/LecturaEventoEscrito.h"

#include <array>
#include <cstdint>

namespace {

// The bytes that may follow the first byte of a UTF-8 sequence, as JSON
// readers accept them (no overlong forms, no surrogates, nothing past
// U+10FFFF): first byte, its last value, and the range of each following one.
struct FormaUtf8 {
    unsigned char desde, hasta;
    int siguientes;
    unsigned char segundoDesde, segundoHasta;  // the second byte; the rest 80..BF
};
// First bytes in no row, such as 80, C0 or F5, are refused. The narrowed second bytes do the rest:
// ED A0 80, a surrogate, fails because A0 is above 9F.
constexpr std::array<FormaUtf8, 8> kFormasUtf8 = {{
    {0xC2, 0xDF, 1, 0x80, 0xBF},
    {0xE0, 0xE0, 2, 0xA0, 0xBF},
    {0xE1, 0xEC, 2, 0x80, 0xBF},
    {0xED, 0xED, 2, 0x80, 0x9F},
    {0xEE, 0xEF, 2, 0x80, 0xBF},
    {0xF0, 0xF0, 3, 0x90, 0xBF},
    {0xF1, 0xF3, 3, 0x80, 0xBF},
    {0xF4, 0xF4, 3, 0x80, 0x8F},
}};

// The escapes of one character that JsonEvento writes (others: \uXXXX).
constexpr std::array<std::pair<char, char>, 8> kEscapes = {
    {{'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}}};

// Consumes a line from its front without copying it. Literal takes all of its text or nothing, but
// Texto may fail with part of the string already taken, so a cursor is not to be reused after
// that.
class Cursor {
public:
    explicit Cursor(std::string_view texto) : t_(texto) {}

    bool Fin() const { return t_.empty(); }

    bool Literal(std::string_view s) {
        if (!t_.starts_with(s)) return false;
        t_.remove_prefix(s.size());
        return true;
    }

    // A whole number without sign or leading zeros, short enough not to overflow.
    bool Entero(std::int64_t& valor) {
        std::size_t n = 0;
        valor = 0;
        // Eighteen digits stay below 10^18, which fits in 64 bits, so the sum cannot overflow.
        while (n < t_.size() && t_[n] >= '0' && t_[n] <= '9' && n < 18)
            valor = valor * 10 + (t_[n++] - '0');
        // "0" and "12" pass; "07", an empty number and one of nineteen digits do not, and are left
        // to the general reader.
        if (n == 0 || (n > 1 && t_[0] == '0') || (n < t_.size() && t_[n] >= '0' && t_[n] <= '9'))
            return false;
        t_.remove_prefix(n);
        return true;
    }

    // A string in quotes, its escapes undone, into `destino`.
    bool Texto(std::string& destino) {
        if (!Literal("\"")) return false;
        destino.clear();
        std::size_t i = 0;
        while (i < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[i]);
            // Plain ASCII is only counted here and copied in one go at the next special byte. For
            // ab\nc" the string gets "ab", then the line feed from the escape, then "c" at the
            // closing quote.
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                ++i;
                continue;
            }
            destino.append(t_.data(), i);
            t_.remove_prefix(i);
            i = 0;
            if (c == '"') {
                t_.remove_prefix(1);
                return true;
            }
            if (c == '\\' ? !Escape(destino) : !Utf8(destino)) return false;
        }
        // The line ended before the closing quote.
        return false;
    }

private:
    bool Escape(std::string& destino) {
        if (t_.size() < 2) return false;
        for (const auto& [letra, valor] : kEscapes)
            if (t_[1] == letra) {
                destino += valor;
                t_.remove_prefix(2);
                return true;
            }
        return false;
    }

    bool Utf8(std::string& destino) {
        const auto primero = static_cast<unsigned char>(t_[0]);
        for (const FormaUtf8& f : kFormasUtf8) {
            if (primero < f.desde || primero > f.hasta) continue;
            // The sequence needs its first byte plus the following ones: E2 82 at the end of the
            // text has size 2, not above 2, and is refused before any byte past the end is read.
            if (t_.size() <= static_cast<std::size_t>(f.siguientes)) return false;
            for (int k = 1; k <= f.siguientes; ++k) {
                const auto b = static_cast<unsigned char>(t_[k]);
                const unsigned char desde = k == 1 ? f.segundoDesde : 0x80,
                                    hasta = k == 1 ? f.segundoHasta : 0xBF;
                if (b < desde || b > hasta) return false;
            }
            destino.append(t_.data(), f.siguientes + 1);
            t_.remove_prefix(f.siguientes + 1);
            return true;
        }
        return false;  // a control character, or a byte no UTF-8 sequence starts with
    }

    std::string_view t_;
};

// The text fields as JsonEvento writes them before "detalles".
struct CampoEscrito {
    std::string_view clave;
    std::string EventoAuditoria::*miembro;
};
constexpr std::array<CampoEscrito, 8> kCamposIniciales = {{
    {",\"utc\":", &EventoAuditoria::utc},
    {",\"local\":", &EventoAuditoria::local},
    {",\"usuario\":", &EventoAuditoria::usuario},
    {",\"nombre_usuario\":", &EventoAuditoria::nombreUsuario},
    {",\"equipo\":", &EventoAuditoria::equipo},
    {",\"version\":", &EventoAuditoria::version},
    {",\"programa_sha256\":", &EventoAuditoria::programaSha256},
    {",\"accion\":", &EventoAuditoria::accion},
}};
// These follow the details and changes, so they cannot be joined to the first table.
constexpr std::array<CampoEscrito, 3> kCamposFinales = {{
    {",\"motivo\":", &EventoAuditoria::motivo},
    {",\"estudio_sha256\":", &EventoAuditoria::estudioSha256},
    {",\"anterior_sha256\":", &EventoAuditoria::anteriorSha256},
}};

// The items of a list in braces or brackets: none, or `item` separated by commas.
template <typename Item>
bool Lista(Cursor& c, char abre, char cierra, Item item) {
    if (!c.Literal(std::string_view(&abre, 1))) return false;
    if (c.Literal(std::string_view(&cierra, 1))) return true;
    // After a comma another item is required, so a trailing comma makes the list fail.
    do {
        if (!item()) return false;
    } while (c.Literal(","));
    return c.Literal(std::string_view(&cierra, 1));
}

bool LeeCampos(Cursor& c, EventoAuditoria& e, const auto& campos) {
    for (const CampoEscrito& campo : campos)
        if (!c.Literal(campo.clave) || !c.Texto(e.*campo.miembro)) return false;
    return true;
}

bool LeeDetalles(Cursor& c, EventoAuditoria& e) {
    return c.Literal(",\"detalles\":") && Lista(c, '{', '}', [&] {
               // The entry is added before it is read and filled in place. If the reading fails it
               // stays half filled, which does not matter because the whole event is then
               // discarded.
               auto& [nombre, valor] = e.detalles.emplace_back();
               return c.Texto(nombre) && c.Literal(":") && c.Texto(valor);
           });
}

bool LeeCambios(Cursor& c, EventoAuditoria& e) {
    return c.Literal(",\"cambios\":") && Lista(c, '[', ']', [&] {
               CambioCampo& cambio = e.cambios.emplace_back();
               return c.Literal("{\"campo\":") && c.Texto(cambio.campo) && c.Literal(",\"anterior\":") &&
                      c.Texto(cambio.anterior) && c.Literal(",\"nuevo\":") && c.Texto(cambio.nuevo) &&
                      c.Literal("}");
           });
}

}  // namespace

std::optional<EventoAuditoria> LeeEventoEscrito(std::string_view linea) {
    Cursor c(linea);
    EventoAuditoria e;
    // The && chain runs in the order of the text and stops at the first mismatch. The last test
    // refuses a line with anything after the closing brace, even a blank.
    const bool escrito = c.Literal("{\"secuencia\":") && c.Entero(e.secuencia) &&
                         LeeCampos(c, e, kCamposIniciales) && LeeDetalles(c, e) && LeeCambios(c, e) &&
                         LeeCampos(c, e, kCamposFinales) && c.Literal("}") && c.Fin();
    if (!escrito) return std::nullopt;
    return e;
}
