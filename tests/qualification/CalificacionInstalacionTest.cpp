#include "qualification/CalificacionInstalacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Not SHA-256: a stand-in with its shape (64 hex digits) that changes with
// every byte, so that the check's logic is tested without a hashing library.
std::optional<std::string> HashDePrueba(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(hex) + hex + hex + hex;
}

void Escribe(const fs::path& ruta, const std::string& texto) {
    fs::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary) << texto;
}

// The manifest of every file under the folder, as scripts/manifiesto.py
// writes it (and as anyone who changes a file can write it again).
std::string Manifiesto(const fs::path& carpeta) {
    std::vector<std::string> rutas;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(carpeta))
        if (e.is_regular_file() && e.path().filename() != kNombreManifiesto)
            rutas.push_back(e.path().lexically_relative(carpeta).generic_string());
    std::sort(rutas.begin(), rutas.end());
    std::string texto;
    for (const std::string& r : rutas)
        texto += *HashDePrueba(carpeta / r) + "  " + r + "\n";
    return texto;
}

constexpr const char* kPrograma = "estabilidad.exe";

class Instalacion : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, also when another build runs the same test at once.
        carpeta_ = fs::temp_directory_path() /
                   ("calificacion-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        Entrega();
    }
    // The folder as shipped: its manifest, and the values the program carries
    // (every file but the program itself).
    void Entrega() {
        fs::remove_all(carpeta_);
        Escribe(carpeta_ / kPrograma, "programa");
        Escribe(carpeta_ / "Qt6Core.dll", "biblioteca");
        Escribe(carpeta_ / "ayuda" / "contenido.html", "<html>ayuda</html>");
        Escribe(carpeta_ / "platforms" / "qwindows.dll", "plugin");
        const std::string manifiesto = Manifiesto(carpeta_);
        Escribe(carpeta_ / kNombreManifiesto, manifiesto);
        incorporadas_.clear();
        std::istringstream lineas(manifiesto);
        for (std::string linea; std::getline(lineas, linea);)
            if (linea.substr(66) != kPrograma) incorporadas_ += linea + "\n";
    }
    void TearDown() override { fs::remove_all(carpeta_); }
    HuellasEntrega Huellas() const { return {incorporadas_, {kPrograma}, "programa.huellas.sha256"}; }
    ResultadoInstalacion Revisa() const { return CalificacionInstalacion(carpeta_, HashDePrueba, Huellas()); }
    fs::path carpeta_;
    std::string incorporadas_;
};

TEST_F(Instalacion, TalComoSeEntregoPasa) {
    const ResultadoInstalacion r = Revisa();
    EXPECT_TRUE(r.Pasa()) << r.error;
    EXPECT_EQ(r.archivos, 4);
    EXPECT_EQ(r.correctos, 4);
}

TEST_F(Instalacion, UnaPaginaDeAyudaOUnaBibliotecaCambiadaFallaNombrandoLa) {
    Escribe(carpeta_ / "ayuda" / "contenido.html", "<html>ayuda cambiada</html>");
    Escribe(carpeta_ / "Qt6Core.dll", "bibliotecA");
    const ResultadoInstalacion r = Revisa();
    EXPECT_FALSE(r.Pasa());
    EXPECT_EQ(r.modificados, (std::vector<std::string>{"Qt6Core.dll", "ayuda/contenido.html"}));
    EXPECT_EQ(r.correctos, 2);
}

TEST_F(Instalacion, FaltantesYSobrantesSeNombran) {
    fs::remove(carpeta_ / "platforms" / "qwindows.dll");
    Escribe(carpeta_ / "platforms" / "qminimal.dll", "otro");
    Escribe(carpeta_ / "extra.txt", "x");
    const ResultadoInstalacion r = Revisa();
    EXPECT_FALSE(r.Pasa());
    EXPECT_EQ(r.faltantes, std::vector<std::string>{"platforms/qwindows.dll"});
    EXPECT_EQ(r.sobrantes, (std::vector<std::string>{"extra.txt", "platforms/qminimal.dll"}));
    EXPECT_TRUE(r.modificados.empty());
}

// The uninstaller the installer writes at the top is named apart; the same
// name anywhere else is an extra file like any other.
TEST_F(Instalacion, ElDesinstaladorNoSobraSoloArribaDeLaCarpeta) {
    Escribe(carpeta_ / "desinstalar.exe", "desinstalador");
    ResultadoInstalacion r = Revisa();
    EXPECT_TRUE(r.Pasa());
    EXPECT_EQ(r.delInstalador, std::vector<std::string>{"desinstalar.exe"});
    EXPECT_TRUE(r.sobrantes.empty());
    Escribe(carpeta_ / "ayuda" / "desinstalar.exe", "otro");
    r = Revisa();
    EXPECT_FALSE(r.Pasa());
    EXPECT_EQ(r.sobrantes, std::vector<std::string>{"ayuda/desinstalar.exe"});
}

TEST_F(Instalacion, UnArchivoQueNoSePuedeLeerCuentaComoModificado) {
    const ResultadoInstalacion r = CalificacionInstalacion(
        carpeta_, [](const fs::path& p) { return p.filename() == "estabilidad.exe" ? std::nullopt : HashDePrueba(p); },
        Huellas());
    EXPECT_EQ(r.modificados, std::vector<std::string>{"estabilidad.exe"});
}

TEST_F(Instalacion, SinManifiestoOConUnaLineaMalaFalla) {
    fs::remove(carpeta_ / kNombreManifiesto);
    ResultadoInstalacion r = Revisa();
    EXPECT_FALSE(r.Pasa());
    EXPECT_NE(r.error.find("no se encuentra el manifiesto"), std::string::npos);
    Escribe(carpeta_ / kNombreManifiesto, "");
    EXPECT_FALSE(Revisa().Pasa());  // an empty manifest proves nothing
    Escribe(carpeta_ / kNombreManifiesto, std::string(64, 'a') + "  ../fuera.txt\n");
    r = Revisa();
    EXPECT_FALSE(r.Pasa());
    EXPECT_NE(r.error.find("línea 1 del manifiesto no válida"), std::string::npos) << r.error;
}

// Each file against the value the program carries and against the manifest:
// a change fails whether or not the manifest was written again to match it;
// only the program itself, which cannot carry its own value, passes when it
// and its line are both rewritten, and then the hash the report shows is not
// the published one.
TEST_F(Instalacion, CadaArchivoContraLaHuellaDelProgramaYElManifiesto) {
    using Nombres = std::vector<std::string>;
    const auto cambia = [](const char* ruta) { return [=](const fs::path& c) { Escribe(c / ruta, "otro"); }; };
    struct Caso {
        const char* nombre;
        std::function<void(const fs::path&)> altera;
        bool rehaceManifiesto;
        Nombres faltantes, modificados, sobrantes, alterado;
        bool pasa;
        bool programaComoSeEntrego;  // the program's printed hash is the published one
    };
    const Caso casos[] = {
        {"tal como se entregó", [](const fs::path&) {}, false, {}, {}, {}, {}, true, true},
        {"archivo cambiado", cambia("ayuda/contenido.html"), false, {}, {"ayuda/contenido.html"}, {}, {}, false, true},
        {"archivo cambiado y manifiesto rehecho", cambia("ayuda/contenido.html"), true, {},
         {"ayuda/contenido.html"}, {}, {"ayuda/contenido.html"}, false, true},
        {"biblioteca cambiada y manifiesto rehecho", cambia("platforms/qwindows.dll"), true, {},
         {"platforms/qwindows.dll"}, {}, {"platforms/qwindows.dll"}, false, true},
        {"falta", [](const fs::path& c) { fs::remove(c / "Qt6Core.dll"); }, false, {"Qt6Core.dll"}, {}, {}, {},
         false, true},
        {"falta y manifiesto rehecho", [](const fs::path& c) { fs::remove(c / "Qt6Core.dll"); }, true,
         {"Qt6Core.dll"}, {}, {}, {"Qt6Core.dll"}, false, true},
        {"sobra", cambia("platforms/qoffscreen.dll"), false, {}, {}, {"platforms/qoffscreen.dll"}, {}, false, true},
        {"sobra y manifiesto rehecho", cambia("platforms/qoffscreen.dll"), true, {}, {},
         {"platforms/qoffscreen.dll"}, {"platforms/qoffscreen.dll"}, false, true},
        {"programa cambiado", cambia(kPrograma), false, {}, {kPrograma}, {}, {}, false, false},
        {"programa cambiado y manifiesto rehecho", cambia(kPrograma), true, {}, {}, {}, {}, true, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Entrega();
        const std::string original = *HashDePrueba(carpeta_ / kPrograma);
        caso.altera(carpeta_);
        if (caso.rehaceManifiesto) Escribe(carpeta_ / kNombreManifiesto, Manifiesto(carpeta_));
        const ResultadoInstalacion r = Revisa();
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.faltantes, caso.faltantes);
        EXPECT_EQ(r.modificados, caso.modificados);
        EXPECT_EQ(r.sobrantes, caso.sobrantes);
        EXPECT_EQ(r.manifiestoAlterado, caso.alterado);
        EXPECT_EQ(r.Pasa(), caso.pasa);
        EXPECT_EQ(r.incorporadas, 3);
        // What the reviewer compares with the published values.
        ASSERT_EQ(r.aComparar.size(), 2u);
        EXPECT_EQ(r.aComparar[0].ruta, kPrograma);
        EXPECT_EQ(r.aComparar[0].sha256, HashDePrueba(carpeta_ / kPrograma).value_or(""));
        EXPECT_EQ(r.aComparar[0].sha256 == original, caso.programaComoSeEntrego);
        EXPECT_EQ(r.aComparar[1].ruta, kNombreManifiesto);
        EXPECT_EQ(r.aComparar[1].sha256, *HashDePrueba(carpeta_ / kNombreManifiesto));
    }
}

// A manifest line changed alone (the file as shipped) is named; a program
// built without its values fails rather than trusting the manifest alone.
TEST_F(Instalacion, UnaLineaCambiadaOUnProgramaSinHuellasFalla) {
    std::string manifiesto = Manifiesto(carpeta_);
    manifiesto.replace(manifiesto.find("  Qt6Core.dll") - 64, 64, std::string(64, '0'));
    Escribe(carpeta_ / kNombreManifiesto, manifiesto);
    ResultadoInstalacion r = Revisa();
    EXPECT_FALSE(r.Pasa());
    EXPECT_EQ(r.manifiestoAlterado, std::vector<std::string>{"Qt6Core.dll"});
    EXPECT_TRUE(r.modificados.empty());
    Entrega();
    r = CalificacionInstalacion(carpeta_, HashDePrueba, HuellasEntrega{"", {kPrograma}, ""});
    EXPECT_FALSE(r.Pasa());
    EXPECT_EQ(r.error, "el programa no lleva las huellas de los archivos entregados");
}

TEST(Manifiesto, LineasComoLasEscribeSha256sum) {
    const std::string h(64, 'f');
    const Resultado<std::vector<EntradaManifiesto>> leido =
        LeeManifiesto(h + "  a b.txt\r\n\n" + h + " *dir/x.dll\n");
    ASSERT_TRUE(leido) << leido.Error();
    const std::vector<EntradaManifiesto>& e = *leido;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].ruta, "a b.txt");
    EXPECT_EQ(e[1].ruta, "dir/x.dll");
    for (const std::string& malo : {h + " a", std::string(63, 'f') + "   a", std::string(64, 'F') + "  a",
                                   h + "  /abs", h + "  c:/x", h + "  a\\b", h + "  a//b", h + "  ./a"}) {
        EXPECT_FALSE(LeeManifiesto(malo + "\n")) << malo;
    }
}

}  // namespace
