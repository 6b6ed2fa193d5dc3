// The record server's schema on a real PostgreSQL server: who and when are
// the server's, nobody rewrites history, a save based on a stale version is
// refused, and the check finds what an administrator's tampering left.
#include "server/RepositorioServidor.h"

#include "server/ServidorDePrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using Parametros = ConexionServidor::Parametros;

std::string NombrePrueba() {
    std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
}

// The first value of the first row.
std::optional<std::string> Valor(ConexionServidor& c, const char* sql, const Parametros& p = {}) {
    const auto r = c.Consulta(sql, p);
    if (!r || r->filas.empty()) return std::nullopt;
    return r->filas.front().front();
}

constexpr const char* kGuarda =
    "SELECT estabilidad.guarda_version($1, $2::integer, convert_to($3, 'UTF8'), 'pc-lab', "
    "'[{\"campo\":\"Dato[0,1]\",\"anterior\":\"98.7\",\"nuevo\":\"97.7\"}]', 'Dato reprocesado')";

constexpr const char* kEvento =
    "SELECT estabilidad.registra_evento($1, 'abierto', 'pc-lab', '{}', '[]', '', $2)";

class RepositorioServidor : public ::testing::Test {
protected:
    void SetUp() override {
        ESTAB_REQUIERE_SERVIDOR();
        servidor_ = std::make_unique<ServidorDePrueba>(NombrePrueba());
        dueno_ = servidor_->Conecta();
        const Resultado<int> creado = CreaRepositorio(*dueno_);
        ASSERT_TRUE(creado) << creado.Error();
        ASSERT_EQ(*creado, VersionEsquemaDelPrograma());
        analista_ = servidor_->Rol("ana", "estabilidad_analistas");
        calidad_ = servidor_->Rol("cali", "estabilidad_calidad");
    }

    std::vector<std::string> Problemas() {
        const Resultado<ComprobacionRepositorio> c = CompruebaRepositorio(*dueno_);
        EXPECT_TRUE(c) << c.Error();
        return c ? c->problemas : std::vector<std::string>{"(no se pudo comprobar)"};
    }

    // Two versions of "lab/e1.w06" and an opening of "lab/e2.w06", saved by the analyst.
    void Historia() {
        auto ana = servidor_->Conecta(analista_);
        ASSERT_EQ(Valor(*ana, kGuarda, {"lab/e1.w06", std::nullopt, "versión uno"}), "1");
        ASSERT_EQ(Valor(*ana, kGuarda, {"lab/e1.w06", "1", "versión dos"}), "2");
        ASSERT_EQ(Valor(*ana, kEvento, {"lab/e2.w06", "abc"}), "1");
    }

    std::unique_ptr<ServidorDePrueba> servidor_;
    std::unique_ptr<ConexionServidor> dueno_;
    std::string analista_, calidad_;
};

TEST_F(RepositorioServidor, SeCreaUnaVezSeActualizaYSeCompruebaSinProblemas) {
    EXPECT_EQ(Problemas(), std::vector<std::string>{});
    const Resultado<int> otraVez = CreaRepositorio(*dueno_);
    ASSERT_FALSE(otraVez);
    EXPECT_NE(otraVez.Error().find("ya tiene el esquema de estabilidad (versión 1)"), std::string::npos);
    const Resultado<int> actualizado = ActualizaRepositorio(*dueno_);
    ASSERT_TRUE(actualizado) << actualizado.Error();
    EXPECT_EQ(*actualizado, VersionEsquemaDelPrograma());
    Historia();
    EXPECT_EQ(Problemas(), std::vector<std::string>{});
}

TEST_F(RepositorioServidor, SinEsquemaLaComprobacionLoDiceYNoSeActualiza) {
    ServidorDePrueba vacio(NombrePrueba() + "_v");
    auto c = vacio.Conecta();
    const Resultado<ComprobacionRepositorio> r = CompruebaRepositorio(*c);
    ASSERT_TRUE(r) << r.Error();
    EXPECT_EQ(r->version, 0);
    EXPECT_EQ(r->problemas, std::vector<std::string>{"el servidor no tiene el esquema de estabilidad"});
    EXPECT_FALSE(ActualizaRepositorio(*c));
}

TEST_F(RepositorioServidor, QuienYCuandoLosPoneElServidor) {
    Historia();
    auto ana = servidor_->Conecta(analista_);
    const auto r = ana->Consulta(
        "SELECT usuario, accion, version::text, estudio_sha256, cambios::text, motivo, "
        "abs(extract(epoch FROM clock_timestamp() - momento)) < 60 "
        "FROM estabilidad.eventos e JOIN estabilidad.estudios s ON s.id = e.estudio "
        "WHERE s.nombre = 'lab/e1.w06' ORDER BY secuencia");
    ASSERT_TRUE(r) << r.Error();
    ASSERT_EQ(r->filas.size(), 2u);
    const auto sha = Valor(*ana, "SELECT encode(sha256(convert_to('versión dos', 'UTF8')), 'hex')");
    EXPECT_EQ(r->filas[1][0], analista_);
    EXPECT_EQ(r->filas[1][1], "guardado");
    EXPECT_EQ(r->filas[1][2], "2");
    EXPECT_EQ(r->filas[1][3], sha);
    EXPECT_EQ(r->filas[1][4], R"([{"campo": "Dato[0,1]", "nuevo": "97.7", "anterior": "98.7"}])");
    EXPECT_EQ(r->filas[1][5], "Dato reprocesado");
    EXPECT_EQ(r->filas[1][6], "t");
    // The version's author too; no function takes a user or a time.
    EXPECT_EQ(Valor(*ana, "SELECT guardada_por FROM estabilidad.versiones WHERE numero = 2"), analista_);
    EXPECT_EQ(Valor(*ana, "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                          "WHERE n.nspname = 'estabilidad' AND (p.proargnames && ARRAY['p_usuario', 'p_momento'])"),
              "0");
}

// Every way to write the history directly, by each role: refused.
TEST_F(RepositorioServidor, NadieCambiaNiBorraLaHistoria) {
    Historia();
    struct Caso {
        const char* sql;
        const char* codigo;  // the refusal's SQLSTATE
    };
    const Caso escrituras[] = {
        {"UPDATE estabilidad.eventos SET motivo = 'otro'", "42501"},
        {"DELETE FROM estabilidad.eventos WHERE secuencia = 2", "42501"},
        {"TRUNCATE estabilidad.eventos CASCADE", "42501"},
        {"UPDATE estabilidad.versiones SET bytes = 'x'", "42501"},
        {"DELETE FROM estabilidad.versiones", "42501"},
        {"TRUNCATE estabilidad.versiones CASCADE", "42501"},
        {"DELETE FROM estabilidad.estudios", "42501"},
        {"UPDATE estabilidad.esquema SET version = 9", "42501"},
        {"TRUNCATE estabilidad.firmas", "42501"},
    };
    const Caso soloDuenos[] = {
        {"INSERT INTO estabilidad.eventos SELECT * FROM estabilidad.eventos LIMIT 0", "42501"},
        {"INSERT INTO estabilidad.versiones SELECT * FROM estabilidad.versiones LIMIT 0", "42501"},
        {"INSERT INTO estabilidad.firmas SELECT * FROM estabilidad.firmas LIMIT 0", "42501"},
    };
    auto ana = servidor_->Conecta(analista_);
    auto cali = servidor_->Conecta(calidad_);
    for (ConexionServidor* c : {ana.get(), cali.get(), dueno_.get()}) {
        for (const Caso& caso : escrituras) {
            EXPECT_FALSE(c->Consulta(caso.sql)) << caso.sql << " como " << c->Descripcion();
            EXPECT_EQ(c->CodigoUltimoError(), caso.codigo) << caso.sql << " como " << c->Descripcion();
        }
    }
    for (ConexionServidor* c : {ana.get(), cali.get()}) {
        for (const Caso& caso : soloDuenos) {
            EXPECT_FALSE(c->Consulta(caso.sql)) << caso.sql;
            EXPECT_EQ(c->CodigoUltimoError(), caso.codigo) << caso.sql;
        }
        // The quality unit reads, and appends nothing.
        EXPECT_EQ(Valor(*c, "SELECT count(*) FROM estabilidad.eventos"), "3");
    }
    EXPECT_FALSE(cali->Consulta(kEvento, {"lab/e3.w06", ""}));
    EXPECT_EQ(cali->CodigoUltimoError(), "42501");
    EXPECT_EQ(Valor(*dueno_, "SELECT count(*) FROM estabilidad.eventos"), "3");
    EXPECT_EQ(Problemas(), std::vector<std::string>{});
}

TEST_F(RepositorioServidor, UnGuardadoSobreUnaVersionQueYaNoEsLaUltimaSeRechaza) {
    Historia();
    auto ana = servidor_->Conecta(analista_);
    struct Caso {
        std::optional<std::string> basadaEn;
        const char* mensaje;
    };
    const Caso viejos[] = {{std::nullopt, "el estudio lab/e1.w06 ya va en la versión 2, no en la 0"},
                           {"1", "el estudio lab/e1.w06 ya va en la versión 2, no en la 1"},
                           {"3", "el estudio lab/e1.w06 ya va en la versión 2, no en la 3"}};
    for (const Caso& caso : viejos) {
        const auto r = ana->Consulta(kGuarda, {"lab/e1.w06", caso.basadaEn, "otra"});
        ASSERT_FALSE(r);
        EXPECT_EQ(r.Error(), caso.mensaje);
        EXPECT_EQ(ana->CodigoUltimoError(), "40001");
    }
    EXPECT_EQ(Valor(*ana, "SELECT count(*) FROM estabilidad.versiones"), "2");
    EXPECT_EQ(Valor(*ana, "SELECT count(*) FROM estabilidad.eventos"), "3");
}

// Two analysts save on the same version at the same moment: exactly one is kept.
TEST_F(RepositorioServidor, DosGuardadosALaVezSobreLaMismaVersionUnoSolo) {
    Historia();
    for (int ronda = 0; ronda < 10; ++ronda) {
        const std::string base = std::to_string(2 + ronda);
        std::optional<std::string> numeros[2];
        std::string codigos[2];
        std::thread hilos[2];
        for (int i = 0; i < 2; ++i)
            hilos[i] = std::thread([&, i] {
                auto c = servidor_->Conecta(analista_);
                const auto r = c->Consulta(kGuarda, {"lab/e1.w06", base, "ronda " + base + " de " + std::to_string(i)});
                if (r) numeros[i] = r->filas.at(0).at(0);
                codigos[i] = c->CodigoUltimoError();
            });
        for (std::thread& h : hilos) h.join();
        EXPECT_NE(numeros[0].has_value(), numeros[1].has_value()) << "ronda " << ronda;
        EXPECT_EQ(numeros[0].value_or(numeros[1].value_or("")), std::to_string(3 + ronda));
        EXPECT_EQ(codigos[0] + codigos[1], "40001");
    }
    EXPECT_EQ(Problemas(), std::vector<std::string>{});
}

// A study's name is a value, never SQL.
TEST_F(RepositorioServidor, UnNombreConComillasSeGuardaTalCual) {
    auto ana = servidor_->Conecta(analista_);
    const std::string nombre = "x'); DROP TABLE estabilidad.eventos; --";
    ASSERT_EQ(Valor(*ana, kEvento, {nombre, ""}), "1");
    EXPECT_EQ(Valor(*ana, "SELECT nombre FROM estabilidad.estudios"), nombre);
    EXPECT_EQ(Valor(*ana, "SELECT count(*) FROM estabilidad.eventos"), "1");
}

// What an administrator who switches the triggers off can do, and what the check then says.
TEST_F(RepositorioServidor, LaComprobacionEncuentraCadaManipulacion) {
    struct Caso {
        const char* manipulacion;
        std::vector<std::string> problemas;
    };
    const Caso casos[] = {
        {"UPDATE estabilidad.eventos SET motivo = 'otro' WHERE secuencia = 2",
         {"estudio «lab/e1.w06», evento 2: su contenido no es el que se registró"}},
        {"UPDATE estabilidad.eventos SET usuario = 'jefa_calidad' WHERE secuencia = 1 AND accion = 'abierto'",
         {"estudio «lab/e2.w06», evento 1: su contenido no es el que se registró"}},
        {"DELETE FROM estabilidad.eventos WHERE secuencia = 1 AND version = 1",
         {"estudio «lab/e1.w06», evento 2: falta un evento antes de este",
          "estudio «lab/e1.w06», versión 1: no tiene su evento de guardado"}},
        {"DELETE FROM estabilidad.eventos WHERE accion = 'abierto'", {"estudio «lab/e2.w06»: no tiene ningún evento"}},
        {"UPDATE estabilidad.versiones SET bytes = 'x' WHERE numero = 1",
         {"estudio «lab/e1.w06», versión 1: sus bytes no son los que se guardaron"}},
        {"DELETE FROM estabilidad.versiones WHERE numero = 1",
         {"estudio «lab/e1.w06», versión 2: falta una versión antes de esta"}},
    };
    for (const Caso& caso : casos) {
        ServidorDePrueba servidor(NombrePrueba() + "_" + std::to_string(&caso - casos));
        auto dueno = servidor.Conecta();
        ASSERT_TRUE(CreaRepositorio(*dueno));
        const std::string rol = servidor.Rol("ana", "estabilidad_analistas");
        auto ana = servidor.Conecta(rol);
        ASSERT_EQ(Valor(*ana, kGuarda, {"lab/e1.w06", std::nullopt, "versión uno"}), "1");
        ASSERT_EQ(Valor(*ana, kGuarda, {"lab/e1.w06", "1", "versión dos"}), "2");
        ASSERT_EQ(Valor(*ana, kEvento, {"lab/e2.w06", "abc"}), "1");
        for (const char* tabla : {"eventos", "versiones"})
            ASSERT_TRUE(dueno->EjecutaGuion(std::string("ALTER TABLE estabilidad.") + tabla +
                                            " DISABLE TRIGGER no_cambia"));
        ASSERT_TRUE(dueno->EjecutaGuion(caso.manipulacion)) << caso.manipulacion;
        for (const char* tabla : {"eventos", "versiones"})
            ASSERT_TRUE(dueno->EjecutaGuion(std::string("ALTER TABLE estabilidad.") + tabla +
                                            " ENABLE TRIGGER no_cambia"));
        const Resultado<ComprobacionRepositorio> c = CompruebaRepositorio(*dueno);
        ASSERT_TRUE(c) << c.Error();
        EXPECT_EQ(c->problemas, caso.problemas) << caso.manipulacion;
    }
}

TEST_F(RepositorioServidor, LaComprobacionEncuentraDerechosYDisparadoresDeMas) {
    struct Caso {
        const char* cambio;
        std::vector<std::string> problemas;
    };
    const Caso casos[] = {
        {"GRANT UPDATE ON estabilidad.eventos TO estabilidad_analistas",
         {"el rol estabilidad_analistas puede hacer UPDATE en la tabla eventos"}},
        {"GRANT INSERT ON estabilidad.firmas TO estabilidad_calidad",
         {"el rol estabilidad_calidad puede hacer INSERT en la tabla firmas"}},
        {"GRANT DELETE ON estabilidad.versiones TO PUBLIC",
         {"el rol estabilidad_analistas puede hacer DELETE en la tabla versiones",
          "el rol estabilidad_calidad puede hacer DELETE en la tabla versiones",
          "todos (PUBLIC) pueden hacer DELETE en la tabla versiones"}},
        {"ALTER TABLE estabilidad.versiones DISABLE TRIGGER no_vacia",
         {"la tabla versiones no tiene en vigor el disparador no_vacia"}},
        {"ALTER FUNCTION estabilidad.registra_evento(text, text, text, jsonb, jsonb, text, text) SECURITY INVOKER",
         {"la función estabilidad.registra_evento no corre con los derechos de su dueño"}},
        {"ALTER FUNCTION estabilidad.guarda_version(text, integer, bytea, text, jsonb, text) RESET search_path",
         {"la función estabilidad.guarda_version no fija su search_path"}},
        {"GRANT EXECUTE ON FUNCTION estabilidad.guarda_version(text, integer, bytea, text, jsonb, text) TO PUBLIC",
         {"la función estabilidad.guarda_version la puede llamar cualquiera (PUBLIC)"}},
    };
    for (const Caso& caso : casos) {
        ASSERT_TRUE(dueno_->EjecutaGuion("BEGIN"));
        ASSERT_TRUE(dueno_->EjecutaGuion(caso.cambio)) << caso.cambio;
        const std::vector<std::string> problemas = Problemas();
        ASSERT_TRUE(dueno_->EjecutaGuion("ROLLBACK"));
        EXPECT_EQ(problemas, caso.problemas) << caso.cambio;
    }
    EXPECT_EQ(Problemas(), std::vector<std::string>{});
}

}  // namespace
