#include "qualification/CalificacionOperacional.h"

#include "analysis/DistribucionDunnett.h"
#include "qualification/DatosReferencia.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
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
                                                     "Shapiro–Wilk p, 3 valores (n3)",
                                                     "Shapiro–Wilk p, 5 valores (n5)",
                                                     "Shapiro–Wilk p, 8 valores (n8)",
                                                     "Shapiro–Wilk p, 20 valores (n20)",
                                                     "Shapiro–Wilk p, 30 valores (n30)",
                                                     "Shapiro–Wilk p, 50 valores (n50)",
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

namespace {

// A constant of one statistical routine changed, passed in as the program's
// routines take it: the named case turns to FALLA.
struct FallaSembrada {
    const char* que;
    std::function<void(ProgramaCalificado&)> siembra;
    const char* caso;  // its ID
};

ConstantesShapiroWilk ConCambio(void (*cambia)(ConstantesShapiroWilk&)) {
    ConstantesShapiroWilk k;
    cambia(k);
    return k;
}

void ShapiroWilkCon(ProgramaCalificado& p, ConstantesShapiroWilk k) {
    p.shapiroWilk = [k](std::vector<double> v) { return ShapiroWilk(std::move(v), 0, k); };
}

const std::vector<FallaSembrada>& FallasSembradas() {
    static const std::vector<FallaSembrada> tabla = {
        {"Shapiro–Wilk, n ≥ 12: -1.5861 por -1.58634",
         [](ProgramaCalificado& p) { ShapiroWilkCon(p, ConCambio([](ConstantesShapiroWilk& k) { k.c5[0] = -1.58634; })); },
         "OQ-SW-13"},
        {"Shapiro–Wilk, n ≥ 12: -1.5861 por -1.8361",
         [](ProgramaCalificado& p) { ShapiroWilkCon(p, ConCambio([](ConstantesShapiroWilk& k) { k.c5[0] = -1.8361; })); },
         "OQ-SW-11"},
        {"Shapiro–Wilk, n ≥ 12: desviación -0.4803 por -0.4808",
         [](ProgramaCalificado& p) { ShapiroWilkCon(p, ConCambio([](ConstantesShapiroWilk& k) { k.c6[0] = -0.4808; })); },
         "OQ-SW-15"},
        {"Shapiro–Wilk, n de 4 a 11: media 0.544 por 0.545",
         [](ProgramaCalificado& p) { ShapiroWilkCon(p, ConCambio([](ConstantesShapiroWilk& k) { k.c3[0] = 0.545; })); },
         "OQ-SW-07"},
        {"Shapiro–Wilk, coeficiente extremo 0.221157 por 0.221257",
         [](ProgramaCalificado& p) { ShapiroWilkCon(p, ConCambio([](ConstantesShapiroWilk& k) { k.c1[1] = 0.221257; })); },
         "OQ-SW-06"},
        {"Brown–Forsythe centrada en la media en vez de la mediana",
         [](ProgramaCalificado& p) {
             p.brownForsythe = [](const std::vector<std::vector<double>>& g) {
                 return BrownForsythe(g, CentroDesviaciones::Media);
             };
         },
         "OQ-BF-01"},
        {"t de Dunnett exacta al nivel 0.0501 en vez de 0.05",
         [](ProgramaCalificado& p) {
             p.valorExacto = [](int k, int gl) { return dunnett::DistribucionDunnett(k, gl).ValorCritico(0.0501); };
         },
         "OQ-DU-06"},
        {"celda de la tabla k = 5, n = 4 una centésima más alta",
         [](ProgramaCalificado& p) {
             const auto celda = p.celdaTabla;
             p.celdaTabla = [celda](int k, int gl) { return k == 5 && gl == 18 ? celda(k, gl) + 0.01 : celda(k, gl); };
         },
         "OQ-DT-04"},
        {"p ajustado con un grado de libertad de más",
         [](ProgramaCalificado& p) {
             p.analiza = [](const Estudio& e, char s) {
                 AnalisisAmpliado a = CalculaAnalisisAmpliado(e, s);
                 const dunnett::DistribucionDunnett d(a.condiciones, a.gl + 1);
                 const double h = std::sqrt(2 * a.cme / a.replicas);
                 for (CondicionAmpliada& c : a.resultados)
                     c.pAjustado = d.Cola(std::fabs(c.diferencia) / h);
                 return a;
             };
         },
         "OQ-AA-07"},
    };
    return tabla;
}

TEST(CalificacionOperacional, CadaFallaSembradaHaceFallarSuCaso) {
    for (const FallaSembrada& f : FallasSembradas()) {
        ProgramaCalificado p = ProgramaInstalado();
        f.siembra(p);
        const ResultadoOperacional r = CalificacionOperacional(p);
        const auto caso = std::find_if(r.casos.begin(), r.casos.end(),
                                       [&f](const CasoCalificacion& c) { return c.id == f.caso; });
        ASSERT_NE(caso, r.casos.end()) << f.que << ": no hay caso " << f.caso;
        EXPECT_FALSE(caso->pasa) << f.que << ": " << f.caso << " (" << caso->nombre << ") pasa";
        EXPECT_FALSE(r.Pasa()) << f.que;
    }
}

TEST(CalificacionOperacional, CadaCasoTieneUnIdUnicoYLaJustificacionDeSuTolerancia) {
    const ResultadoOperacional& r = ResultadoInstalado();
    std::set<std::string> ids;
    for (const CasoCalificacion& c : r.casos) {
        EXPECT_EQ(c.id.rfind("OQ-", 0), 0u) << c.nombre;
        EXPECT_TRUE(ids.insert(c.id).second) << c.id;
        EXPECT_FALSE(c.justificacion.empty()) << c.id;
    }
    // The cases the requirements cite are there, each with its known answer.
    for (const auto& [id, comienzo] : std::vector<std::pair<std::string, std::string>>{
             {"OQ-SW-04", "Shapiro–Wilk W, 3 valores"},
             {"OQ-SW-15", "Shapiro–Wilk p, 50 valores"},
             {"OQ-BF-01", "Brown–Forsythe F, 10 lotes de engranes"},
             {"OQ-BF-02", "Brown–Forsythe p"},
             {"OQ-AA-01", "Ampliado: t exacta"},
             {"OQ-ER-03", "Error: estudio con una celda vacía"}}) {
        const auto c = std::find_if(r.casos.begin(), r.casos.end(), [&](const CasoCalificacion& k) { return k.id == id; });
        ASSERT_NE(c, r.casos.end()) << id;
        EXPECT_EQ(c->nombre.rfind(comienzo, 0), 0u) << id << ": " << c->nombre;
    }
    EXPECT_EQ(Caso(r, "Brown–Forsythe F, 10 lotes de engranes")->esperado, "1.7059176930009");
    EXPECT_EQ(Caso(r, "Error: valores cuyos cuadrados desbordan")->obtenido, "Floating point overflow");
}

// Every requirement names cases that exist, and every case covers a requirement.
TEST(CalificacionOperacional, LosRequisitosCitanCasosQueExistenYCubrenTodos) {
    const ResultadoOperacional& r = ResultadoInstalado();
    std::set<std::string> ids, citados;
    for (const CasoCalificacion& c : r.casos)
        ids.insert(c.id);
    const DatosReferencia requisitos(RequisitosOperacionales());
    ASSERT_FALSE(requisitos.Todos("requisito").empty());
    for (const RegistroReferencia* q : requisitos.Todos("requisito")) {
        ASSERT_EQ(q->valores.size(), 3u) << q->resto;
        std::istringstream lista(q->valores[2]);
        std::string id;
        while (lista >> id) {
            EXPECT_TRUE(ids.count(id)) << q->valores[0] << " cita " << id << ", que no es un caso";
            citados.insert(id);
        }
    }
    for (const std::string& id : ids)
        EXPECT_TRUE(citados.count(id)) << id << " no cubre ningún requisito";
}

}  // namespace
