#include "qualification/CalificacionOperacional.h"

#include "analysis/DistribucionDunnett.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace {

const CasoCalificacion* Caso(const ResultadoOperacional& r, const std::string& comienzo) {
    for (const CasoCalificacion& c : r.casos)
        if (c.nombre.rfind(comienzo, 0) == 0) return &c;
    return nullptr;
}

std::vector<std::string> Fallidos(const ResultadoOperacional& r) {
    std::vector<std::string> f;
    for (const CasoCalificacion& c : r.casos)
        if (!c.pasa) f.push_back(c.nombre);
    return f;
}

const ResultadoOperacional& ResultadoInstalado() {
    static const ResultadoOperacional r = CalificacionOperacional(ProgramaInstalado());
    return r;
}

TEST(CalificacionOperacional, ElProgramaPasaCadaCasoConSuFuenteNombrada) {
    const ResultadoOperacional& r = ResultadoInstalado();
    EXPECT_TRUE(r.Pasa());
    for (const CasoCalificacion& c : r.casos)
        EXPECT_TRUE(c.pasa) << c.nombre << ": " << c.detalle;
    std::set<std::string> fuentes;
    for (const FuenteCalificacion& f : r.fuentes) {
        EXPECT_FALSE(f.cita.empty()) << f.nombre;
        fuentes.insert(f.nombre);
    }
    for (const CasoCalificacion& c : r.casos) {
        EXPECT_TRUE(fuentes.count(c.fuente)) << c.nombre << ": " << c.fuente;
        EXPECT_FALSE(c.esperado.empty() || c.obtenido.empty() || c.tolerancia.empty()) << c.nombre;
    }
    // Every kind of case is there.
    for (const char* nombre :
         {"SiRstv: cuadrado medio del error", "SiRstv: media del instrumento 5", "SiRstv: cuadrado medio entre",
          "13 cifras: CME frente al exacto de los binarios",
          "13 cifras: CME frente al exacto decimal", "t de Dunnett exacta c(2, 6)",
          "t de Dunnett exacta con k = 1, 6 gl", "Tabla de Dunnett, k = 2", "Tabla de Dunnett, k = 10",
          "Celda frontera k = 10, n = 5", "Celda frontera k = 10, n = 6",
          "Ejemplo: cifras de la ventana de resultados", "Ejemplo: texto del informe", "Shapiro–Wilk W",
          "Shapiro–Wilk p", "Brown–Forsythe F", "Archivo de estudio", "Página de información general, DeskJet",
          "Página de resultados, láser"})
        EXPECT_NE(Caso(r, nombre), nullptr) << nombre;
}

TEST(CalificacionOperacional, LosValoresCertificadosSeMuestranComoSeCompararon) {
    const ResultadoOperacional& r = ResultadoInstalado();
    const CasoCalificacion* cme = Caso(r, "SiRstv: cuadrado medio del error");
    ASSERT_NE(cme, nullptr);
    EXPECT_EQ(cme->esperado, "0.010831828");
    EXPECT_EQ(cme->tolerancia, "1E-10 rel.");
    EXPECT_EQ(Caso(r, "13 cifras: CME frente al exacto decimal")->esperado, "0.01");
    EXPECT_EQ(Caso(r, "t de Dunnett exacta c(2, 6)")->esperado, "2.86275");
    EXPECT_EQ(Caso(r, "Ejemplo: texto del informe")->obtenido, "38 de 38 iguales");
}

// Faults planted in one routine: the cases that rest on it fail, naming what is wrong.
TEST(CalificacionOperacional, UnaCeldaErroneaDeLaTablaFallaNombrandoLa) {
    ProgramaCalificado p = ProgramaInstalado();
    const auto celda = p.celdaTabla;
    p.celdaTabla = [celda](int k, int gl) { return k == 3 && gl == 12 ? 2.69 : celda(k, gl); };
    const ResultadoOperacional r = CalificacionOperacional(p);
    EXPECT_FALSE(r.Pasa());
    EXPECT_EQ(Fallidos(r), std::vector<std::string>{"Tabla de Dunnett, k = 3, n = 2 a 10"});
    const CasoCalificacion* c = Caso(r, "Tabla de Dunnett, k = 3");
    EXPECT_NE(c->detalle.find("celda k = 3, n = 4 (gl 12): 2.69 frente a 2.6828701"), std::string::npos)
        << c->detalle;
    EXPECT_EQ(c->obtenido, "8 de 9");
}

TEST(CalificacionOperacional, UnaConstanteErroneaEnElValorExactoFalla) {
    ProgramaCalificado p = ProgramaInstalado();
    // As if the level were 0.051 instead of 0.05.
    p.valorExacto = [](int k, int gl) { return dunnett::DistribucionDunnett(k, gl).ValorCritico(0.051); };
    const ResultadoOperacional r = CalificacionOperacional(p);
    EXPECT_FALSE(Caso(r, "t de Dunnett exacta c(2, 6)")->pasa);
    EXPECT_FALSE(Caso(r, "t de Dunnett exacta con k = 1, 30 gl")->pasa);
    EXPECT_TRUE(Caso(r, "SiRstv: cuadrado medio del error")->pasa);  // the computation is not affected
}

TEST(CalificacionOperacional, UnCalculoDesviadoEnUnaParteEnDiezMilMillonesFalla) {
    ProgramaCalificado p = ProgramaInstalado();
    p.calcula = [](const Estudio& e, char s) {
        ResultadosEstabilidad r = CalculaEstabilidad(e, s);
        r.CMError *= 1 + 2e-10;
        return r;
    };
    const ResultadoOperacional r = CalificacionOperacional(p);
    EXPECT_EQ(Fallidos(r), (std::vector<std::string>{
                               "SiRstv: cuadrado medio del error (certificado)",
                               "13 cifras: CME frente al exacto de los binarios leídos"}));
}

TEST(CalificacionOperacional, UnaRutinaQueSeDetieneFallaSuGrupoYLosDemasSiguen) {
    ProgramaCalificado p = ProgramaInstalado();
    p.shapiroWilk = [](std::vector<double>) -> PruebaSupuesto { throw std::runtime_error("sin memoria"); };
    int avances = 0;
    const ResultadoOperacional r = CalificacionOperacional(p, [&](int hechos, int total) {
        EXPECT_EQ(hechos, ++avances);
        EXPECT_EQ(total, PasosOperacionales());
    });
    EXPECT_EQ(avances, PasosOperacionales());
    EXPECT_EQ(Fallidos(r), std::vector<std::string>{"Shapiro–Wilk y Brown–Forsythe"});
    EXPECT_EQ(Caso(r, "Shapiro–Wilk y Brown–Forsythe")->obtenido, "error: sin memoria");
    EXPECT_TRUE(Caso(r, "Archivo de estudio")->pasa);
}

TEST(CalificacionOperacional, UnaPruebaDeSupuestosDesviadaFalla) {
    ProgramaCalificado p = ProgramaInstalado();
    p.brownForsythe = [](const std::vector<std::vector<double>>& g) {
        PruebaSupuesto r = BrownForsythe(g);
        *r.estadistico += 2e-5;
        return r;
    };
    p.shapiroWilk = [](std::vector<double> v) {
        PruebaSupuesto r = ShapiroWilk(std::move(v));
        *r.p *= 1.001;
        return r;
    };
    const ResultadoOperacional r = CalificacionOperacional(p);
    EXPECT_EQ(Fallidos(r), (std::vector<std::string>{"Shapiro–Wilk p, pesos de 11 hombres (AS R94)",
                                                     "Brown–Forsythe F, 10 lotes de engranes"}));
}

TEST(CalificacionOperacional, UnTextoDeResultadosCambiadoFallaNombrandoLaLinea) {
    ProgramaCalificado p = ProgramaInstalado();
    // A computation whose second condition's mean is 0.1 too high: the
    // example's window and report show it, and so does SiRstv's third instrument.
    p.calcula = [](const Estudio& e, char s) {
        ResultadosEstabilidad r = CalculaEstabilidad(e, s);
        r.Media[2] += 0.1;
        return r;
    };
    const ResultadoOperacional r = CalificacionOperacional(p);
    const CasoCalificacion* ventana = Caso(r, "Ejemplo: cifras de la ventana de resultados");
    EXPECT_FALSE(ventana->pasa);
    EXPECT_NE(ventana->detalle.find("se esperaba '104' y se obtuvo '104.1'"), std::string::npos)
        << ventana->detalle;
    EXPECT_FALSE(Caso(r, "Ejemplo: texto del informe")->pasa);
    EXPECT_FALSE(Caso(r, "SiRstv: media del instrumento 3")->pasa);
    EXPECT_TRUE(Caso(r, "SiRstv: media del instrumento 2")->pasa);
}

}  // namespace
