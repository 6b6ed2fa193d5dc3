// The page frame: job, resolution, grid of lines and units, header block,
// centring, right alignment, closing and abandoned jobs.
#include "printing/AyudaImpresion.h"
#include "printing/MarcoPagina.h"
#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"

#include "capture/ErrorConversion.h"
#include "capture/ErrorEstabilidad.h"

#include <gtest/gtest.h>

using T = LlamadaLienzo::Tipo;

TEST(Centrado, TruncaHaciaCeroTambienConXNegativa) {
    EXPECT_EQ(XCentrado(1000, 1003), -1);
    EXPECT_EQ(XCentrado(1000, 1001), 0);  // -1 / 2 truncates to 0, not -1
    EXPECT_EQ(XCentrado(1000, 997), 1);
    EXPECT_EQ(XCentrado(2400, 400), 1000);
}

TEST(Centrado, TextoMasAnchoQueLaPaginaEmpiezaAntesDelBorde) {
    LienzoGrabador l;
    l.anchoFijo = 997;
    l.ComienzaDocumento();
    l.PonTamanoFuente(12);             // 50 px high at 300 dpi: 25 px per character
    const std::string texto(40, 'X');  // 1000 px
    ASSERT_EQ(l.AnchoTexto(texto), 1000);
    MarcoPagina m;
    m.AltoRenglon = 50;
    EscribeCentrado(l, m, 10, texto);
    ASSERT_EQ(l.Textos().size(), 1u);
    EXPECT_EQ(l.Textos()[0].x, -1);  // (997 - 1000) / 2, truncated toward zero
    EXPECT_EQ(l.Textos()[0].y, 500);
}

struct CasoMarco {
    const char* nombre;
    bool laser;  // layout
    AjustesImpresion ajustes;
    std::optional<int> resolucionImpresora;  // a printer stuck at this resolution
    int resolucionPedida, ppp, tamEncabezado, tamCuerpo, altoRenglon, unidad, borde;
};

class Marco : public ::testing::TestWithParam<CasoMarco> {};

TEST_P(Marco, EstadoEncabezadoYRegla) {
    const CasoMarco& c = GetParam();
    LienzoGrabador l;
    l.resolucionFija = c.resolucionImpresora;
    const MarcoPagina m = c.laser ? PaginaLaser::ImprimeEncabezado(l, c.ajustes)
                                  : PaginaDeskJet::ImprimeEncabezado(l, c.ajustes);
    EXPECT_EQ(m.TamEncabezado, c.tamEncabezado);
    EXPECT_EQ(m.TamCuerpo, c.tamCuerpo);
    EXPECT_EQ(m.AltoRenglon, c.altoRenglon);
    EXPECT_EQ(m.Unidad, c.unidad);
    EXPECT_EQ(m.BordeIzquierdo, c.borde);
    EXPECT_EQ(l.Resolucion(), c.ppp);

    // The resolution is asked for before the job begins, then the header font.
    const auto& ll = l.Llamadas();
    ASSERT_GE(ll.size(), 5u);
    EXPECT_EQ(ll[0].tipo, T::Resolucion);
    EXPECT_EQ(ll[0].valor, c.resolucionPedida);
    EXPECT_EQ(ll[1].tipo, T::Comienza);
    EXPECT_EQ(ll[2].tipo, T::NombreFuente);
    EXPECT_EQ(ll[2].texto, "ARIAL");
    EXPECT_EQ(ll[3].tipo, T::TamanoFuente);
    EXPECT_EQ(ll[3].valor, c.tamEncabezado);
    EXPECT_EQ(ll[4].tipo, T::PasoFuente);
    EXPECT_EQ(ll[4].valor, static_cast<int>(PasoFuente::Predeterminado));

    // Three header lines centred in the header font at lines 5, 6 and 7.
    const auto textos = l.Textos();
    ASSERT_EQ(textos.size(), 3u);
    const char* esperados[3] = {"Tolvenex", "Control de Calidad",
                                c.laser ? "Estabilidad Analítica para Muestras Independientes"
                                        : "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES"};
    const int ancho = l.AnchoPagina();
    const int alto = AltoFuenteEnPixeles(c.tamEncabezado, c.ppp);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(textos[i].texto, esperados[i]);
        EXPECT_EQ(textos[i].tamano, c.tamEncabezado);
        EXPECT_EQ(textos[i].y, (5 + i) * c.altoRenglon);
        EXPECT_EQ(textos[i].x, (ancho - CuentaCaracteres(esperados[i]) * alto / 2) / 2);
    }
    // The rule across the whole width, 20 pixels below the top of line 8.
    const auto lineas = l.Lineas();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].x1, 0);
    EXPECT_EQ(lineas[0].x2, ancho);
    EXPECT_EQ(lineas[0].y1, 8 * c.altoRenglon + 20);
    EXPECT_EQ(lineas[0].y2, 8 * c.altoRenglon + 20);
    EXPECT_TRUE(l.Imprimiendo());  // the page routine goes on with the job
}

constexpr AjustesImpresion kPorOmision{};
constexpr AjustesImpresion kLaser1cm{TipoImpresora::LaserJet, MargenImpresion::UnCm};
constexpr AjustesImpresion kDeskJet2cm{TipoImpresora::DeskJet, MargenImpresion::DosCm};
constexpr AjustesImpresion kDeskJet1cm{TipoImpresora::DeskJet, MargenImpresion::UnCm};

INSTANTIATE_TEST_SUITE_P(
    Casos, Marco,
    ::testing::Values(CasoMarco{"DeskJetPorOmision", false, kPorOmision, {}, 300, 300, 12, 11, 50, 12, 3},
                      CasoMarco{"DeskJetTipoLaser", false, kLaser1cm, {}, 300, 300, 14, 13, 58, 14, 1},
                      CasoMarco{"DeskJetMargen2", false, kDeskJet2cm, {}, 300, 300, 12, 11, 50, 12, 5},
                      CasoMarco{"DeskJetMargen1", false, kDeskJet1cm, {}, 300, 300, 12, 11, 50, 12, 1},
                      // A printer that cannot leave 600 dpi: lines keep their physical height.
                      CasoMarco{"DeskJetEn600", false, kPorOmision, 600, 300, 600, 12, 11, 100, 12, 3},
                      CasoMarco{"LaserPorOmision", true, kPorOmision, {}, 600, 600, 12, 10, 100, 12, 45},
                      CasoMarco{"LaserAjustesCambiados", true, kLaser1cm, {}, 600, 600, 12, 10, 100, 12, 45},
                      CasoMarco{"LaserEn1200", true, kDeskJet2cm, 1200, 600, 1200, 12, 10, 200, 12, 45},
                      // Far below 70 dpi the size read back differs from the size set.
                      CasoMarco{"DeskJetEn40", false, kPorOmision, 40, 300, 40, 12, 11, 7, 13, 3}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CierreDePagina, VersionAlineadaALaDerechaReglaYFin) {
    LienzoGrabador l;
    const MarcoPagina m = PaginaDeskJet::ImprimeEncabezado(l, kPorOmision);
    PonFuenteCuerpo(l, m);
    CierraPagina(l, m, 33, 35);
    EXPECT_FALSE(l.Imprimiendo());
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    const auto version = Busca(l, "CORVEL v. w 3.1");
    EXPECT_EQ(version.tamano, 11);
    // 15 characters of 11 points at 300 dpi (46 px high, 23 px each).
    EXPECT_EQ(version.x, l.AnchoPagina() - 15 * 23);
    EXPECT_EQ(version.y, 33 * 50);
    const auto lineas = l.Lineas();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[1].x1, 0);
    EXPECT_EQ(lineas[1].x2, l.AnchoPagina());
    EXPECT_EQ(lineas[1].y1, 35 * 50);
    EXPECT_EQ(lineas[1].y2, 35 * 50);
    EXPECT_EQ(l.Llamadas().back().tipo, T::Termina);
}

TEST(TrabajoAbandonado, UnFalloDentroDelEncabezadoNoDejaElTrabajoAbierto) {
    LienzoGrabador l;
    l.fallaEnTexto = 2;
    EXPECT_THROW(PaginaDeskJet::ImprimeEncabezado(l, kPorOmision), ErrorEstabilidad);
    EXPECT_FALSE(l.Imprimiendo());
    EXPECT_EQ(l.TrabajosAbortados(), 1);
    EXPECT_EQ(l.TrabajosTerminados(), 0);
}

TEST(TrabajoAbandonado, NoComenzarNoAbreNiAbortaNada) {
    LienzoGrabador l;
    l.fallaAlComenzar = true;
    const Estudio e = EstudioDePrueba(3, 3);
    EXPECT_THROW(PaginaLaser::ImprimeInformacion(l, e, kPorOmision), ErrorEstabilidad);
    EXPECT_FALSE(l.Imprimiendo());
    EXPECT_EQ(l.TrabajosAbortados(), 0);
    l.fallaAlComenzar = false;
    PaginaLaser::ImprimeInformacion(l, e, kPorOmision);
    EXPECT_EQ(l.TrabajosTerminados(), 1);
}

// A failure anywhere in any page drops that job, and the next print works.
class FalloEnPagina : public ::testing::TestWithParam<int> {};

TEST_P(FalloEnPagina, SeAbandonaYLaSiguienteImpresionFunciona) {
    const int pagina = GetParam();
    const Estudio e = EstudioDePrueba(6, 3);
    const ResultadosEstabilidad r = ResultadosDePrueba(6);
    auto imprime = [&](LienzoGrabador& l) {
        switch (pagina) {
        case 0:
            PaginaDeskJet::ImprimeInformacion(l, e, kPorOmision);
            break;
        case 1:
            PaginaLaser::ImprimeInformacion(l, e, kPorOmision);
            break;
        case 2:
            PaginaDeskJet::ImprimeResultados(l, e, r, kPorOmision, '.');
            break;
        default:
            PaginaLaser::ImprimeResultados(l, e, r, kPorOmision, '.');
            break;
        }
    };
    for (int falla : {4, 10, 30}) {
        LienzoGrabador l;
        l.fallaEnTexto = falla;
        EXPECT_THROW(imprime(l), ErrorEstabilidad) << "falla en el texto " << falla;
        EXPECT_FALSE(l.Imprimiendo());
        EXPECT_EQ(l.TrabajosAbortados(), 1);
        EXPECT_EQ(l.TrabajosTerminados(), 0);
        EXPECT_NO_THROW(imprime(l));
        EXPECT_EQ(l.TrabajosTerminados(), 1);
        EXPECT_FALSE(l.Imprimiendo());
    }
}

INSTANTIATE_TEST_SUITE_P(LasCuatroPaginas, FalloEnPagina, ::testing::Values(0, 1, 2, 3));

TEST(TrabajoAbandonado, UnaCuentaQueNoEsNumeroDetieneAntesDeComenzar) {
    Estudio e = EstudioDePrueba(3, 3);
    e.Replicas = "3x";
    LienzoGrabador l;
    EXPECT_THROW(PaginaDeskJet::ImprimeInformacion(l, e, kPorOmision), ErrorConversion);
    e.Replicas = "3";
    e.Condiciones = "tres";
    EXPECT_THROW(PaginaLaser::ImprimeResultados(l, e, ResultadosDePrueba(3), kPorOmision, '.'),
                 ErrorConversion);
    EXPECT_TRUE(l.Llamadas().empty());
}
