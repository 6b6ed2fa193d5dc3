#include "app/LineaComandos.h"
#include "base/ArchivoLectura.h"
#include "base/ArchivosPlataforma.h"
#include "base/GuardadoSeguro.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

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
        std::random_device azar;
        dir_ = fs::temp_directory_path() / ("estab_plataforma_" + std::to_string(azar()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_P(PlataformaRutasTest, UnNombreUtf8LlegaEnteroAlDisco) {
    const std::string nombre = GetParam();
    const fs::path ruta = dir_ / RutaDesdeUtf8(nombre);
    // The name on disk is the UTF-8 name, character for character.
    EXPECT_EQ(Utf8DesdeRuta(ruta.filename()), nombre);
    { std::ofstream(ruta, std::ios::binary) << "contenido\r\n"; }
    ASSERT_TRUE(fs::exists(ruta));
    bool hallado = false;
    for (const auto& entrada : fs::directory_iterator(dir_))
        hallado = hallado || Utf8DesdeRuta(entrada.path().filename()) == nombre;
    EXPECT_TRUE(hallado);

    // The command line's reading takes the same UTF-8 text.
    const Resultado<std::string> bytes = LeeArchivoCompleto(Utf8DesdeRuta(ruta));
    ASSERT_TRUE(bytes) << bytes.Error();
    EXPECT_EQ(*bytes, "contenido\r\n");
}

TEST_P(PlataformaRutasTest, ElInformeLeeUnEstudioConAcentosEnElNombre) {
    const fs::path ruta = dir_ / RutaDesdeUtf8(GetParam());
    { std::ofstream(ruta, std::ios::binary) << EscribeArchivoEstudio(EstudioEjemplo()); }
    std::ostringstream salida, errores;
    EXPECT_EQ(EjecutaInforme(Utf8DesdeRuta(ruta), '.', salida, errores), kSalidaBien) << errores.str();
    EXPECT_NE(salida.str().find("LA MUESTRA ES"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Nombres, PlataformaRutasTest, ::testing::ValuesIn(kNombres));

// A process's open files are named by their folder: such a name is written
// through as the process holds it, and a chain of links stops there.
TEST(PlataformaTest, LosArchivosAbiertosDeUnProcesoSeReconocenPorSuCarpeta) {
    const std::pair<const char*, bool> casos[] = {
        {"/dev/fd/1", true},         {"/proc/self/fd/1", true},  {"/proc/1234/fd/7", true},
        {"/proc/thread-self/fd/2", true}, {"/dev/stdout", false},  {"/proc/abc/fd/1", false},
        {"/proc/fd/1", false},       {"/tmp/fd/1", false},       {"salida.pdf", false},
    };
    for (const auto& [ruta, es] : casos)
        EXPECT_EQ(EsDescriptorDeProceso(ruta), es) << ruta;
#ifdef __linux__
    EXPECT_EQ(DestinoDeEnlaces("/dev/stdout"), fs::path("/proc/self/fd/1"));
#endif
}

TEST(PlataformaTest, UnArchivoQueNoExisteSeInformaConSuNombreUtf8) {
    const std::string nombre =
        Utf8DesdeRuta(fs::temp_directory_path() / RutaDesdeUtf8("no existe ñ 8731.w06"));
    const Resultado<std::string> bytes = LeeArchivoCompleto(nombre);
    const std::string& mensaje = bytes.Error();
    EXPECT_FALSE(bytes);
    EXPECT_NE(mensaje.find("no existe ñ 8731.w06"), std::string::npos) << mensaje;
}

// Replacing a file whole, on the disk: the folder of each test is its own.
class PlataformaArchivosTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device azar;
        dir_ = fs::temp_directory_path() / ("estab_archivos_" + std::to_string(azar()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code error;
        fs::current_path(anterior_, error);
        fs::remove_all(dir_, error);
    }
    static std::string Lee(const fs::path& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void Escribe(const fs::path& ruta, const std::string& bytes) {
        std::ofstream f(ruta, std::ios::binary);
        f << bytes;
    }
    std::vector<std::string> Nombres() const {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(dir_))
            nombres.push_back(Utf8DesdeRuta(e.path().filename()));
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
    fs::path dir_;
    fs::path anterior_ = fs::current_path();
};

TEST_F(PlataformaArchivosTest, EscribeUnArchivoNuevoYReemplazaUnoViejoSinDejarTemporales) {
    const fs::path ruta = dir_ / RutaDesdeUtf8("estudio ñ.w06");
    Resultado<> escrito = EscribeArchivoEntero(ruta, std::string("uno\r\ndos\r\n"));
    ASSERT_TRUE(escrito) << escrito.Error();
    EXPECT_EQ(Lee(ruta), "uno\r\ndos\r\n");
    // A shorter content leaves nothing of the longer one.
    escrito = EscribeArchivoEntero(ruta, std::string("3\r\n"));
    ASSERT_TRUE(escrito) << escrito.Error();
    EXPECT_EQ(Lee(ruta), "3\r\n");
    EXPECT_EQ(Nombres(), std::vector<std::string>{"estudio ñ.w06"});
}

TEST_F(PlataformaArchivosTest, UnaCarpetaNoSeReemplazaYElMensajeLoDice) {
    const fs::path carpeta = dir_ / "carpeta.w06";
    fs::create_directory(carpeta);
    const Resultado<> escrito = EscribeArchivoEntero(carpeta, "x");
    const std::string& mensaje = escrito.Error();
    EXPECT_FALSE(escrito);
    EXPECT_FALSE(mensaje.empty());
    EXPECT_TRUE(fs::is_directory(carpeta));
    EXPECT_EQ(Nombres(), std::vector<std::string>{"carpeta.w06"});
}

TEST_F(PlataformaArchivosTest, EnUnaCarpetaQueNoExisteFallaSinCrearNada) {
    const Resultado<> escrito = EscribeArchivoEntero(dir_ / "no" / "e.w06", "x");
    const std::string& mensaje = escrito.Error();
    EXPECT_FALSE(escrito);
    EXPECT_FALSE(mensaje.empty());
    EXPECT_TRUE(Nombres().empty());
}

TEST_F(PlataformaArchivosTest, RenombrarConservaUnArchivoPropioConUnSoloNombre) {
    const fs::path ruta = dir_ / "e.w06";
    EXPECT_TRUE(RenombrarConservaArchivo(ruta));  // no file there yet
    Escribe(ruta, "1");
    EXPECT_TRUE(RenombrarConservaArchivo(ruta));
    // A name relative to the current folder is looked up there.
    fs::current_path(dir_);
    EXPECT_TRUE(RenombrarConservaArchivo(fs::path("e.w06")));
    EXPECT_TRUE(RenombrarConservaArchivo(fs::path("otro.w06")));
}

TEST_F(PlataformaArchivosTest, RenombrarNoConservaUnArchivoConOtroNombre) {
    const fs::path ruta = dir_ / "e.w06";
    Escribe(ruta, "1");
    std::error_code error;
    fs::create_hard_link(ruta, dir_ / "enlace.w06", error);
    if (error) GTEST_SKIP() << "this file system has no hard links: " << error.message();
    const auto enlaces = fs::hard_link_count(ruta, error);
    if (error || enlaces < 2) GTEST_SKIP() << "this file system does not count a file's links";
    EXPECT_FALSE(RenombrarConservaArchivo(ruta));
    fs::current_path(dir_);
    EXPECT_FALSE(RenombrarConservaArchivo(fs::path("enlace.w06")));
}

TEST_F(PlataformaArchivosTest, AnadeAArchivoCreaYLuegoAnadeAlFinal) {
    const fs::path ruta = dir_ / RutaDesdeUtf8("registro ñ.auditoria");
    const Resultado<> primero = AnadeAArchivo(ruta, "uno\n");
    ASSERT_TRUE(primero) << primero.Error();
    const Resultado<> segundo = AnadeAArchivo(ruta, "dos\n");
    ASSERT_TRUE(segundo) << segundo.Error();
    EXPECT_EQ(Lee(ruta), "uno\ndos\n");
    // Nothing to add only checks that the file can be written.
    EXPECT_TRUE(AnadeAArchivo(ruta, {}));
    EXPECT_EQ(Lee(ruta), "uno\ndos\n");
}

TEST_F(PlataformaArchivosTest, AnadeAArchivoEnUnaCarpetaQueNoExisteDiceElMotivo) {
    const Resultado<> anadido = AnadeAArchivo(dir_ / "no" / "e.auditoria", "x");
    EXPECT_FALSE(anadido);
    EXPECT_FALSE(anadido.Error().empty());
    EXPECT_TRUE(Nombres().empty());
}

// What stands where a record file should be and is no plain file is refused
// at once, by the read and by the append, with the same text, and nothing
// behind it is read or written (a FIFO with no writer would block a plain
// open for ever: the test's timeout is the guard).
TEST_F(PlataformaArchivosTest, LoQueNoEsUnArchivoNormalSeRechazaEnSeguida) {
    const fs::path objetivo = dir_ / "objetivo";
    std::ofstream(objetivo, std::ios::binary) << "intacto\n";
    struct Caso {
        const char* nombre;
        std::function<fs::path()> prepara;
        const char* es;
    } casos[] = {
        {"carpeta", [&] { fs::create_directory(dir_ / "carpeta"); return dir_ / "carpeta"; }, "es una carpeta"},
#ifndef _WIN32
        {"tuberia", [&] {
             EXPECT_EQ(::mkfifo((dir_ / "tuberia").c_str(), 0600), 0);
             return dir_ / "tuberia";
         },
         "es una tubería (FIFO)"},
        {"enlace", [&] { fs::create_symlink(objetivo, dir_ / "enlace"); return dir_ / "enlace"; },
         "es un enlace simbólico"},
        {"enlace_roto", [&] { fs::create_symlink(dir_ / "nada", dir_ / "roto"); return dir_ / "roto"; },
         "es un enlace simbólico"},
        {"dispositivo", [] { return fs::path("/dev/null"); }, "es un dispositivo"},
#endif
    };
    for (const Caso& c : casos) {
        const fs::path ruta = c.prepara();
        const std::string esperado = "'" + Utf8DesdeRuta(ruta) + "' " + c.es + ", no un archivo";
        EXPECT_EQ(RechazoNoRegular(ruta), esperado) << c.nombre;
        const Resultado<> anadido = AnadeAArchivo(ruta, "x\n");
        EXPECT_FALSE(anadido) << c.nombre;
        EXPECT_EQ(anadido.Error(), esperado) << c.nombre;
        const auto abierto = ArchivoLectura::Abre(ruta);
        EXPECT_FALSE(abierto) << c.nombre;
        EXPECT_EQ(abierto.Error(), esperado) << c.nombre;
    }
    EXPECT_EQ(Lee(objetivo), "intacto\n");
    EXPECT_FALSE(fs::exists(dir_ / "nada"));
    // A plain file, and a name where nothing is yet, are no refusal.
    EXPECT_EQ(RechazoNoRegular(objetivo), "");
    EXPECT_EQ(RechazoNoRegular(dir_ / "nada"), "");
}

TEST_F(PlataformaArchivosTest, UnArchivoNormalSeLeeEntero) {
    const fs::path ruta = dir_ / RutaDesdeUtf8("registro ñ.auditoria");
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "línea " + std::to_string(i) + "\n";
    std::ofstream(ruta, std::ios::binary) << bytes;
    auto abierto = ArchivoLectura::Abre(ruta);
    ASSERT_TRUE(abierto) << abierto.Error();
    std::string leido;
    char bloque[4096];
    for (std::size_t n; (n = (*abierto)->Lee(bloque, sizeof bloque)) > 0;) leido.append(bloque, n);
    EXPECT_EQ(leido, bytes);
    EXPECT_EQ((*abierto)->Error(), "");
    EXPECT_FALSE(ArchivoLectura::Abre(dir_ / "no existe"));
}

TEST(PlataformaTest, CarpetaDeUnaRuta) {
    struct Caso {
        const char* ruta;
        const char* carpeta;
    };
    const Caso casos[] = {
        {"e.w06", "."},
        {"lab/e.w06", "lab"},
        {"/lab/estudios/e.w06", "/lab/estudios"},
        {"lab/", "lab"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CarpetaDe(fs::path(c.ruta)), fs::path(c.carpeta)) << c.ruta;
}

}  // namespace

#ifndef _WIN32
// A trail made beside a study in a folder shared by a group gets the study's
// group and read/write bits, whatever the creator's umask.
TEST_F(PlataformaArchivosTest, UnArchivoNuevoComparteElGrupoYLosPermisosDelModelo) {
    std::vector<gid_t> grupos(static_cast<std::size_t>(::getgroups(0, nullptr)) + 1);
    grupos.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(grupos.size()), grupos.data())));
    grupos.push_back(::getegid());
    // Another group of the user's, where there is one.
    const auto distinto = std::find_if(grupos.begin(), grupos.end(), [](gid_t g) { return g != ::getegid(); });
    const gid_t otro = distinto != grupos.end() ? *distinto : ::getegid();
    struct Caso {
        mode_t modo;
        gid_t grupo;
    };
    for (const Caso caso : {Caso{0660, otro}, Caso{0640, ::getegid()}, Caso{0600, otro}}) {
        const fs::path estudio = dir_ / "e.w06";
        const fs::path registro = dir_ / "e.w06.auditoria";
        fs::remove(registro);
        { std::ofstream(estudio) << "x"; }
        ASSERT_EQ(::chown(estudio.c_str(), static_cast<uid_t>(-1), caso.grupo), 0);
        ASSERT_EQ(::chmod(estudio.c_str(), caso.modo), 0);
        const mode_t antes = ::umask(022);
        const Resultado<> anadido = AnadeAArchivo(registro, "uno\n", estudio);
        ::umask(antes);
        ASSERT_TRUE(anadido) << anadido.Error();
        struct stat s {};
        ASSERT_EQ(::stat(registro.c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, caso.modo) << std::oct << caso.modo;
        EXPECT_EQ(s.st_gid, caso.grupo);
        // An existing trail keeps what it has.
        ASSERT_EQ(::chmod(estudio.c_str(), 0666), 0);
        ASSERT_TRUE(AnadeAArchivo(registro, "dos\n", estudio));
        ASSERT_EQ(::stat(registro.c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, caso.modo);
    }
}
#endif
