#include "audit/CambiosEstudio.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct CasoCambio {
    const char* nombre;
    std::function<void(Estudio&)> edita;
    std::vector<CambioCampo> esperados;
};

class CambiosEstudioTest : public ::testing::TestWithParam<CasoCambio> {};

TEST_P(CambiosEstudioTest, CadaEdicionDaSusCambios) {
    const Estudio antes = EstudioEjemplo();
    Estudio despues = antes;
    GetParam().edita(despues);
    EXPECT_EQ(CambiosEntre(antes, despues), GetParam().esperados);
}

const CasoCambio kCasos[] = {
    {"ninguno", [](Estudio&) {}, {}},
    {"metodo", [](Estudio& e) { e.Metodo = "Valoración por UV"; },
     {{"Metodo", "Valoración por HPLC", "Valoración por UV"}}},
    {"celda", [](Estudio& e) { e.PonDato(1, 2, "99.5"); }, {{"Dato[1,2]", "99", "99.5"}}},
    {"celda_vaciada", [](Estudio& e) { e.PonDato(0, 3, ""); }, {{"Dato[0,3]", "102", ""}}},
    {"blanco_al_final_cuenta", [](Estudio& e) { e.PonDato(2, 1, "103 "); }, {{"Dato[2,1]", "103", "103 "}}},
    {"titulos", [](Estudio& e) {
         e.TitulosColumna[1] = "40 °C";
         e.PonTituloMuestra(3, "Lote 3");
     },
     {{"TituloColumna[1]", "CondTiemp1", "40 °C"}, {"TituloMuestra[3]", "Muestra 3", "Lote 3"}}},
    {"varios_en_orden_del_archivo", [](Estudio& e) {
         e.PonDato(2, 3, "106");
         e.Fecha = "16/12/2026";
         e.PonDato(0, 1, "100.0");
     },
     {{"Fecha", "15/12/2026", "16/12/2026"}, {"Dato[0,1]", "100", "100.0"}, {"Dato[2,3]", "105", "106"}}},
    {"una_condicion_menos", [](Estudio& e) {
         e.Condiciones = "1";
         e.Dimensiona(2, 3);
         e.TitulosColumna.resize(2);
     },
     {{"Condiciones", "2", "1"},
      {"TituloColumna[2]", "CondTiemp2", ""},
      {"Dato[2,1]", "103", ""},
      {"Dato[2,2]", "104", ""},
      {"Dato[2,3]", "105", ""}}},
    {"un_renglon_mas", [](Estudio& e) {
         e.Replicas = "4";
         e.Dimensiona(3, 4);
         e.PonTituloMuestra(4, "Muestra 4");
         e.PonDato(0, 4, "101");
     },
     {{"Replicas", "3", "4"}, {"TituloMuestra[4]", "", "Muestra 4"}, {"Dato[0,4]", "", "101"}}},
};

INSTANTIATE_TEST_SUITE_P(Ediciones, CambiosEstudioTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(CambiosEstudio, UnEstudioNuevoDaCadaValorEscrito) {
    // Creation: everything typed is a change from the empty study.
    Estudio vacio;
    vacio.Condiciones.clear();
    vacio.Replicas.clear();
    vacio.Dimensiona(0, 0);
    vacio.TitulosColumna.clear();
    const auto cambios = CambiosEntre(vacio, EstudioEjemplo());
    // 5 fields, 3 column titles, 3 row titles, 9 cells.
    ASSERT_EQ(cambios.size(), 20u);
    EXPECT_EQ(cambios.front(), (CambioCampo{"Metodo", "", "Valoración por HPLC"}));
    EXPECT_EQ(cambios.back(), (CambioCampo{"Dato[2,3]", "", "105"}));
}

}  // namespace

namespace {

// A change as a person reads it: a cell with the titles of its condition and
// replicate that the study has (an empty title left out).
TEST(CambiosEstudio, TextoDeCadaCambio) {
    Estudio e = EstudioEjemplo();
    e.TitulosColumna[1] = "40 °C 6M";
    e.TitulosColumna[2] = "";
    struct Caso {
        CambioCampo cambio;
        const char* texto;
    };
    const Caso casos[] = {
        {{"Dato[1,6]", "100.2", "100.9"}, "Dato[1,6] (40 °C 6M): 100.2 → 100.9"},
        {{"Dato[2,3]", "", "98.1"}, "Dato[2,3] (Muestra 3): (vacío) → 98.1"},
        {{"Analista", "Eva", ""}, "Analista: Eva → (vacío)"},
        {{"TituloMuestra[2]", "M2", "R2"}, "TituloMuestra[2]: M2 → R2"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoCambio(c.cambio, e), c.texto);
    const std::vector<CambioCampo> tres(3, CambioCampo{"Analista", "a", "b"});
    EXPECT_EQ(LineasCambios(tres, e, 2),
              (std::vector<std::string>{"Analista: a → b", "Analista: a → b", "… y 1 diferencia más."}));
    EXPECT_EQ(LineasCambios(tres, e, 1).back(), "… y 2 diferencias más.");
    EXPECT_EQ(LineasCambios(tres, e, 3), std::vector<std::string>(3, "Analista: a → b"));
}

}  // namespace
