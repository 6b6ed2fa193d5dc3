// The one rule that chooses what a print draws: the page of the layout, as
// the layout's own page routines draw it.
#include "capture/ErrorEstabilidad.h"
#include "comun/EstudioEjemplo.h"
#include "printing/AyudaImpresion.h"
#include "printing/ImprimePagina.h"
#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// One row of the table that drives the parametrised tests: the layout, page, settings and
// separator to print with, then the texts and line height expected on the canvas.
struct CasoPagina {
    const char* nombre;
    DisenoImpresion diseno;
    PaginaImpresion pagina;
    AjustesImpresion ajustes;
    // Used both to write the cells and to read them back, so the two must agree for the study to
    // compute.
    char separador;
    const char* titulo;    // centred at line 10
    const char* cabecera;  // header line 7
    int alto;              // AltoRenglon of the frame, in device pixels
};

// GoogleTest finds this through the namespace of CasoPagina and shows the case's name in its
// messages instead of the bytes of the struct.
void PrintTo(const CasoPagina& c, std::ostream* os) { *os << c.nombre; }

// A study that computes (spread in every column), with `separador` in its cells.
Estudio EstudioQueCalcula(char separador) {
    std::vector<std::vector<std::string>> columnas;
    // Four columns of four rows. The product is taken before the remainder, so column 2, row 4
    // gives 100 + 8 % 5 = 103 before the separator and 4 * 3 + 2 = 14 after it: "103.14", or
    // "103,14" with a comma.
    for (int c = 0; c <= 3; ++c) {
        columnas.emplace_back();
        for (int r = 1; r <= 4; ++r)
            columnas.back().push_back(std::to_string(100 + c * r % 5) + separador +
                                      std::to_string(r * 3 + c));
    }
    Estudio e = EstudioCon(columnas);
    e.Metodo = "Valoración por HPLC";
    e.Analista = "Q.F.B. Ana";
    e.Fecha = "15/12/2026";
    return e;
}

// What the layout's own routine draws for the page.
void DibujaDirecto(Lienzo& l, const CasoPagina& c, const Estudio& e) {
    const bool laser = c.diseno == DisenoImpresion::Laser;
    if (c.pagina == PaginaImpresion::Informacion) {
        if (laser)
            PaginaLaser::ImprimeInformacion(l, e, c.ajustes);
        else
            PaginaDeskJet::ImprimeInformacion(l, e, c.ajustes);
    } else {
        // Only the results page computes, with the same separator as the cells; the information
        // page is drawn from the study alone.
        const ResultadosEstabilidad r = CalculaEstabilidad(e, c.separador);
        if (laser)
            PaginaLaser::ImprimeResultados(l, e, r, c.ajustes, c.separador);
        else
            PaginaDeskJet::ImprimeResultados(l, e, r, c.ajustes, c.separador);
    }
}

// Ties every field of a recorded call, so that two calls compare as one value. The tuple holds
// references, so the call must outlive it.
auto Clave(const LlamadaLienzo& a) { return std::tie(a.tipo, a.x, a.y, a.valor, a.texto); }

void EsperaMismasLlamadas(const LienzoGrabador& esperado, const LienzoGrabador& obtenido) {
    const auto& e = esperado.Llamadas();
    const auto& o = obtenido.Llamadas();
    // Has to stop here when the counts differ, since the loop indexes both lists by the length of
    // the first. It leaves only this function; the calling test carries on.
    ASSERT_EQ(o.size(), e.size());
    for (std::size_t i = 0; i < e.size(); ++i)
        EXPECT_TRUE(Clave(e[i]) == Clave(o[i]))
            << "call " << i << ": '" << o[i].texto << "' instead of '" << e[i].texto << "'";
}

// Adds nothing to the base class; it gives the parametrised tests their suite name.
class ImprimePaginaCasos : public ::testing::TestWithParam<CasoPagina> {};

// Draws the same study twice, once by calling the layout's routine and once through ImprimePagina,
// and expects the same calls in the same order. The checks after that use fixed figures, so an
// error shared by both ways still shows.
TEST_P(ImprimePaginaCasos, DibujaLoQueDibujaLaRutinaDelDiseno) {
    const CasoPagina& c = GetParam();
    const Estudio e = EstudioQueCalcula(c.separador);
    LienzoGrabador directo, elegido;
    DibujaDirecto(directo, c, e);
    ImprimePagina(elegido, c.diseno, PreparaPagina(c.pagina, e, c.separador), e, c.ajustes, c.separador);

    EsperaMismasLlamadas(directo, elegido);
    EXPECT_EQ(elegido.TrabajosTerminados(), 1);
    const int alto = c.alto;
    EXPECT_EQ(elegido.Resolucion(), c.diseno == DisenoImpresion::Laser ? 600 : 300);
    // Text lines are whole multiples of the line height: with 50 pixels the title is at 500 and
    // the header at 350, with 58 at 580 and 406.
    EXPECT_EQ(Busca(elegido, c.titulo).y, 10 * alto);
    EXPECT_EQ(Busca(elegido, c.cabecera).y, 7 * alto);
}

TEST_P(ImprimePaginaCasos, UnaPaginaDeResultadosSinCifrasLasCalculaAntes) {
    const CasoPagina& c = GetParam();
    const Estudio e = EstudioQueCalcula(c.separador);
    LienzoGrabador preparado, sinPreparar;
    ImprimePagina(preparado, c.diseno, PreparaPagina(c.pagina, e, c.separador), e, c.ajustes, c.separador);
    // Without figures in the prepared page, ImprimePagina has to compute them itself, and the
    // drawing must not differ from the one prepared beforehand.
    ImprimePagina(sinPreparar, c.diseno, PaginaPreparada{c.pagina, std::nullopt}, e, c.ajustes, c.separador);
    EsperaMismasLlamadas(preparado, sinPreparar);
}

const AjustesImpresion kOmision{};
const AjustesImpresion kLaserDosCm{TipoImpresora::LaserJet, MargenImpresion::DosCm};
const AjustesImpresion kDeskJetUnCm{TipoImpresora::DeskJet, MargenImpresion::UnCm};
// The layouts print the same words and differ in their capitals, so each needs its own expected
// texts.
constexpr const char* kCabeceraDeskJet = "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES";
constexpr const char* kCabeceraLaser = "Estabilidad Analítica para Muestras Independientes";
constexpr const char* kResultadosDeskJet = "LISTA DE MEDIAS ARITMÉTICAS E INTERVALO DE CONFIANZA";
constexpr const char* kResultadosLaser = "Lista de Medias aritméticas e Intervalo de Confianza";

using D = DisenoImpresion;
using P = PaginaImpresion;
// Covers both pages of both layouts with the default settings, then other settings and a decimal
// comma. The LaserJet settings raise the DeskJet layout's line from 50 to 58 pixels but leave the
// laser layout's at 100.
INSTANTIATE_TEST_SUITE_P(
    DisenosYPaginas, ImprimePaginaCasos,
    ::testing::Values(CasoPagina{"DeskJetInformacion", D::DeskJet, P::Informacion, kOmision, '.',
                                 "INFORMACIÓN GENERAL", kCabeceraDeskJet, 50},
                      CasoPagina{"DeskJetResultados", D::DeskJet, P::Resultados, kOmision, '.',
                                 kResultadosDeskJet, kCabeceraDeskJet, 50},
                      CasoPagina{"LaserInformacion", D::Laser, P::Informacion, kOmision, '.',
                                 "Información General", kCabeceraLaser, 100},
                      CasoPagina{"LaserResultados", D::Laser, P::Resultados, kOmision, '.', kResultadosLaser,
                                 kCabeceraLaser, 100},
                      CasoPagina{"DeskJetInformacionLaserJetDosCm", D::DeskJet, P::Informacion, kLaserDosCm,
                                 '.', "INFORMACIÓN GENERAL", kCabeceraDeskJet,
                                 58},  // 14-point header: 58.3 pixels
                      CasoPagina{"DeskJetResultadosUnCmComa", D::DeskJet, P::Resultados, kDeskJetUnCm, ',',
                                 kResultadosDeskJet, kCabeceraDeskJet, 50},
                      CasoPagina{"LaserResultadosLaserJetDosCmComa", D::Laser, P::Resultados, kLaserDosCm,
                                 ',', kResultadosLaser, kCabeceraLaser, 100}),
    [](const ::testing::TestParamInfo<CasoPagina>& i) { return std::string(i.param.nombre); });

TEST(PreparaPagina, LaPaginaDeResultadosLlevaElCalculoDelEstudio) {
    const Estudio e = EstudioEjemplo();
    const PaginaPreparada p = PreparaPagina(PaginaImpresion::Resultados, e, '.');
    EXPECT_EQ(p.pagina, PaginaImpresion::Resultados);
    ASSERT_TRUE(p.resultados.has_value());
    const ResultadosEstabilidad esperado = CalculaEstabilidad(e, '.');
    // Compared exactly, not within a tolerance, since both sides come from the same computation on
    // the same input.
    EXPECT_EQ(p.resultados->Media, esperado.Media);
    EXPECT_EQ(p.resultados->LIC, esperado.LIC);
    EXPECT_EQ(p.resultados->LSC, esperado.LSC);
    // A fixed figure for the first column, so the test does not rest only on comparing the
    // computation with itself.
    EXPECT_DOUBLE_EQ(p.resultados->Media[0], 101.0);
}

TEST(PreparaPagina, LaPaginaDeInformacionNoCalcula) {
    // A cell that is not a number: the computation would stop on it.
    Estudio e = EstudioEjemplo();
    e.PonDato(1, 2, "9x9");
    const PaginaPreparada p = PreparaPagina(PaginaImpresion::Informacion, e, '.');
    EXPECT_EQ(p.pagina, PaginaImpresion::Informacion);
    EXPECT_FALSE(p.resultados.has_value());
    // The same study does throw for the results page, which proves that the cell is bad and that
    // the information page never computed it.
    EXPECT_THROW(PreparaPagina(PaginaImpresion::Resultados, e, '.'), ErrorEstabilidad);
}

// Leaves the figures out so that ImprimePagina must compute them, and checks for both layouts that
// the error gets out before the canvas is touched.
TEST(ImprimePagina, UnErrorDeCalculoNoComienzaTrabajo) {
    Estudio e = EstudioEjemplo();
    e.PonDato(1, 2, "9x9");
    for (const DisenoImpresion d : {DisenoImpresion::DeskJet, DisenoImpresion::Laser}) {
        LienzoGrabador l;
        try {
            ImprimePagina(l, d, PaginaPreparada{PaginaImpresion::Resultados, std::nullopt}, e, {}, '.');
            // Reached only when nothing was thrown. A try block is used because the text of the
            // error is checked too.
            ADD_FAILURE() << "the computation error did not reach the caller";
        } catch (const ErrorEstabilidad& error) {
            EXPECT_EQ(error.ConPunto(), "'9x9' is not a valid floating point value.");
        }
        // Not even a resolution was set, so the computation comes ahead of the first call on the
        // canvas.
        EXPECT_TRUE(l.Llamadas().empty());
        EXPECT_FALSE(l.Imprimiendo());
    }
}

}  // namespace
