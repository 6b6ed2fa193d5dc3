// The results page in both layouts.
#include "printing/AyudaImpresion.h"
#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr AjustesImpresion kOmision{};

std::string Espacios(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Line numbers (y / AltoRenglon) of every text that starts with `prefijo`.
std::vector<int> Renglones(const LienzoGrabador& l, const std::string& prefijo, int alto,
                           bool exacto = false) {
    std::vector<int> r;
    for (const auto& t : l.Textos())
        if (exacto ? t.texto == prefijo : t.texto.rfind(prefijo, 0) == 0) r.push_back(t.y / alto);
    return r;
}

struct CasoResultados {
    const char* nombre;
    bool laser;
    int k;
    std::vector<int> filasCondicion;  // lines of the first table's condition rows
    int encabezadoSegunda;            // line of the second table's headings
    std::vector<int> estadisticas;    // lines of the overall statistics
    std::vector<int> identificacion;  // method, analyst, (conditions, replicates,) date
    int version, regla;
};

void PrintTo(const CasoResultados& c, std::ostream* os) { *os << c.nombre; }

std::vector<int> Desde(int a, int b) {
    std::vector<int> r;
    for (int i = a; i <= b; ++i)
        r.push_back(i);
    return r;
}

class Resultados : public ::testing::TestWithParam<CasoResultados> {};

}  // namespace

TEST_P(Resultados, RenglonesDeTablasEstadisticasEIdentificacion) {
    const CasoResultados& c = GetParam();
    const Estudio e = EstudioDePrueba(c.k, 3);
    const ResultadosEstabilidad r = ResultadosDePrueba(c.k);
    LienzoGrabador l;
    if (c.laser)
        PaginaLaser::ImprimeResultados(l, e, r, kOmision, '.');
    else
        PaginaDeskJet::ImprimeResultados(l, e, r, kOmision, '.');
    const int alto = c.laser ? 100 : 50;
    EXPECT_EQ(l.TrabajosTerminados(), 1);

    // Condition titles: once in each table.
    std::vector<int> titulos;
    for (int i = 1; i <= c.k; ++i) {
        const auto rs = Renglones(l, "CondTiemp" + std::to_string(i), alto, true);
        ASSERT_EQ(rs.size(), 2u) << i;
        EXPECT_EQ(rs[0], c.filasCondicion[static_cast<std::size_t>(i - 1)]);
        EXPECT_EQ(rs[1], c.encabezadoSegunda + 1 + i);
    }
    const std::string cond = c.laser ? "Condición de Almacenaje" : "CONDICIÓN DE ALMACENAJE";
    EXPECT_EQ(Renglones(l, cond, alto), (std::vector<int>{12, c.encabezadoSegunda}));
    const std::string cero = c.laser ? "Tiempo Cero" : "TIEMPO CERO";
    EXPECT_EQ(Renglones(l, cero, alto), (std::vector<int>{14, c.encabezadoSegunda + 1}));

    std::vector<int> est;
    for (const char* p :
         {"      P", "Desviación Estándar", "DESVIACIÓN ESTÁNDAR", "Coeficiente de", "COEFICIENTE DE"})
        for (int x : Renglones(l, p, alto))
            est.push_back(x);
    std::sort(est.begin(), est.end());
    EXPECT_EQ(est, c.estadisticas);

    std::vector<int> id;
    for (const char* p : {"Nombre del", "Número de", "Fecha: "})
        for (int x : Renglones(l, p, alto))
            id.push_back(x);
    std::sort(id.begin(), id.end());
    EXPECT_EQ(id, c.identificacion);

    EXPECT_EQ(Renglones(l, "CORVEL", alto), std::vector<int>{c.version});
    const auto lineas = l.Lineas();
    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(lineas[1].y1, c.regla * alto);
    if (c.laser) {
        EXPECT_EQ(Renglones(l, "Realizó: ", alto), std::vector<int>{56});
        EXPECT_EQ(Renglones(l, "Revisó: ", alto), std::vector<int>{56});
    }

    // No two texts on one spot.
    std::set<std::pair<int, int>> lugares;
    for (const auto& t : l.Textos())
        EXPECT_TRUE(lugares.emplace(t.x, t.y).second) << t.texto << " sobre otro texto";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Resultados,
    ::testing::Values(
        CasoResultados{"DeskJetK2", false, 2, {15, 16}, 19, {24, 25, 26}, {29, 30, 31}, 33, 35},
        CasoResultados{"DeskJetK10", false, 10, Desde(15, 24), 27, {40, 41, 42}, {45, 46, 47}, 49, 51},
        CasoResultados{"DeskJetK5", false, 5, Desde(15, 19), 22, {30, 31, 32}, {35, 36, 37}, 39, 41},
        CasoResultados{"LaserK2", true, 2, {15, 16}, 19, Desde(25, 29), Desde(45, 49), 58, 59},
        CasoResultados{"LaserK9", true, 9, Desde(15, 23), 26, Desde(39, 43), Desde(45, 49), 58, 59},
        // The statistics would reach line 45: the identification moves down.
        CasoResultados{"LaserK10", true, 10, Desde(15, 24), 27, Desde(41, 45), Desde(47, 51), 58, 59}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ResultadosLaser, IdentificacionDosRenglonesDespuesDeLasEstadisticasSiSeJuntan) {
    for (int k = 2; k <= 9; ++k)
        EXPECT_EQ(PaginaLaser::RenglonIdentificacion(k), 45) << k;
    EXPECT_EQ(PaginaLaser::RenglonIdentificacion(10), 47);
}

TEST(ResultadosDeskJet, ColumnasYTextos) {
    const Estudio e = EstudioDePrueba(2, 3);
    ResultadosEstabilidad r = ResultadosDePrueba(2);
    r.LIC[2] = -4.3351801;
    r.LSC[2] = -0.25;
    LienzoGrabador l;
    PaginaDeskJet::ImprimeResultados(l, e, r, kOmision, '.');
    const int u = 12, a = 50, bi = 3;
    auto en = [&](int d, int renglon) { return TextoEn(l, (bi + d) * u, renglon * a); };
    EXPECT_EQ(Busca(l, "LISTA DE MEDIAS ARITMÉTICAS E INTERVALO DE CONFIANZA").y, 10 * a);
    EXPECT_EQ(en(60, 12), "MEDIA");
    EXPECT_EQ(en(60, 13), "ARITMÉTICA");
    EXPECT_EQ(en(85, 12), "LIC");
    EXPECT_EQ(en(110, 12), "LSC");
    EXPECT_EQ(en(135, 12), "INTERPRETACIÓN");
    EXPECT_EQ(en(1, 14), "TIEMPO CERO");
    EXPECT_EQ(en(60, 14), "100");
    EXPECT_EQ(en(0, 15), "CondTiemp1");
    EXPECT_EQ(en(60, 15), "101");
    EXPECT_EQ(en(85, 15), "-1.1");
    EXPECT_EQ(en(110, 15), "2.1");
    EXPECT_EQ(en(135, 15), "LA MUESTRA ES ESTABLE");
    EXPECT_EQ(en(85, 16), "-4.33518");
    EXPECT_EQ(en(110, 16), "-0.25");
    EXPECT_EQ(en(135, 16), "LA MUESTRA ES INESTABLE");
    EXPECT_EQ(en(60, 19), "DIF. ABSOLUTA");
    EXPECT_EQ(en(100, 19), "DESV. EST.");
    EXPECT_EQ(en(140, 19), "COEF. DE VAR.");
    EXPECT_EQ(en(60, 20), "<nada>");  // the time-zero row has no difference
    EXPECT_EQ(en(100, 20), "1");
    EXPECT_EQ(en(140, 20), "2");
    EXPECT_EQ(en(0, 22), "CondTiemp2");
    EXPECT_EQ(en(60, 22), "0.5");
    EXPECT_EQ(en(100, 22), "1.02");
    EXPECT_EQ(en(140, 22), "2.02");
    EXPECT_EQ(en(0, 24), Espacios(6) + "PROMEDIO TOTAL" + Espacios(15) + "=  98.7654");
    EXPECT_EQ(en(0, 25), "DESVIACIÓN ESTÁNDAR TOTAL" + Espacios(9) + "=  1.234E-5");
    EXPECT_EQ(en(0, 26), "COEFICIENTE DE VARIACIÓN TOTAL" + Espacios(3) + "=  -0.25");
    EXPECT_EQ(en(0, 29), "Nombre del método: Método HPLC");
    EXPECT_EQ(en(0, 30), "Nombre del Analista: Q.F.B. Ana");
    EXPECT_EQ(en(0, 31), "Fecha: 15/12/2026");
    for (const auto& t : l.Textos())
        if (t.y >= 10 * a) {
            EXPECT_EQ(t.tamano, 11) << t.texto;
        }
}

TEST(ResultadosLaser, ColumnasYTextos) {
    const Estudio e = EstudioDePrueba(2, 3);
    ResultadosEstabilidad r = ResultadosDePrueba(2);
    r.LIC[1] = 0.5;
    r.LSC[1] = 3;
    LienzoGrabador l;
    PaginaLaser::ImprimeResultados(l, e, r, {TipoImpresora::DeskJet, MargenImpresion::UnCm}, ',');
    const int u = 12, a = 100;
    auto en = [&](int x, int renglon) { return TextoEn(l, x * u, renglon * a); };
    EXPECT_EQ(Busca(l, "Lista de Medias aritméticas e Intervalo de Confianza").y, 10 * a);
    EXPECT_EQ(en(45, 12), "Condición de Almacenaje");
    EXPECT_EQ(en(135, 12), "Media");
    EXPECT_EQ(en(135, 13), "Aritmética");
    EXPECT_EQ(en(190, 12), "LIC");
    EXPECT_EQ(en(245, 12), "LSC");
    EXPECT_EQ(en(295, 12), "Interpretación");
    EXPECT_EQ(en(46, 14), "Tiempo Cero");
    EXPECT_EQ(en(135, 14), "100");
    EXPECT_EQ(en(190, 15), "0,5");
    EXPECT_EQ(en(295, 15), "La Muestra es Inestable");
    EXPECT_EQ(en(190, 16), "-1,2");
    EXPECT_EQ(en(245, 16), "2,2");
    EXPECT_EQ(en(295, 16), "La Muestra es Estable");
    EXPECT_EQ(en(135, 19), "Dif. Absoluta");
    EXPECT_EQ(en(195, 19), "Desv. Est.");
    EXPECT_EQ(en(250, 19), "Coef. de Var.");
    EXPECT_EQ(en(195, 20), "1");
    EXPECT_EQ(en(135, 21), "0,25");
    EXPECT_EQ(en(250, 22), "2,02");
    EXPECT_EQ(en(45, 25), Espacios(6) + "Promedio Total" + Espacios(15) + "=  98,7654");
    EXPECT_EQ(en(45, 26), "Desviación Estándar Inicial = 1");
    EXPECT_EQ(en(45, 27), "Coeficiente de Variación Inicial = 2");
    EXPECT_EQ(en(45, 28), "Desviación Estándar Total" + Espacios(9) + "=  1,234E-5");
    EXPECT_EQ(en(45, 29), "Coeficiente de Variación Total" + Espacios(3) + "=  -0,25");
    EXPECT_EQ(en(45, 45), "Nombre del método: Método HPLC");
    EXPECT_EQ(en(45, 46), "Nombre del Analista: Q.F.B. Ana");
    EXPECT_EQ(en(45, 47), "Número de condiciones de almacenaje tiempo (sin el inicial): 2");
    EXPECT_EQ(en(45, 48), "Número de valoraciones (Replicaciones): 3");
    EXPECT_EQ(en(45, 49), "Fecha: 15/12/2026");
    EXPECT_EQ(en(45, 56), "Realizó: ____________________________");
    EXPECT_EQ(en(225, 56), "Revisó: ____________________________");
    for (const auto& t : l.Textos())
        if (t.y >= 10 * a) {
            EXPECT_EQ(t.tamano, 10) << t.texto;
        }
}

TEST(ResultadosLaser, CondicionesYReplicasComoSeEscribieron) {
    Estudio e = EstudioDePrueba(2, 3);
    e.Condiciones = " 02";
    e.Replicas = "+3";
    LienzoGrabador l;
    PaginaLaser::ImprimeResultados(l, e, ResultadosDePrueba(2), kOmision, '.');
    EXPECT_EQ(TextoEn(l, 45 * 12, 47 * 100),
              "Número de condiciones de almacenaje tiempo (sin el inicial):  02");
    EXPECT_EQ(TextoEn(l, 45 * 12, 48 * 100), "Número de valoraciones (Replicaciones): +3");
}

// The verdict of every presenter: an interval wholly on one side of zero is
// unstable; one holding zero, even at an endpoint, is stable.
TEST(ResultadosVeredicto, SegunElIntervalo) {
    struct Caso {
        double lic, lsc;
        bool estable;
    };
    const Caso casos[] = {{0.1, 2, false}, {-3, -0.001, false}, {-1, 1, true},
                          {0, 2, true},    {-2, 0, true},       {0, 0, true}};
    for (const Caso& c : casos) {
        const Estudio e = EstudioDePrueba(2, 3);
        ResultadosEstabilidad r = ResultadosDePrueba(2);
        r.LIC[2] = c.lic;
        r.LSC[2] = c.lsc;
        LienzoGrabador d, las;
        PaginaDeskJet::ImprimeResultados(d, e, r, kOmision, '.');
        PaginaLaser::ImprimeResultados(las, e, r, kOmision, '.');
        EXPECT_EQ(TextoEn(d, 138 * 12, 16 * 50),
                  c.estable ? "LA MUESTRA ES ESTABLE" : "LA MUESTRA ES INESTABLE")
            << c.lic << " " << c.lsc;
        EXPECT_EQ(TextoEn(las, 295 * 12, 16 * 100),
                  c.estable ? "La Muestra es Estable" : "La Muestra es Inestable")
            << c.lic << " " << c.lsc;
    }
}

TEST(ResultadosMargen, ElMargenMueveLaPaginaDeskJetYNoLaLaser) {
    const Estudio e = EstudioDePrueba(4, 3);
    const ResultadosEstabilidad r = ResultadosDePrueba(4);
    auto textos = [&](bool laser, AjustesImpresion a) {
        LienzoGrabador l;
        if (laser)
            PaginaLaser::ImprimeResultados(l, e, r, a, '.');
        else
            PaginaDeskJet::ImprimeResultados(l, e, r, a, '.');
        return l.Textos();
    };
    const auto a = textos(false, {TipoImpresora::DeskJet, MargenImpresion::UnoYMedioCm});
    const auto b = textos(false, {TipoImpresora::DeskJet, MargenImpresion::DosCm});
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool fijo =
            i < 3 || a[i].texto.rfind("LISTA DE MEDIAS", 0) == 0 || a[i].texto == "CORVEL v. w 3.1";
        EXPECT_EQ(b[i].x - a[i].x, fijo ? 0 : 2 * 12) << a[i].texto;
        EXPECT_EQ(b[i].y, a[i].y);
    }
    const auto l1 = textos(true, {TipoImpresora::DeskJet, MargenImpresion::UnCm});
    const auto l2 = textos(true, {TipoImpresora::LaserJet, MargenImpresion::DosCm});
    ASSERT_EQ(l1.size(), l2.size());
    for (std::size_t i = 0; i < l1.size(); ++i) {
        EXPECT_EQ(l1[i].x, l2[i].x);
        EXPECT_EQ(l1[i].y, l2[i].y);
        EXPECT_EQ(l1[i].tamano, l2[i].tamano);
        EXPECT_EQ(l1[i].texto, l2[i].texto);
    }
}

TEST(ResultadosDeskJet, TipoLaserJetAgrandaLetraYUnidad) {
    const Estudio e = EstudioDePrueba(2, 3);
    LienzoGrabador l;
    PaginaDeskJet::ImprimeResultados(l, e, ResultadosDePrueba(2),
                                     {TipoImpresora::LaserJet, MargenImpresion::UnoYMedioCm}, '.');
    // 14-point header: lines of 58 px, units of 14 px; 13-point body.
    EXPECT_EQ(TextoEn(l, (3 + 60) * 14, 12 * 58), "MEDIA");
    EXPECT_EQ(Busca(l, "MEDIA").tamano, 13);
    EXPECT_EQ(Busca(l, "Tolvenex").tamano, 14);
    EXPECT_EQ(Busca(l, "Tolvenex").y, 5 * 58);
}
