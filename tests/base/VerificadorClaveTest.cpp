// The operating system's own password check. On Linux, through PAM with a
// throw-away user made for the test (as root; skipped otherwise). On Windows
// the network logon is called; under Wine that call is a stub that accepts
// any password, which the test states rather than hides.
#include "base/ClaveSistema.h"
#include "base/IdentidadSistema.h"
#include "base/VerificadorClave.h"
#include "base/VerificadorClaveSistema.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace {

TEST(VerificadorClave, SinContrasenaNiUsuarioNoSePregunta) {
    const Resultado<> sinClave = CompruebaClaveSistema(kServicioPamPredeterminado, IdentidadDelSistema().usuario, "");
    EXPECT_FALSE(sinClave);
    EXPECT_EQ(sinClave.Error(), "falta la contraseña");
    const Resultado<> sinUsuario = CompruebaClaveSistema(kServicioPamPredeterminado, "", "x");
    EXPECT_FALSE(sinUsuario);
    EXPECT_EQ(sinUsuario.Error(), "no se sabe quién ejecuta el programa");
}

TEST(VerificadorClave, BorraMemoriaDejaCeros) {
    char clave[] = "secreto-123";
    BorraMemoria(clave, sizeof clave);
    for (const char c : clave) EXPECT_EQ(c, '\0');
}

#if defined(__linux__)

// A user that exists only during the test, with a known password.
class UsuarioDePrueba {
public:
    UsuarioDePrueba() : nombre_("estabclave" + std::to_string(::getpid())) {
        // (a user left by an earlier run that was killed goes first)
        (void)std::system(("userdel -r " + nombre_ + " >/dev/null 2>&1").c_str());
        creado_ = std::system(("useradd -M -s /usr/sbin/nologin " + nombre_ + " >/dev/null 2>&1").c_str()) == 0 &&
                  std::system(("echo '" + nombre_ + ":" + kClave + "' | chpasswd >/dev/null 2>&1").c_str()) == 0;
    }
    ~UsuarioDePrueba() { (void)std::system(("userdel " + nombre_ + " >/dev/null 2>&1").c_str()); }
    UsuarioDePrueba(const UsuarioDePrueba&) = delete;
    UsuarioDePrueba& operator=(const UsuarioDePrueba&) = delete;

    bool Creado() const { return creado_; }
    const std::string& Nombre() const { return nombre_; }
    static constexpr const char* kClave = "Pru3ba-Firma.Lab7";

private:
    std::string nombre_;
    bool creado_ = false;
};

TEST(VerificadorClave, PamAceptaLaContrasenaYRechazaOtra) {
    if (::geteuid() != 0) GTEST_SKIP() << "Hace falta ser root para crear el usuario de prueba: no se probó PAM.";
    UsuarioDePrueba usuario;
    ASSERT_TRUE(usuario.Creado()) << "no se pudo crear el usuario " << usuario.Nombre();
    VerificadorClaveSistema verificador(kServicioPamPredeterminado);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const Resultado<> bien = verificador.Verifica(usuario.Nombre(), UsuarioDePrueba::kClave);
    const Resultado<> mal = verificador.Verifica(usuario.Nombre(), "Pru3ba-Firma.Lab8");
    const Resultado<> otra = verificador.Verifica(usuario.Nombre(), std::string(UsuarioDePrueba::kClave) + " ");
    const Resultado<> nadie = verificador.Verifica(usuario.Nombre() + "x", UsuarioDePrueba::kClave);
    const std::string &motivoBien = bien.Error(), &motivoMal = mal.Error(), &motivoOtra = otra.Error(),
                      &motivoNadie = nadie.Error();
    const std::string salida = testing::internal::GetCapturedStdout();
    const std::string errores = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bien) << motivoBien;
    EXPECT_EQ(motivoBien, "");
    EXPECT_FALSE(mal);
    EXPECT_EQ(motivoMal, "contraseña incorrecta");
    EXPECT_FALSE(otra);
    EXPECT_FALSE(nadie);
    EXPECT_FALSE(motivoNadie.empty());
    // Nothing of the password is written or returned.
    for (const std::string& texto : {salida, errores, motivoMal, motivoOtra, motivoNadie})
        EXPECT_EQ(texto.find("Firma.Lab"), std::string::npos) << texto;
}

#elif defined(_WIN32)

bool BajoWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(VerificadorClave, InicioDeSesionDeRedDeWindows) {
    const Resultado<> aceptada = CompruebaClaveSistema("", IdentidadDelSistema().usuario, "no-es-la-contrasena-7Q!");
    const std::string& motivo = aceptada.Error();
    if (BajoWine()) {
        // Wine's LogonUserW accepts every password: under Wine this proves
        // only that the Windows form is built, linked and called.
        EXPECT_TRUE(aceptada) << "Wine's LogonUserW answered otherwise: " << motivo;
        std::cout << "[ Wine ] LogonUserW acepta cualquier contraseña: la comprobación no se prueba bajo Wine.\n";
    } else {
        EXPECT_FALSE(aceptada);
        EXPECT_FALSE(motivo.empty());
    }
}

#endif

}  // namespace
