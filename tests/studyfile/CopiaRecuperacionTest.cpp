// The recovery copy of unsaved work: its text, and its damaged forms.
#include "comun/EstudioEjemplo.h"
#include "studyfile/CopiaRecuperacion.h"

#include <gtest/gtest.h>

namespace {

// A study as a user may leave it: incomplete, odd counts, a grid that no
// longer matches them, texts with accents and blanks.
CopiaRecuperacion CopiaIncompleta() {
    CopiaRecuperacion copia;
    Estudio& e = copia.estudio;
    e = EstudioEjemplo();
    e.Metodo = "Valoración ñ € \"comillas\" \\ barra";
    e.Fecha = "";
    e.Condiciones = "4";  // typed after the grid was sized for 2
    e.Replicas = " 3";
    e.PonDato(1, 2, "");
    e.PonDato(2, 3, "1,5 mg ");
    e.TitulosColumna[1] = "Mes uno";
    e.PonTituloMuestra(2, "Segunda");
    e.NombreArchivo = "/datos/estudios/lote 7.w06";
    e.Modificado = true;
    copia.guardada = "15/12/2026 18:40:12";
    copia.huella = HuellaArchivo{312, 1765824012345, std::string(64, 'a')};
    return copia;
}

TEST(CopiaRecuperacion, DevuelveTodoLoQueTiene) {
    for (CopiaRecuperacion copia : {CopiaIncompleta(), CopiaRecuperacion{Estudio(), "01/01/2027 00:00:00", {}}}) {
        copia.estudio.Modificado = true;
        const auto leida = LeeCopiaRecuperacion(EscribeCopiaRecuperacion(copia));
        ASSERT_TRUE(leida);
        EXPECT_TRUE(leida->estudio == copia.estudio);
        EXPECT_EQ(leida->guardada, copia.guardada);
        EXPECT_EQ(leida->huella, copia.huella);
    }
}

TEST(CopiaRecuperacion, PreguntaConFechaYNombre) {
    EXPECT_EQ(PreguntaRecuperar(CopiaIncompleta()),
              "Se encontró un estudio sin guardar de 15/12/2026 18:40:12 (/datos/estudios/lote 7.w06). "
              "¿Recuperarlo?");
}

// A study never saved is named by its method when it has one; a saved one
// by its file, whatever its method.
TEST(CopiaRecuperacion, PreguntaNombraElMetodoDeUnEstudioNuevo) {
    struct Caso {
        const char* archivo;
        const char* metodo;
        const char* nombre;
    };
    const Caso casos[] = {
        {kNombreNuevo, "Valoración por HPLC", "estudio nuevo, método: Valoración por HPLC"},
        {kNombreNuevo, "", "Nuevo"},
        {kNombreNuevo, " \t ", "Nuevo"},
        {"/datos/lote 7.w06", "Valoración por HPLC", "/datos/lote 7.w06"},
        {"/datos/Nuevo", "Disolución", "/datos/Nuevo"},
    };
    for (const Caso& caso : casos) {
        CopiaRecuperacion copia = CopiaIncompleta();
        copia.estudio.NombreArchivo = caso.archivo;
        copia.estudio.Metodo = caso.metodo;
        EXPECT_EQ(PreguntaRecuperar(copia),
                  std::string("Se encontró un estudio sin guardar de 15/12/2026 18:40:12 (") + caso.nombre +
                      "). ¿Recuperarlo?")
            << caso.archivo << " / " << caso.metodo;
    }
}

// Damaged forms: cut short, not JSON, another format, a field missing or of
// the wrong kind, cells that do not fill the matrix.
TEST(CopiaRecuperacion, DanadaNoSeLee) {
    const std::string bien = EscribeCopiaRecuperacion(CopiaIncompleta());
    auto cambia = [&](const std::string& de, const std::string& a) {
        std::string t = bien;
        const auto i = t.find(de);
        EXPECT_NE(i, std::string::npos) << de;
        return t.replace(i, de.size(), a);
    };
    const std::string casos[] = {
        "",
        bien.substr(0, bien.size() / 2),
        std::string("\x01\x02\x7F", 3),
        "[1, 2, 3]",
        cambia("\"estabilidad-recuperacion\"", "\"otro\""),
        cambia("\"version\": 1", "\"version\": 2"),
        cambia("\"metodo\":", "\"metodx\":"),
        cambia("\"renglones\": 3", "\"renglones\": 4"),
        cambia("\"renglones\": 3", "\"renglones\": -3"),
        cambia("\"fecha\": \"\"", "\"fecha\": 7"),
        cambia("\"Segunda\"", "null"),
        cambia("\"sha256\":", "\"sha\":"),
        cambia("\"tamano\": 312", "\"tamano\": \"312\""),
    };
    for (const std::string& t : casos)
        EXPECT_FALSE(LeeCopiaRecuperacion(t)) << t.substr(0, 200);
}

}  // namespace
