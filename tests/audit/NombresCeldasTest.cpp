// The names beside a cell's coordinates, for the reason box and the viewer.
#include "audit/NombresCeldas.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

namespace {

struct CasoCampo {
    const char* campo;
    const char* visto;
};

// The worked example's titles: "Inicial " (with its blank), CondTiemp1,
// CondTiemp2; Muestra 1 .. 3.
TEST(NombresCeldas, CadaCampoComoSeLee) {
    const CasoCampo casos[] = {
        {"Dato[1,3]", "Dato[1,3] (CondTiemp1, Muestra 3)"},
        {"Dato[0,1]", "Dato[0,1] (Inicial, Muestra 1)"},
        {"Dato[2,2]", "Dato[2,2] (CondTiemp2, Muestra 2)"},
        {"Dato[3,1]", "Dato[3,1] (Muestra 1)"},  // a column the study no longer has
        {"Dato[9,9]", "Dato[9,9]"},
        {"Metodo", "Metodo"},
        {"TituloColumna[1]", "TituloColumna[1]"},
        {"TituloMuestra[2]", "TituloMuestra[2]"},
        {"Dato[1,3", "Dato[1,3"},
        {"Dato[1,3]x", "Dato[1,3]x"},
        {"Dato[,3]", "Dato[,3]"},
        {"Dato[1, 3]", "Dato[1, 3]"},
        {"Dato[1;3]", "Dato[1;3]"},
        {"Dato[-1,3]", "Dato[-1,3] (Muestra 3)"},
        {"dato[1,3]", "dato[1,3]"},
    };
    const TitulosCampos titulos = TitulosDe(EstudioEjemplo());
    for (const CasoCampo& caso : casos)
        EXPECT_EQ(CampoConNombres(caso.campo, titulos), caso.visto) << caso.campo;
}

TEST(NombresCeldas, TitulosPropiosSinBlancosYVaciosFuera) {
    Estudio e = EstudioEjemplo();
    e.TitulosColumna[1] = "  40 °C / 75 % HR\t";
    e.PonTituloMuestra(2, "");
    e.PonTituloMuestra(3, "Lote B-7");
    const TitulosCampos titulos = TitulosDe(e);
    EXPECT_EQ(CampoConNombres("Dato[1,3]", titulos), "Dato[1,3] (40 °C / 75 % HR, Lote B-7)");
    EXPECT_EQ(CampoConNombres("Dato[1,2]", titulos), "Dato[1,2] (40 °C / 75 % HR)");
    e.TitulosColumna[1] = " ";
    EXPECT_EQ(CampoConNombres("Dato[1,2]", TitulosDe(e)), "Dato[1,2]");
}

TEST(NombresCeldas, LosCambiosGuardanValoresYOrden) {
    const std::vector<CambioCampo> cambios = {
        {"Fecha", "15/12/2026", "16/12/2026"}, {"Dato[0,1]", "100", "100.0"}, {"Dato[2,3]", "105", ""}};
    EXPECT_EQ(CambiosConNombres(cambios, TitulosDe(EstudioEjemplo())),
              (std::vector<CambioCampo>{{"Fecha", "15/12/2026", "16/12/2026"},
                                        {"Dato[0,1] (Inicial, Muestra 1)", "100", "100.0"},
                                        {"Dato[2,3] (CondTiemp2, Muestra 3)", "105", ""}}));
}

EventoAuditoria Evento(std::vector<CambioCampo> cambios) {
    EventoAuditoria e;
    e.accion = kAccionGuardado;
    e.cambios = std::move(cambios);
    return e;
}

// Each event reads with the titles its save left, not with today's.
TEST(NombresCeldas, CadaEventoConLosTitulosDeSuMomento) {
    Estudio abierto = EstudioEjemplo();
    abierto.TitulosColumna[1] = "Sin guardar";  // renamed in the window, not saved
    abierto.PonTituloMuestra(1, "Primera");     // never recorded by the trail
    const std::vector<EventoAuditoria> eventos = {
        Evento({{"Dato[1,1]", "98", "98.5"}, {"Dato[1,2]", "99", "99.1"}}),
        Evento({{"TituloColumna[1]", "CondTiemp1", "40 °C"}, {"Dato[1,2]", "99.1", "99.2"}}),
        Evento({{"TituloMuestra[2]", "Muestra 2", "Lote B"}}),
        Evento({{"Dato[1,2]", "99.2", "99.3"}, {"Dato[0,1]", "100", "101"}}),
    };
    const std::vector<EventoAuditoria> vistos = EventosConNombres(eventos, abierto);
    ASSERT_EQ(vistos.size(), eventos.size());
    const std::vector<std::vector<std::string>> esperados = {
        {"Dato[1,1] (CondTiemp1, Primera)", "Dato[1,2] (CondTiemp1, Muestra 2)"},
        {"TituloColumna[1]", "Dato[1,2] (40 °C, Muestra 2)"},
        {"TituloMuestra[2]"},
        {"Dato[1,2] (40 °C, Lote B)", "Dato[0,1] (Inicial, Primera)"},
    };
    for (std::size_t i = 0; i < vistos.size(); ++i) {
        std::vector<std::string> campos;
        for (std::size_t j = 0; j < vistos[i].cambios.size(); ++j) {
            campos.push_back(vistos[i].cambios[j].campo);
            EXPECT_EQ(vistos[i].cambios[j].anterior, eventos[i].cambios[j].anterior);
            EXPECT_EQ(vistos[i].cambios[j].nuevo, eventos[i].cambios[j].nuevo);
        }
        EXPECT_EQ(campos, esperados[i]) << "evento " << i;
    }
}

// A trail that starts with the study's creation names its cells from the
// titles the creation recorded.
TEST(NombresCeldas, LaCreacionDaLosTitulos) {
    Estudio abierto = EstudioEjemplo();
    abierto.TitulosColumna[2] = "Otra";
    const std::vector<EventoAuditoria> vistos = EventosConNombres(
        {Evento(
            {{"TituloColumna[2]", "", "25 °C"}, {"TituloMuestra[1]", "", "M1"}, {"Dato[2,1]", "", "103"}})},
        abierto);
    EXPECT_EQ(vistos.front().cambios.back().campo, "Dato[2,1] (25 °C, M1)");
}

}  // namespace
