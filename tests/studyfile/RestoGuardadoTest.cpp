// What interrupted saves leave beside a study: which files are theirs, which
// go and which are offered.
#include "base/ArchivosPlataforma.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/RestoGuardado.h"

#include "../base/SistemaArchivosFalso.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

using Clase = RestoGuardado::Clase;

std::string Bytes(const Estudio& e) { return EscribeArchivoEstudio(e); }

std::string Nuevos() {
    Estudio e = EstudioEjemplo();
    e.PonDato(0, 1, "99.9");
    return Bytes(e);
}

// The names the platform's CreaJunto gives beside "e.w06", and names that are
// never its own.
TEST(RestoGuardado, SoloLosNombresQueDaCreaJunto) {
    struct Caso {
        const char* nombre;
        bool suyo;
    };
#ifdef _WIN32
    const Caso casos[] = {
        {".e.w06.0", true},           {".e.w06.4294967295", true}, {".e.w06.123", true},
        {".e.w06.4294967296", false}, {".e.w06.0123", false},      {".e.w06.12345678901", false},
        {".e.w06.", false},           {".e.w06.12a", false},       {".e.w06.bloqueo", false},
        {"e.w06.respaldo", false},    {".otro.w06.123", false},    {".e.w06.auditoria.bloqueo", false},
        {"e.w06.123", false},         {".e.w06123", false},        {".x.e.w06.123", false},
    };
#else
    const Caso casos[] = {
        {".e.w06.aB3xZ9", true},       {".e.w06.000000", true},   {".e.w06.ZZZZZZ", true},
        {".e.w06.abcde", false},       {".e.w06.abcdefg", false}, {".e.w06.bloqueo", false},
        {".e.w06.ab-cde", false},      {".e.w06.ab.cde", false},  {".e.w06.abcdé", false},
        {"e.w06.respaldo", false},     {".otro.w06.abcdef", false}, {".e.w06.auditoria.bloqueo", false},
        {"e.w06.abcdef", false},       {".e.w06abcdef", false},   {".x.e.w06.abcdef", false},
        {".e.w06.auditoria", false},   {".E.w06.abcdef", false},  {".e.w06.abcdef~", false},
    };
#endif
    for (const Caso& c : casos) EXPECT_EQ(NombreHechoJunto("e.w06", c.nombre), c.suyo) << c.nombre;
}

// In a real folder: the file the platform's CreaJunto makes is found, and
// nothing else there.
TEST(RestoGuardado, LaCarpetaRealDaSoloLosSuyos) {
    std::mt19937 azar(std::random_device{}());
    const std::filesystem::path carpeta =
        std::filesystem::temp_directory_path() / ("restos-" + std::to_string(azar()));
    std::filesystem::create_directories(carpeta);
    const std::filesystem::path estudio = carpeta / "e.w06";
    for (const char* otro : {"e.w06", ".e.w06.bloqueo", "e.w06.respaldo", ".otro.w06.abcdef", ".e.w06.abcdefg"})
        std::ofstream(carpeta / otro) << "x";
    SistemaArchivos& sistema = SistemaArchivosDelSistema();
    SistemaArchivos::Ruta creado;
    SistemaArchivos::Manejador archivo = 0;
    FalloSistema fallo;
    ASSERT_TRUE(sistema.CreaJunto(estudio, creado, archivo, fallo)) << fallo.texto;
    ASSERT_TRUE(sistema.Cierra(archivo, fallo));
    EXPECT_EQ(sistema.HechosJunto(estudio), std::vector<SistemaArchivos::Ruta>{creado});
    std::filesystem::remove_all(carpeta);
}

// Each leftover beside "e.w06" with its class; files not named as a save's
// own are never listed, whatever they hold.
TEST(RestoGuardado, ClasificaCadaResto) {
    const std::string estudio = Bytes(EstudioEjemplo());
    const std::string nuevos = Nuevos();
    struct Caso {
        const char* nombre;
        std::string bytes;
        int hora;  // on the folder's clock; the study was written at 10
        bool ilegible;
        std::optional<Clase> clase;  // nothing: never listed
    };
    const Caso casos[] = {
        {".e.w06.1", nuevos, 11, true, Clase::Sobrante},                     // unreadable
        {".e.w06.2", nuevos.substr(0, nuevos.size() / 2), 11, false, Clase::Sobrante},  // cut short
        {".e.w06.3", nuevos.substr(0, nuevos.size() - 1), 11, false, Clase::Sobrante},  // one byte short
        {".e.w06.4", "no es un estudio", 11, false, Clase::Sobrante},
        {".e.w06.5", "", 11, false, Clase::Sobrante},
        {".e.w06.6", estudio, 11, false, Clase::Sobrante},                   // the study's own bytes
        {".e.w06.7", nuevos, 9, false, Clase::Sobrante},                     // older than the study
        {".e.w06.8", nuevos, 11, false, Clase::MasNuevo},
        {".e.w06.9", nuevos, 10, false, Clase::MasNuevo},                    // as old: kept
        {".e.w06.bloqueo", nuevos, 11, false, std::nullopt},
        {"e.w06.respaldo", nuevos, 11, false, std::nullopt},
        {".otro.w06.1", nuevos, 11, false, std::nullopt},
        {".e.w06.auditoria.bloqueo", nuevos, 11, false, std::nullopt},
        {".e.w06.1a", nuevos, 11, false, std::nullopt},
        {"e.w06.1", nuevos, 11, false, std::nullopt},
    };
    SistemaArchivosFalso disco;
    disco.Pon("e.w06", estudio);
    disco.Toca("e.w06", 10);
    for (const Caso& c : casos) {
        disco.Pon(c.nombre, c.bytes);
        disco.Toca(c.nombre, c.hora);
        if (c.ilegible) disco.ilegibles.insert(c.nombre);
    }
    const std::vector<RestoGuardado> restos = BuscaRestos(disco, SistemaArchivosFalso::En("e.w06"));
    std::map<std::string, Clase> halladas;
    for (const RestoGuardado& r : restos) halladas[r.ruta.filename().string()] = r.clase;
    for (const Caso& c : casos) {
        const auto hallada = halladas.find(c.nombre);
        EXPECT_EQ(hallada != halladas.end(), c.clase.has_value()) << c.nombre;
        if (hallada != halladas.end() && c.clase) {
            EXPECT_EQ(hallada->second, *c.clase) << c.nombre;
        }
    }
}

// The newest of the newer ones is offered; removing takes every one given,
// and the folder is synced after.
TEST(RestoGuardado, OfreceElMasNuevoYBorraLosDados) {
    SistemaArchivosFalso disco;
    disco.Pon("e.w06", Bytes(EstudioEjemplo()));
    disco.Pon(".e.w06.1", Nuevos());
    disco.Pon(".e.w06.2", Nuevos() + "x");
    Estudio otro = EstudioEjemplo();
    otro.PonDato(0, 2, "98.8");
    disco.Pon(".e.w06.3", Bytes(otro));
    disco.Toca(".e.w06.1", 20);
    disco.Toca(".e.w06.3", 30);
    const std::vector<RestoGuardado> restos = BuscaRestos(disco, SistemaArchivosFalso::En("e.w06"));
    ASSERT_EQ(restos.size(), 3u);
    const std::optional<RestoGuardado> nuevo = RestoMasNuevo(restos);
    ASSERT_TRUE(nuevo);
    EXPECT_EQ(nuevo->ruta, SistemaArchivosFalso::En(".e.w06.3"));
    disco.pasos.clear();
    EXPECT_EQ(BorraRestos(disco, restos), 3);
    EXPECT_EQ(disco.Ahora(), (SistemaArchivosFalso::Contenido{{"e.w06", Bytes(EstudioEjemplo())}}));
    EXPECT_EQ(disco.pasos.back(), "sincroniza la carpeta");
    EXPECT_EQ(restos[1].clase, Clase::Sobrante);
    EXPECT_FALSE(RestoMasNuevo({restos[1]}));
}

// A folder that lets nothing be removed: nothing is looked at.
TEST(RestoGuardado, CarpetaSoloAnadeNoSeToca) {
    SistemaArchivosFalso disco;
    disco.Pon("e.w06", Bytes(EstudioEjemplo()));
    disco.Pon(".e.w06.1", "a medias");
    disco.Pon(".e.w06.2", Nuevos());
    disco.soloAnade = true;
    EXPECT_TRUE(BuscaRestos(disco, SistemaArchivosFalso::En("e.w06")).empty());
    EXPECT_TRUE(disco.pasos.empty());
    disco.soloAnade = false;
    EXPECT_EQ(BuscaRestos(disco, SistemaArchivosFalso::En("e.w06")).size(), 2u);
}

}  // namespace
