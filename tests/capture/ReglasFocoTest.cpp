#include "capture/ReglasFoco.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using F = FocoCaptura;
using R = RevisionFoco;

TEST(ReglasFoco, CadaControlConSuPaginaSusRevisionesYSuSiguiente) {
    struct Caso {
        F control;
        std::optional<PaginaCaptura> pagina;
        R alSalir;
        R alEntrar;
        F conEnter;
    };
    const Caso casos[] = {
        {F::Metodo, PaginaCaptura::General, R::Ninguna, R::Ninguna, F::Analista},
        {F::Analista, PaginaCaptura::General, R::Ninguna, R::Ninguna, F::Fecha},
        {F::Fecha, PaginaCaptura::General, R::Ninguna, R::Ninguna, F::Condiciones},
        {F::Condiciones, PaginaCaptura::General, R::CuentaCondiciones, R::Ninguna, F::Replicas},
        {F::Replicas, PaginaCaptura::General, R::CuentaReplicas, R::Ninguna, F::Aceptar},
        {F::Aceptar, PaginaCaptura::General, R::Ninguna, R::Ninguna, F::Ninguno},
        {F::Pestanas, std::nullopt, R::Ninguna, R::Ninguna, F::Ninguno},
        {F::Rejilla, PaginaCaptura::Datos, R::SalidaRejilla, R::EntradaRejilla, F::Ninguno},
        {F::Ninguno, std::nullopt, R::Ninguna, R::Ninguna, F::Ninguno},
    };
    for (const Caso& c : casos) {
        const ReglaControl& regla = ReglaDe(c.control);
        SCOPED_TRACE(static_cast<int>(c.control));
        EXPECT_EQ(regla.control, c.control);
        EXPECT_EQ(regla.pagina, c.pagina);
        EXPECT_EQ(PaginaDe(c.control), c.pagina);
        EXPECT_EQ(regla.alSalir, c.alSalir);
        EXPECT_EQ(regla.alEntrar, c.alEntrar);
        EXPECT_EQ(regla.conEnter, c.conEnter);
    }
}

TEST(ReglasFoco, CadaControlTieneUnSoloRenglon) {
    std::set<F> vistos;
    for (const ReglaControl& regla : kReglasControl) {
        EXPECT_NE(regla.control, F::Ninguno);
        EXPECT_TRUE(vistos.insert(regla.control).second) << static_cast<int>(regla.control);
    }
}

TEST(ReglasFoco, EnterRecorreLaPaginaGeneralHastaElBoton) {
    std::vector<F> cadena{F::Metodo};
    while (ReglaDe(cadena.back()).conEnter != F::Ninguno) {
        cadena.push_back(ReglaDe(cadena.back()).conEnter);
        ASSERT_LE(cadena.size(), 8u) << "the chain must end";
    }
    EXPECT_EQ(cadena,
              (std::vector<F>{F::Metodo, F::Analista, F::Fecha, F::Condiciones, F::Replicas, F::Aceptar}));
    for (F control : cadena)
        EXPECT_EQ(PaginaDe(control), PaginaCaptura::General);
}

TEST(ReglasFoco, LaRevisionDeCadaCuentaRegresaASuCampo) {
    EXPECT_EQ(CampoDe(CampoCuenta::Condiciones), F::Condiciones);
    EXPECT_EQ(CampoDe(CampoCuenta::Replicas), F::Replicas);
    // The field a count check sends the user back to is the one that runs it.
    EXPECT_EQ(ReglaDe(CampoDe(CampoCuenta::Condiciones)).alSalir, R::CuentaCondiciones);
    EXPECT_EQ(ReglaDe(CampoDe(CampoCuenta::Replicas)).alSalir, R::CuentaReplicas);
}

struct CasoMovimiento {
    const char* nombre;
    MovimientoFoco movimiento;
    bool ignora;
    bool devuelve;
    R salida;
    R entrada;
};

MovimientoFoco Mueve(F previo, F ahora) {
    MovimientoFoco m;
    m.previo = previo;
    m.ahora = ahora;
    m.previoVisible = true;
    return m;
}
MovimientoFoco DesdeFuera(MovimientoFoco m, bool visible = true) {
    m.desdeFuera = true;
    m.previoVisible = visible;
    return m;
}
MovimientoFoco Moviendo(MovimientoFoco m) {
    m.moviendo = true;
    return m;
}
MovimientoFoco Cerrando(MovimientoFoco m) {
    m.cerrando = true;
    return m;
}

const CasoMovimiento kMovimientos[] = {
    {"DeCondicionesAReplicas", Mueve(F::Condiciones, F::Replicas), false, false, R::CuentaCondiciones,
     R::Ninguna},
    {"DeReplicasAlBoton", Mueve(F::Replicas, F::Aceptar), false, false, R::CuentaReplicas, R::Ninguna},
    {"DeReplicasALasPestanas", Mueve(F::Replicas, F::Pestanas), false, false, R::CuentaReplicas, R::Ninguna},
    {"DeMetodoAAnalista", Mueve(F::Metodo, F::Analista), false, false, R::Ninguna, R::Ninguna},
    {"DeLaRejillaALasPestanas", Mueve(F::Rejilla, F::Pestanas), false, false, R::SalidaRejilla, R::Ninguna},
    {"DeLasPestanasALaRejilla", Mueve(F::Pestanas, F::Rejilla), false, false, R::Ninguna, R::EntradaRejilla},
    {"DeCondicionesALaRejilla", Mueve(F::Condiciones, F::Rejilla), false, false, R::CuentaCondiciones,
     R::EntradaRejilla},
    {"PrimeraVezEnLaRejilla", Mueve(F::Ninguno, F::Rejilla), false, false, R::Ninguna, R::EntradaRejilla},
    {"ElMismoControl", Mueve(F::Condiciones, F::Condiciones), false, false, R::Ninguna, R::Ninguna},
    {"DentroDeLaRejilla", Mueve(F::Rejilla, F::Rejilla), false, false, R::Ninguna, R::Ninguna},
    {"LaVentanaMueveSinRevisar", Moviendo(Mueve(F::Rejilla, F::Condiciones)), false, false, R::Ninguna,
     R::Ninguna},
    {"LaVentanaMueveDesdeFuera", Moviendo(DesdeFuera(Mueve(F::Condiciones, F::Metodo))), false, false,
     R::Ninguna, R::Ninguna},
    {"DeRegresoVuelveAlUltimo", DesdeFuera(Mueve(F::Condiciones, F::Metodo)), false, true, R::Ninguna,
     R::Ninguna},
    {"DeRegresoALaRejilla", DesdeFuera(Mueve(F::Rejilla, F::Pestanas)), false, true, R::Ninguna, R::Ninguna},
    {"DeRegresoConElUltimoOculto", DesdeFuera(Mueve(F::Condiciones, F::Rejilla), false), false, false,
     R::CuentaCondiciones, R::EntradaRejilla},
    {"DeRegresoSinUltimo", DesdeFuera(Mueve(F::Ninguno, F::Metodo)), false, false, R::Ninguna, R::Ninguna},
    {"DeRegresoAlMismo", DesdeFuera(Mueve(F::Replicas, F::Replicas)), false, false, R::Ninguna, R::Ninguna},
    {"AFueraDeLosControles", Mueve(F::Condiciones, F::Ninguno), true, false, R::Ninguna, R::Ninguna},
    {"CerrandoNadaCorre", Cerrando(Mueve(F::Condiciones, F::Replicas)), true, false, R::Ninguna, R::Ninguna},
    {"CerrandoNiRegresa", Cerrando(DesdeFuera(Mueve(F::Condiciones, F::Metodo))), true, false, R::Ninguna,
     R::Ninguna},
};

class DecideFocoCasos : public ::testing::TestWithParam<CasoMovimiento> {};

TEST_P(DecideFocoCasos, RevisaDevuelveOIgnoraSegunElMovimiento) {
    const CasoMovimiento& c = GetParam();
    const PasoFoco paso = DecideFoco(c.movimiento);
    EXPECT_EQ(paso.ignora, c.ignora);
    EXPECT_EQ(paso.devuelve, c.devuelve);
    EXPECT_EQ(paso.salida, c.salida);
    EXPECT_EQ(paso.entrada, c.entrada);
}

INSTANTIATE_TEST_SUITE_P(Casos, DecideFocoCasos, ::testing::ValuesIn(kMovimientos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(ReglasFoco, TrasUnaPestanaLaPaginaGeneralEnfocaElMetodo) {
    EXPECT_EQ(FocoTrasPestana(PaginaCaptura::General), F::Metodo);
    EXPECT_EQ(FocoTrasPestana(PaginaCaptura::Datos), F::Pestanas);
    EXPECT_EQ(kFocoSalidaPorTab, F::Pestanas);
}

TEST(ReglasFoco, UnClicRespondidoPorOtraRevisionNoHaceMas) {
    const struct {
        bool conRaton;
        F pedido;
        F final;
        bool respondido;
    } casos[] = {
        {true, F::Aceptar, F::Replicas, true},    // the check sent the focus back
        {true, F::Aceptar, F::Aceptar, false},    // the check passed
        {false, F::Aceptar, F::Replicas, false},  // by keyboard nothing is swallowed
        {true, F::Rejilla, F::Condiciones, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ClicRespondido(c.conRaton, c.pedido, c.final), c.respondido)
            << c.conRaton << " " << static_cast<int>(c.pedido) << " " << static_cast<int>(c.final);
}

}  // namespace
