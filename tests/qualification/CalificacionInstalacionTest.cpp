#include "qualification/CalificacionInstalacion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

class Instalacion : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own, also when another build runs the same test at once.
        carpeta_ = fs::temp_directory_path() /
                   ("calificacion-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::remove_all(carpeta_);
        Escribe(carpeta_ / "estabilidad.exe", "programa");
        Escribe(carpeta_ / "Qt6Core.dll", "biblioteca");
        Escribe(carpeta_ / "ayuda" / "contenido.html", "<html>ayuda</html>");
        Escribe(carpeta_ / "platforms" / "qwindows.dll", "plugin");
        std::string manifiesto;
        for (const char* r : {"Qt6Core.dll", "ayuda/contenido.html", "estabilidad.exe", "platforms/qwindows.dll"})
            manifiesto += *HashDePrueba(carpeta_ / r) + "  " + r + "\n";
        Escribe(carpeta_ / kNombreManifiesto, manifiesto);
    }
    void TearDown() override { fs::remove_all(carpeta_); }
    ResultadoInstalacion Revisa() const { return CalificacionInstalacion(carpeta_, HashDePrueba); }
    fs::path carpeta_;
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
    const ResultadoInstalacion r = CalificacionInstalacion(carpeta_, [](const fs::path& p) {
        return p.filename() == "estabilidad.exe" ? std::nullopt : HashDePrueba(p);
    });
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
