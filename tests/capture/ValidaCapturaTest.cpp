#include "capture/ErrorConversion.h"
#include "capture/ReglasFoco.h"
#include "capture/ValidaCaptura.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

namespace {

Estudio Completo() { return EstudioEjemplo(); }

TEST(RevisaCaptura, UnEstudioCompletoPasaAunSinDatosGenerales) {
    Estudio e = Completo();
    e.Metodo = e.Analista = e.Fecha = "";
    const ResultadoCaptura r = RevisaCaptura(e);
    EXPECT_TRUE(r.aprobado);
    EXPECT_EQ(r.mensaje, "");
}

struct Caso {
    const char* nombre;
    void (*prepara)(Estudio&);
    const char* mensaje;
    PaginaCaptura pagina;
    FocoCaptura foco;
};

const Caso kCasos[] = {
    {"AmbasCuentasVacias",
     [](Estudio& e) {
         e.Condiciones = "";
         e.Replicas = "";
     },
     "Falta capturar el número de condiciones de almacenaje-tiempo.", PaginaCaptura::General,
     FocoCaptura::Condiciones},
    {"CondicionesUno", [](Estudio& e) { e.Condiciones = "1"; },
     "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.", PaginaCaptura::General,
     FocoCaptura::Condiciones},
    {"OnceCondicionesAceptadas",
     [](Estudio& e) {
         e.Condiciones = "11";
         e.AceptaReplicaciones();
     },
     "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.", PaginaCaptura::General,
     FocoCaptura::Condiciones},
    {"ReplicasVacias", [](Estudio& e) { e.Replicas = ""; },
     "Falta capturar el número de valoraciones replicaciones.", PaginaCaptura::General,
     FocoCaptura::Replicas},
    {"ReplicasOnce", [](Estudio& e) { e.Replicas = "11"; },
     "Datos fuera de rango, de 2 a 10 valoraciones replicaciones.", PaginaCaptura::General,
     FocoCaptura::Replicas},
    {"CondicionesCambiadasSinAceptar", [](Estudio& e) { e.Condiciones = "3"; },
     "El número de columnas para las condiciones de almacenaje, no coincide con el número de "
     "condiciones de almacenaje-tiempo.",
     PaginaCaptura::General, FocoCaptura::Condiciones},
    {"AmbasCambiadasSoloColumnas",
     [](Estudio& e) {
         e.Condiciones = "3";
         e.Replicas = "2";
     },
     "El número de columnas para las condiciones de almacenaje, no coincide con el número de "
     "condiciones de almacenaje-tiempo.",
     PaginaCaptura::General, FocoCaptura::Condiciones},
    {"ReplicasCambiadasSinAceptar", [](Estudio& e) { e.Replicas = "2"; },
     "El número de celdas para las replicaciones, no coincide con el número de replicas.",
     PaginaCaptura::General, FocoCaptura::Replicas},
    {"FaltaTerceraDeLaSegunda", [](Estudio& e) { e.PonDato(2, 3, ""); },
     "Falta capturar la 3 ª muestra de la condición CondTiemp2.", PaginaCaptura::Datos, FocoCaptura::Rejilla},
    {"ElInicialSeRevisaPrimero",
     [](Estudio& e) {
         e.PonDato(2, 1, "");
         e.PonDato(0, 2, "");
     },
     "Falta capturar la 2 ª muestra de la condición Inicial .", PaginaCaptura::Datos, FocoCaptura::Rejilla},
    {"TituloLeidoDeArchivo",
     [](Estudio& e) {
         e.TitulosColumna[1] = "Mes 3";
         e.PonDato(1, 1, "");
     },
     "Falta capturar la 1 ª muestra de la condición Mes 3.", PaginaCaptura::Datos, FocoCaptura::Rejilla},
};

class RevisaCapturaCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(RevisaCapturaCasos, RechazaConSuMensajePaginaYFoco) {
    Estudio e = Completo();
    GetParam().prepara(e);
    const Estudio antes = e;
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
    const ResultadoCaptura r = RevisaCaptura(Estudio{});
    EXPECT_EQ(r.mensaje, "Falta capturar la 1 ª muestra de la condición Inicial .");
    EXPECT_EQ(r.foco, FocoCaptura::Rejilla);
    EXPECT_EQ(PaginaDe(r.foco), PaginaCaptura::Datos);
}

TEST(RevisaCaptura, UnaCeldaConBlancosOLetrasCuentaComoCapturada) {
    Estudio e = Completo();
    e.PonDato(1, 1, "   ");
    e.PonDato(2, 2, "abc");
    EXPECT_TRUE(RevisaCaptura(e).aprobado);
}

TEST(RevisaCaptura, UnaCuentaNoNumericaEsUnErrorDeConversion) {
    Estudio e = Completo();
    e.Condiciones = "x";
    EXPECT_THROW(RevisaCaptura(e), ErrorConversion);
    e = Completo();
    e.Replicas = "$";
    EXPECT_THROW(RevisaCaptura(e), ErrorConversion);
}

}  // namespace
