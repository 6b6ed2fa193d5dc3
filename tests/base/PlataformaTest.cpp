/*
 * Checks that UTF-8 file names survive the trip to the disk and back, through path conversion,
 * whole-file reading and the command-line report. The parameterised tests work in a temporary
 * folder of their own, once for each name in the list. The remaining tests cover the message for a
 * file that cannot be read and the parsing of decimal text.
 */
#include "app/LineaComandos.h"
#include "base/Plataforma.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Names as a lab writes them: accents, ñ, blanks, a character outside Latin-1.
const char* const kNombres[] = {
    "estudio ñandú.w06",
    "Valoración María Estabilidad análitica.w06",
    "ÁÉÍÓÚ üÜ ¿¡.w06",
    "muestra Ω 25 °C.w06",
};

class PlataformaRutasTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The random suffix keeps test processes running at the same time from sharing a folder
        // that one of them would delete.
        std::random_device azar;
        dir_ = fs::temp_directory_path() / ("estab_plataforma_" + std::to_string(azar()));
        fs::create_directories(dir_);
    }
    // Runs even when an ASSERT ends the test early, so the files go with the folder.
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(PlataformaRutasTest, UnNombreUtf8LlegaEnteroAlDisco) {
    const std::string nombre = GetParam();
    const fs::path ruta = dir_ / RutaDesdeUtf8(nombre);
    // The name on disk is the UTF-8 name, character for character.
    EXPECT_EQ(Utf8DesdeRuta(ruta.filename()), nombre);
    { std::ofstream(ruta, std::ios::binary) << "contenido\r\n"; }
    // The temporary stream above is destroyed at the end of its statement, so the bytes are
    // flushed and the file closed before anything looks for it.
    ASSERT_TRUE(fs::exists(ruta));
    bool hallado = false;
    // Listing the folder shows the name as stored, which looking up the same path again would not
    // prove.
    for (const auto& entrada : fs::directory_iterator(dir_))
        hallado = hallado || Utf8DesdeRuta(entrada.path().filename()) == nombre;
    EXPECT_TRUE(hallado);

    // The command line's reading takes the same UTF-8 text.
    std::string bytes, mensaje;
    // The file was written in binary, so its \r\n must come back as the same two bytes, without
    // newline translation.
    ASSERT_TRUE(LeeArchivoCompleto(Utf8DesdeRuta(ruta), bytes, mensaje)) << mensaje;
    EXPECT_EQ(bytes, "contenido\r\n");
}

TEST_P(PlataformaRutasTest, ElInformeLeeUnEstudioConAcentosEnElNombre) {
    const fs::path ruta = dir_ / RutaDesdeUtf8(GetParam());
    { std::ofstream(ruta, std::ios::binary) << EscribeArchivoEstudio(EstudioEjemplo()); }
    std::ostringstream salida, errores;
    EXPECT_EQ(EjecutaInforme(Utf8DesdeRuta(ruta), '.', salida, errores), kSalidaBien) << errores.str();
    EXPECT_NE(salida.str().find("LA MUESTRA ES"), std::string::npos);
}

// Two parameterised tests over four names give eight runs, each with its own fixture.
INSTANTIATE_TEST_SUITE_P(Nombres, PlataformaRutasTest, ::testing::ValuesIn(kNombres));

TEST(PlataformaTest, UnArchivoQueNoExisteSeInformaConSuNombreUtf8) {
    // The accented name goes through a path and back before the read, so the message is checked
    // against converted text.
    const std::string nombre = Utf8DesdeRuta(fs::temp_directory_path() / RutaDesdeUtf8("no existe ñ 8731.w06"));
    std::string bytes, mensaje;
    EXPECT_FALSE(LeeArchivoCompleto(nombre, bytes, mensaje));
    EXPECT_NE(mensaje.find("no existe ñ 8731.w06"), std::string::npos) << mensaje;
}

TEST(PlataformaTest, LeeDobleLocaleCLeeConPuntoYSubnormales) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {
        {"1.5", 1.5},
        {"-0.25", -0.25},
        {"2.5e-320", 2.5e-320},  // subnormal
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"1e-400", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const Caso& c : casos) EXPECT_EQ(LeeDobleLocaleC(c.texto), c.valor) << c.texto;
}

}  // namespace
