// Pages whose texts would pass the printable width are scaled down whole; the
// pages that fit print as they are.
#include "printing/AyudaImpresion.h"
#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

struct CasoAjuste {
    const char* nombre;
    bool laser;       // layout
    bool resultados;  // page
    TipoImpresora tipo;
    MargenImpresion margen;
    int k;
    bool escalada;  // whether the page must be scaled to fit
};

void PrintTo(const CasoAjuste& c, std::ostream* os) { *os << c.nombre; }

class AjustePagina : public ::testing::TestWithParam<CasoAjuste> {};

// The page width in force for the last job: the one PonAnchoPagina set, or
// the printable width.
int AnchoDelTrabajo(const LienzoGrabador& l) {
    int ancho = 0;
    for (const auto& c : l.Llamadas())
        if (c.tipo == LlamadaLienzo::Tipo::AnchoPagina) ancho = c.valor > 0 ? c.valor : ancho;
    return ancho > 0 ? ancho : l.AnchoImpreso();
}

}  // namespace

TEST_P(AjustePagina, CadaTextoCabeEnLaPaginaYNadaSeEncima) {
    const CasoAjuste& c = GetParam();
    const Estudio e = EstudioDePrueba(c.k, 3);
    const ResultadosEstabilidad r = ResultadosDePrueba(c.k);
    AjustesImpresion ajustes;
    ajustes.tipo = c.tipo;
    ajustes.margen = c.margen;
    LienzoGrabador l;
    if (c.resultados) {
        if (c.laser)
            PaginaLaser::ImprimeResultados(l, e, r, ajustes, '.');
        else
            PaginaDeskJet::ImprimeResultados(l, e, r, ajustes, '.');
    } else {
        if (c.laser)
            PaginaLaser::ImprimeInformacion(l, e, ajustes);
        else
            PaginaDeskJet::ImprimeInformacion(l, e, ajustes);
    }
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    const int ancho = AnchoDelTrabajo(l);
    EXPECT_EQ(ancho > l.AnchoImpreso(), c.escalada) << "ancho de la página " << ancho;
    // A page that fits is not touched: no width is set at all.
    if (!c.escalada) {
        for (const auto& ll : l.Llamadas())
            EXPECT_NE(ll.tipo, LlamadaLienzo::Tipo::AnchoPagina);
        EXPECT_EQ(l.TrabajosAbortados(), 0);
    }
    // Every text lies within the page, and texts of one line do not overlap.
    std::map<int, std::vector<std::pair<int, int>>> porRenglon;
    for (const auto& t : l.Textos()) {
        const int derecha =
            t.x + CuentaCaracteres(t.texto) * AltoFuenteEnPixeles(t.tamano, l.Resolucion()) / 2;
        EXPECT_GE(t.x, 0) << t.texto;
        EXPECT_LE(derecha, ancho) << t.texto;
        if (!t.texto.empty()) porRenglon[t.y].push_back({t.x, derecha});
    }
    for (auto& [y, tramos] : porRenglon) {
        std::sort(tramos.begin(), tramos.end());
        for (std::size_t i = 1; i < tramos.size(); ++i)
            EXPECT_LE(tramos[i - 1].second, tramos[i].first) << "renglón en y = " << y;
    }
    // The rules go across the whole page.
    for (const auto& linea : l.Lineas()) {
        EXPECT_EQ(linea.x1, 0);
        EXPECT_EQ(linea.x2, ancho);
    }
    // Nothing of the study is missing.
    auto hay = [&](const std::string& texto) {
        const auto t = l.Textos();
        return std::any_of(t.begin(), t.end(), [&](const TextoGrabado& x) { return x.texto == texto; });
    };
    for (int i = 1; i <= c.k; ++i)
        EXPECT_TRUE(hay("CondTiemp" + std::to_string(i))) << i;
    if (c.resultados) {
        const std::string estable = c.laser ? "La Muestra es Estable" : "LA MUESTRA ES ESTABLE";
        const auto t = l.Textos();
        EXPECT_EQ(
            std::count_if(t.begin(), t.end(), [&](const TextoGrabado& x) { return x.texto == estable; }),
            c.k);
    } else {
        for (int g = 1; g <= c.k + 1; ++g)
            for (int fila = 1; fila <= 3; ++fila)
                EXPECT_TRUE(hay("v" + std::to_string(g) + "." + std::to_string(fila))) << g << "." << fila;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, AjustePagina,
                         ::testing::Values(
                             // The DeskJet layout with the laser printer type's larger fonts.
                             CasoAjuste{"DeskJetTipoLaserInformacionK5", false, false,
                                        TipoImpresora::LaserJet, MargenImpresion::UnoYMedioCm, 5, true},
                             CasoAjuste{"DeskJetTipoLaserInformacionK10Margen2", false, false,
                                        TipoImpresora::LaserJet, MargenImpresion::DosCm, 10, true},
                             CasoAjuste{"DeskJetTipoLaserResultadosK2", false, true, TipoImpresora::LaserJet,
                                        MargenImpresion::UnCm, 2, true},
                             CasoAjuste{"DeskJetTipoLaserResultadosK10Margen2", false, true,
                                        TipoImpresora::LaserJet, MargenImpresion::DosCm, 10, true},
                             // What fits prints as it always did.
                             CasoAjuste{"DeskJetInformacionK5Margen2", false, false, TipoImpresora::DeskJet,
                                        MargenImpresion::DosCm, 5, false},
                             CasoAjuste{"DeskJetInformacionK10", false, false, TipoImpresora::DeskJet,
                                        MargenImpresion::UnoYMedioCm, 10, false},
                             CasoAjuste{"DeskJetResultadosK10Margen2", false, true, TipoImpresora::DeskJet,
                                        MargenImpresion::DosCm, 10, false},
                             CasoAjuste{"LaserInformacionK10", true, false, TipoImpresora::LaserJet,
                                        MargenImpresion::DosCm, 10, false},
                             CasoAjuste{"LaserResultadosK10", true, true, TipoImpresora::DeskJet,
                                        MargenImpresion::UnoYMedioCm, 10, false}),
                         [](const ::testing::TestParamInfo<CasoAjuste>& i) {
                             return std::string(i.param.nombre);
                         });

// A study text longer than the window lets the user type does not shrink the
// page: it goes on to the edge of the sheet.
TEST(AjustePagina, UnTextoLargoDelEstudioNoAchicaLaPagina) {
    Estudio e = EstudioDePrueba(3, 3);
    e.Metodo = std::string(5000, 'M');
    e.Analista = std::string(60, 'A');
    LienzoGrabador l;
    PaginaDeskJet::ImprimeInformacion(l, e, AjustesImpresion{});
    EXPECT_EQ(AnchoDelTrabajo(l), l.AnchoImpreso());
    EXPECT_EQ(l.TrabajosAbortados(), 0);
    EXPECT_EQ(l.TrabajosTerminados(), 1);
}
