#include "capture/Errores.h"
#include "capture/ReglasFoco.h"
#include "capture/ValidaCaptura.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

namespace {

TEstudio Completo() { return EstudioEjemplo(); }

TEST(RevisaCaptura, UnEstudioCompletoPasaAunSinDatosGenerales) {
    TEstudio e = Completo();
    e.Metodo = e.Analista = e.Fecha = "";
    const ResultadoCaptura r = RevisaCaptura(e);
    EXPECT_TRUE(r.aprobado);
    EXPECT_EQ(r.mensaje, "");
}

struct Caso {
    const char* nombre;
    void (*prepara)(TEstudio&);
    const char* mensaje;
    PaginaCaptura pagina;
    FocoCaptura foco;
};

const Caso kCasos[] = {
    {"AmbasCuentasVacias",
     [](TEstudio& e) {
         e.Condiciones = "";
         e.Replicas = "";
     },
     "Falta capturar el número de condiciones de almacenaje-tiempo.", PaginaCaptura::General,
     FocoCaptura::econdicion},
    {"CondicionesUno", [](TEstudio& e) { e.Condiciones = "1"; },
     "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.", PaginaCaptura::General,
     FocoCaptura::econdicion},
    {"OnceCondicionesAceptadas",
     [](TEstudio& e) {
         e.Condiciones = "11";
         e.AceptaReplicaciones();
     },
     "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.", PaginaCaptura::General,
     FocoCaptura::econdicion},
    {"ReplicasVacias", [](TEstudio& e) { e.Replicas = ""; },
     "Falta capturar el número de valoraciones replicaciones.", PaginaCaptura::General,
     FocoCaptura::ereplica},
    {"ReplicasOnce", [](TEstudio& e) { e.Replicas = "11"; },
     "Datos fuera de rango, de 2 a 10 valoraciones replicaciones.", PaginaCaptura::General,
     FocoCaptura::ereplica},
    {"CondicionesCambiadasSinAceptar", [](TEstudio& e) { e.Condiciones = "3"; },
     "El número de columnas para las condiciones de almacenaje, no coincide con el número de "
     "condiciones de almacenaje-tiempo.",
     PaginaCaptura::General, FocoCaptura::econdicion},
    {"AmbasCambiadasSoloColumnas",
     [](TEstudio& e) {
         e.Condiciones = "3";
         e.Replicas = "2";
     },
     "El número de columnas para las condiciones de almacenaje, no coincide con el número de "
     "condiciones de almacenaje-tiempo.",
     PaginaCaptura::General, FocoCaptura::econdicion},
    {"ReplicasCambiadasSinAceptar", [](TEstudio& e) { e.Replicas = "2"; },
     "El número de celdas para las replicaciones, no coincide con el número de replicas.",
     PaginaCaptura::General, FocoCaptura::ereplica},
    {"FaltaTerceraDeLaSegunda", [](TEstudio& e) { e.PonDato(2, 3, ""); },
     "Falta capturar la 3 ª muestra de la condición CondTiemp2.", PaginaCaptura::Datos,
     FocoCaptura::stgdatos},
    {"ElInicialSeRevisaPrimero",
     [](TEstudio& e) {
         e.PonDato(2, 1, "");
         e.PonDato(0, 2, "");
     },
     "Falta capturar la 2 ª muestra de la condición Inicial .", PaginaCaptura::Datos, FocoCaptura::stgdatos},
    {"TituloLeidoDeArchivo",
     [](TEstudio& e) {
         e.TitulosColumna[1] = "Mes 3";
         e.PonDato(1, 1, "");
     },
     "Falta capturar la 1 ª muestra de la condición Mes 3.", PaginaCaptura::Datos, FocoCaptura::stgdatos},
};

class RevisaCapturaCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(RevisaCapturaCasos, RechazaConSuMensajePaginaYFoco) {
    TEstudio e = Completo();
    GetParam().prepara(e);
    const TEstudio antes = e;
    const ResultadoCaptura r = RevisaCaptura(e);
    EXPECT_FALSE(r.aprobado);
    EXPECT_EQ(r.mensaje, GetParam().mensaje);
    // The page shown is the one of the control the check names.
    EXPECT_EQ(PaginaDe(r.foco), GetParam().pagina);
    EXPECT_EQ(r.foco, GetParam().foco);
    EXPECT_EQ(e, antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, RevisaCapturaCasos, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(RevisaCaptura, UnEstudioNuevoVacioPideLaPrimeraDelInicial) {
    const ResultadoCaptura r = RevisaCaptura(TEstudio{});
    EXPECT_EQ(r.mensaje, "Falta capturar la 1 ª muestra de la condición Inicial .");
    EXPECT_EQ(r.foco, FocoCaptura::stgdatos);
    EXPECT_EQ(PaginaDe(r.foco), PaginaCaptura::Datos);
}

TEST(RevisaCaptura, UnaCeldaConBlancosOLetrasCuentaComoCapturada) {
    TEstudio e = Completo();
    e.PonDato(1, 1, "   ");
    e.PonDato(2, 2, "abc");
    EXPECT_TRUE(RevisaCaptura(e).aprobado);
}

TEST(RevisaCaptura, UnaCuentaNoNumericaEsUnErrorDeConversion) {
    TEstudio e = Completo();
    e.Condiciones = "x";
    EXPECT_THROW(RevisaCaptura(e), ErrorConversion);
    e = Completo();
    e.Replicas = "$";
    EXPECT_THROW(RevisaCaptura(e), ErrorConversion);
}

}  // namespace
