// The quick reading of the program's own event lines gives the event the JSON
// reader gives, and leaves every other form to it.
#include "audit/CadenaAuditoria.h"
#include "audit/LecturaEventoEscrito.h"
#include "comun/TextoCambiado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

EventoAuditoria Evento(const char* accion) {
    const ContextoAuditoria contexto{"jlopez", "José López", "LAB-QC-07", "CORVEL v. w 3.1",
                                     std::string(64, 'e')};
    EventoAuditoria e = NuevoEvento(contexto, {1765000000123, 3600}, accion);
    e.secuencia = 12;
    e.anteriorSha256 = std::string(64, 'd');
    return e;
}

// Events whose strings hold what JSON must escape, accents, signs of every
// UTF-8 length, empty and repeated details, several changes.
std::vector<EventoAuditoria> Eventos() {
    std::vector<EventoAuditoria> eventos;
    EventoAuditoria e = Evento(kAccionGuardado);
    eventos.push_back(e);
    e.secuencia = 1;
    e.motivo = "Error de \"transcripción\"\\ a/b\n\ttabulado\r\b\f";
    e.cambios = {{"Dato[3,4]", "99.1", "99.2"}, {"Título", "", "Valoración µ € 𝄞"}, {"", "", ""}};
    e.detalles = {{"página", "Imprime Resultados"}, {"", ""}, {"a", "1"}};
    e.estudioSha256 = std::string(64, 'a');
    eventos.push_back(e);
    e.secuencia = 999999999999;
    e.usuario = "ñandú\x7f";
    e.detalles = {{"control", std::string("a\x01z\x1f", 4)}};  // written as \u0001: read by the JSON reader
    eventos.push_back(e);
    return eventos;
}

TEST(LecturaEventoEscrito, DaElEventoDelLectorJson) {
    for (const EventoAuditoria& e : Eventos()) {
        const std::string linea = JsonEvento(e);
        const bool conUnicode = linea.find("\\u") != std::string::npos;
        const std::optional<EventoAuditoria> rapido = LeeEventoEscrito(linea);
        EXPECT_EQ(rapido.has_value(), !conUnicode) << linea;
        if (rapido) {
            EXPECT_EQ(*rapido, e) << linea;
        }
        // The same line with a space the program never writes goes to the JSON reader, which gives the same
        // event.
        const std::string espaciada = "{ " + linea.substr(1);
        EXPECT_FALSE(LeeEventoEscrito(espaciada).has_value());
        const Resultado<EventoAuditoria> general = LeeEvento(espaciada);
        ASSERT_TRUE(general.Bien()) << general.Error();
        EXPECT_EQ(*general, e);
        const Resultado<EventoAuditoria> leido = LeeEvento(linea);
        ASSERT_TRUE(leido.Bien()) << leido.Error();
        EXPECT_EQ(*leido, e);
    }
}

// Forms the quick reading leaves to the JSON reader, and what that one says.
TEST(LecturaEventoEscrito, OtrasFormasLasDecideElLectorJson) {
    const std::string bien = JsonEvento(Eventos()[1]);
    auto cambia = [&bien](const std::string& de, const std::string& a) { return TextoCambiado(bien, de, a); };
    struct Caso {
        std::string linea;
        const char* motivo;  // "" when it is still the event
    } casos[] = {
        {bien + " ", ""},
        {cambia("\"utc\":\"", "\"utc\":\"\\u0032"), ""},
        {cambia("\"secuencia\":1,", "\"secuencia\":01,"), "no es JSON válido"},
        {cambia("\"secuencia\":1,", "\"secuencia\":-1,"), ""},
        {cambia("\"secuencia\":1,", "\"secuencia\":1.0,"), "no tiene número de secuencia"},
        {cambia("\"secuencia\":1,", "\"secuencia\":1234567890123456789012,"), "no tiene número de secuencia"},
        {cambia("José", "Jos\xC3"), "no es JSON válido"},              // cut sequence
        {cambia("José", "Jos\xC0\xA9"), "no es JSON válido"},          // overlong form
        {cambia("José", "Jos\xED\xA0\x80"), "no es JSON válido"},      // a surrogate
        {cambia("José", "Jos\xF4\x90\x80\x80"), "no es JSON válido"},  // past U+10FFFF
        {cambia("José", "Jos\xFF"), "no es JSON válido"},
        {cambia("José", "Jos\te"), "no es JSON válido"},  // a raw control character
        {cambia("Error", "\\x"), "no es JSON válido"},
        {cambia("}", "},\"extra\":1"), ""},
        {bien.substr(0, bien.size() - 1), "no es JSON válido"},
        {cambia("\"nuevo\":\"99.2\"", "\"nuevo\":\"99.2\",\"nuevo\":\"99.3\""), ""},
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(LeeEventoEscrito(c.linea).has_value()) << c.linea;
        const Resultado<EventoAuditoria> e = LeeEvento(c.linea);
        EXPECT_EQ(e.Bien(), std::string(c.motivo).empty()) << c.linea;
        if (!e) {
            EXPECT_EQ(e.Error(), c.motivo) << c.linea;
        }
    }
}

}  // namespace
