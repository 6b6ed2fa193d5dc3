// How the conversion errors quote the offending text when it comes from a
// damaged or binary file: complete, readable, and of a reasonable length.
#include "capture/Conversiones.h"
#include "capture/ErrorConversion.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

struct CasoCita {
    const char* nombre;
    std::string texto;
    std::string cita;
};

void PrintTo(const CasoCita& c, std::ostream* os) { *os << c.nombre; }

class TextoEnMensajeCasos : public testing::TestWithParam<CasoCita> {};

TEST_P(TextoEnMensajeCasos, CitaElTexto) { EXPECT_EQ(TextoEnMensaje(GetParam().texto), GetParam().cita); }

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoEnMensajeCasos,
    testing::Values(CasoCita{"Normal", "12,5 ", "12,5 "}, CasoCita{"Acentos", "café ñ €", "café ñ €"},
                    CasoCita{"Tabulador", "\t7", "\t7"}, CasoCita{"Vacio", "", ""},
                    // A NUL used to end the message where it stood.
                    CasoCita{"Nulo",
                             "4\0"
                             "5"s,
                             "4#05"},
                    CasoCita{"Escape", "\x1B[2J3", "#27[2J3"}, CasoCita{"SaltoDeLinea", "a\nb", "a#10b"},
                    CasoCita{"Borrar", "\x7F", "#127"},
                    // Windows-1252 byte 9D read from a file: the C1 control U+009D.
                    CasoCita{"ControlC1", "x\xC2\x9Dy", "x#157y"},
                    CasoCita{"Largo", std::string(5000, '7'), std::string(kLargoTextoEnMensaje, '7') + "..."},
                    // The cut never splits a character: "é" takes 2 bytes from byte 199 on.
                    CasoCita{"CorteEnCaracter", std::string(kLargoTextoEnMensaje - 1, 'a') + "éé",
                             std::string(kLargoTextoEnMensaje - 1, 'a') + "é..."},
                    CasoCita{"JustoElLimite", std::string(kLargoTextoEnMensaje, 'b'),
                             std::string(kLargoTextoEnMensaje, 'b')}),
    [](const auto& info) { return info.param.nombre; });

TEST(ConversionesMensaje, LosErroresCitanElTextoCompleto) {
    try {
        LeeEntero(
            "3\0"
            "x"s);
        FAIL() << "debía fallar";
    } catch (const ErrorConversion& e) {
        EXPECT_EQ(e.ConPunto(), "'3#0x' is not a valid integer value.");
    }
    try {
        LeeReal("\x01\x02", '.');
        FAIL() << "debía fallar";
    } catch (const ErrorConversion& e) {
        EXPECT_EQ(e.ConPunto(), "'#1#2' is not a valid floating point value.");
    }
}

}  // namespace
