// The general-information page in both layouts.
#include "printing/AyudaImpresion.h"
#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"
#include "printing/TextosImpresion.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

struct Columna {
    int g;  // grid column
    int x;  // units
    int y;  // first line of its block
};

struct CasoInformacion {
    const char* nombre;
    bool laser;
    AjustesImpresion ajustes;
    int k, n;
    int unidad, altoRenglon, borde;
    std::vector<Columna> columnas;
    int renglonVersion, renglonRegla;
};

std::vector<Columna> Bloque(std::vector<std::pair<int, int>> gx, int y) {
    std::vector<Columna> r;
    for (auto [g, x] : gx)
        r.push_back({g, x, y});
    return r;
}

std::vector<Columna> Une(std::vector<Columna> a, const std::vector<Columna>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::pair<int, int>> kDeskJet7 = {{0, 3},   {1, 32},  {2, 61}, {3, 90},
                                                    {4, 119}, {5, 148}, {6, 177}};
const std::vector<std::pair<int, int>> kLaser7 = {{0, 45},  {1, 94},  {2, 143}, {3, 192},
                                                  {4, 241}, {5, 290}, {6, 339}};
constexpr AjustesImpresion kOmision{};

void PrintTo(const CasoInformacion& c, std::ostream* os) { *os << c.nombre; }

class Informacion : public ::testing::TestWithParam<CasoInformacion> {};

}  // namespace

TEST_P(Informacion, CadaTextoEnSuRenglonYSuUnidad) {
    const CasoInformacion& c = GetParam();
    const Estudio e = EstudioDePrueba(c.k, c.n);
    LienzoGrabador l;
    if (c.laser)
        PaginaLaser::ImprimeInformacion(l, e, c.ajustes);
    else
        PaginaDeskJet::ImprimeInformacion(l, e, c.ajustes);
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    EXPECT_FALSE(l.Imprimiendo());

    // What must be printed at (x units, line), apart from the header, the
    // centred title and the right-aligned version.
    std::map<std::pair<int, int>, std::string> esperado;
    auto pon = [&](int x, int renglon, const std::string& t) {
        ASSERT_TRUE(esperado.emplace(std::make_pair(x, renglon), t).second)
            << "dos textos en " << x << ", " << renglon;
    };
    pon(c.borde, 12, "Nombre del método: Método HPLC");
    pon(c.borde, 13, "Nombre del Analista: Q.F.B. Ana");
    pon(c.borde, 14, "Fecha: 15/12/2026");
    pon(c.borde, 15, "Número de condiciones de almacenaje tiempo (sin el inicial):");
    pon(c.borde, 16, std::to_string(c.k));
    pon(c.borde, 17, "Número de valoraciones (Replicaciones):");
    pon(c.borde, 18, std::to_string(c.n));
    for (const Columna& col : c.columnas)
        for (int r = 0; r <= c.n; ++r)
            pon(col.x, col.y + r, CeldaRejilla(e, col.g, r));
    if (c.laser) {
        pon(45, 56, "Realizó: ____________________________");
        pon(225, 56, "Revisó: ____________________________");
    }

    const std::string titulo = c.laser ? "Información General" : "INFORMACIÓN GENERAL";
    std::map<std::pair<int, int>, std::string> impreso;
    for (const auto& t : l.Textos()) {
        if (t.y < 10 * c.altoRenglon) continue;  // header block
        if (t.texto == titulo) {
            EXPECT_EQ(t.y, 10 * c.altoRenglon);
            EXPECT_EQ(t.x, (l.AnchoPagina() - l.AnchoTexto(titulo)) / 2);
            continue;
        }
        if (t.texto == "CORVEL v. w 3.1") {
            EXPECT_EQ(t.y, c.renglonVersion * c.altoRenglon);
            EXPECT_EQ(t.x, l.AnchoPagina() - l.AnchoTexto("CORVEL v. w 3.1"));
            continue;
        }
        ASSERT_EQ(t.x % c.unidad, 0) << t.texto;
        ASSERT_EQ(t.y % c.altoRenglon, 0) << t.texto;
        EXPECT_EQ(t.tamano, c.laser ? 10 : (c.ajustes.tipo == TipoImpresora::LaserJet ? 13 : 11));
        EXPECT_TRUE(impreso.emplace(std::make_pair(t.x / c.unidad, t.y / c.altoRenglon), t.texto).second)
            << "sobreimpreso en " << t.x / c.unidad << ", " << t.y / c.altoRenglon;
    }
    EXPECT_EQ(impreso, esperado);
    EXPECT_NE(Busca(l, "CORVEL v. w 3.1").y, -1);

    const auto lineas = l.Lineas();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[1].y1, c.renglonRegla * c.altoRenglon);
    EXPECT_EQ(lineas[1].y2, c.renglonRegla * c.altoRenglon);
    EXPECT_EQ(lineas[1].x2, l.AnchoPagina());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Informacion,
    ::testing::Values(
        // k = 5: one block of 7 columns, the last at BI + 174 / at 339.
        CasoInformacion{"DeskJetK5N3", false, kOmision, 5, 3, 12, 50, 3, Bloque(kDeskJet7, 22), 29, 30},
        CasoInformacion{"LaserK5N3", true, kOmision, 5, 3, 12, 100, 45, Bloque(kLaser7, 22), 58, 59},
        // k = 6, n = 3: lines 22-25, 26 and 27 empty, 28-31 with condition 6.
        CasoInformacion{"DeskJetK6N3", false, kOmision, 6, 3, 12, 50, 3,
                        Une(Bloque(kDeskJet7, 22), Bloque({{0, 3}, {7, 32}}, 28)), 35, 36},
        CasoInformacion{"LaserK6N3", true, kOmision, 6, 3, 12, 100, 45,
                        Une(Bloque(kLaser7, 22), Bloque({{7, 53}}, 28)), 58, 59},
        // k = 10, n = 10: the second block ends at line 45.
        CasoInformacion{
            "DeskJetK10N10", false, kOmision, 10, 10, 12, 50, 3,
            Une(Bloque(kDeskJet7, 22), Bloque({{0, 3}, {7, 32}, {8, 61}, {9, 90}, {10, 119}, {11, 148}}, 35)),
            49, 50},
        CasoInformacion{
            "LaserK10N10", true, kOmision, 10, 10, 12, 100, 45,
            Une(Bloque(kLaser7, 22), Bloque({{7, 53}, {8, 102}, {9, 151}, {10, 200}, {11, 249}}, 35)), 58,
            59},
        // Margins and printer type move the DeskJet page only.
        CasoInformacion{"DeskJetK2N10Margen1",
                        false,
                        {TipoImpresora::DeskJet, MargenImpresion::UnCm},
                        2,
                        10,
                        12,
                        50,
                        1,
                        Bloque({{0, 1}, {1, 30}, {2, 59}, {3, 88}}, 22),
                        36,
                        37},
        CasoInformacion{"DeskJetTipoLaserK3N2Margen2",
                        false,
                        {TipoImpresora::LaserJet, MargenImpresion::DosCm},
                        3,
                        2,
                        14,
                        58,
                        5,
                        Bloque({{0, 5}, {1, 34}, {2, 63}, {3, 92}, {4, 121}}, 22),
                        28,
                        29},
        CasoInformacion{"LaserTipoLaserMargen1K3N2",
                        true,
                        {TipoImpresora::LaserJet, MargenImpresion::UnCm},
                        3,
                        2,
                        12,
                        100,
                        45,
                        Bloque({{0, 45}, {1, 94}, {2, 143}, {3, 192}, {4, 241}}, 22),
                        58,
                        59}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(InformacionRejilla, PrimerRenglonDeLosTitulosVacioYCeldasComoEstan) {
    Estudio e = EstudioDePrueba(2, 3);
    e.PonDato(1, 2, "");  // an empty cell prints nothing
    e.PonTituloMuestra(3, "Lote 7");
    LienzoGrabador l;
    PaginaDeskJet::ImprimeInformacion(l, e, {});
    EXPECT_EQ(TextoEn(l, 3 * 12, 22 * 50), "");  // cell (0, 0)
    EXPECT_EQ(TextoEn(l, 3 * 12, 23 * 50), "Muestra 1");
    EXPECT_EQ(TextoEn(l, 3 * 12, 25 * 50), "Lote 7");
    EXPECT_EQ(TextoEn(l, 32 * 12, 22 * 50), "Inicial ");
    EXPECT_EQ(TextoEn(l, 61 * 12, 22 * 50), "CondTiemp1");
    EXPECT_EQ(TextoEn(l, 61 * 12, 24 * 50), "");
    EXPECT_EQ(TextoEn(l, 90 * 12, 25 * 50), "v3.3");
}

TEST(InformacionRejilla, ColumnasQueNoExistenSalenVacias) {
    Estudio e = EstudioDePrueba(3, 2);
    e.Dimensiona(2, 2);  // the grid has fewer columns than k + 2
    LienzoGrabador l;
    PaginaLaser::ImprimeInformacion(l, e, {});
    EXPECT_EQ(TextoEn(l, 143 * 12, 22 * 100), "CondTiemp1");
    EXPECT_EQ(TextoEn(l, 192 * 12, 22 * 100), "");  // title of condition 2
    EXPECT_EQ(TextoEn(l, 192 * 12, 24 * 100), "");
    EXPECT_EQ(TextoEn(l, 241 * 12, 23 * 100), "");
    EXPECT_EQ(TextoEn(l, 94 * 12, 23 * 100), "v1.1");
    EXPECT_EQ(l.TrabajosTerminados(), 1);
}

TEST(InformacionMargen, ElMargenMueveLaPaginaDeskJetYNoLaLaser) {
    const Estudio e = EstudioDePrueba(7, 4);
    auto textos = [&](bool laser, MargenImpresion m) {
        LienzoGrabador l;
        if (laser)
            PaginaLaser::ImprimeInformacion(l, e, {TipoImpresora::DeskJet, m});
        else
            PaginaDeskJet::ImprimeInformacion(l, e, {TipoImpresora::DeskJet, m});
        return l.Textos();
    };
    const auto a = textos(false, MargenImpresion::UnoYMedioCm);
    const auto b = textos(false, MargenImpresion::DosCm);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool fijo = i < 3 || a[i].texto == "INFORMACIÓN GENERAL" || a[i].texto == "CORVEL v. w 3.1";
        EXPECT_EQ(b[i].x - a[i].x, fijo ? 0 : 2 * 12) << a[i].texto;
        EXPECT_EQ(b[i].y, a[i].y);
    }
    const auto l1 = textos(true, MargenImpresion::UnCm);
    const auto l2 = textos(true, MargenImpresion::DosCm);
    ASSERT_EQ(l1.size(), l2.size());
    for (std::size_t i = 0; i < l1.size(); ++i) {
        EXPECT_EQ(l1[i].x, l2[i].x);
        EXPECT_EQ(l1[i].y, l2[i].y);
        EXPECT_EQ(l1[i].texto, l2[i].texto);
    }
}

TEST(InformacionRejilla, CuentasFueraDeRangoNoDesbordanLaPagina) {
    Estudio e = EstudioDePrueba(10, 10);
    e.Condiciones = "100000";  // typed after the dialog opened, not yet checked
    e.Replicas = "100000";
    LienzoGrabador l;
    PaginaDeskJet::ImprimeInformacion(l, e, {});
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    // At most the full grid of 10 conditions and 10 replicates, plus the
    // repeated row titles, the labels, title, header and version.
    EXPECT_EQ(l.Textos().size(), 12u * 11u + 11u + 7u + 1u + 3u + 1u);
    EXPECT_EQ(TextoEn(l, 3 * 12, 16 * 50), "100000");
}
