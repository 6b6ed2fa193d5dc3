#include "analysis/AnalisisAmpliado.h"
#include "analysis/TextosAnalisis.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PruebaSupuesto ConP(double p) { return {1.0, p, ""}; }
PruebaSupuesto SinValor() { return {std::nullopt, std::nullopt, "todos iguales"}; }

struct CasoLectura {
    PruebaSupuesto normalidad, varianzas;
    MetodoRecomendado esperado;
    const char* comienzo;  // how the line begins
    const char* razon;     // and what it says after the checks
};

// Normality rejected picks Steel's test (with a caution when equal variances
// are rejected too); equal variances rejected alone picks the unequal-variance
// comparison; a check without value rejects nothing; 0.05 itself is not below
// the level.
const CasoLectura kCasos[] = {
    {ConP(0.40), ConP(0.30), MetodoRecomendado::Dunnett,
     "Qué leer: Dunnett. No se rechaza al 5 % ni la normalidad de los residuos ni la igualdad de varianzas "
     "(Shapiro–Wilk, p = 0.4; Brown–Forsythe, p = 0.3)",
     ": se cumplen los supuestos de Dunnett, y las otras comparaciones quedan como apoyo."},
    {ConP(0.05), ConP(0.05), MetodoRecomendado::Dunnett, "Qué leer: Dunnett.", "quedan como apoyo."},
    {ConP(0.40), ConP(0.001), MetodoRecomendado::VarianzasDesiguales,
     "Qué leer: varianzas desiguales. Se rechaza al 5 % la igualdad de varianzas, no la normalidad de los "
     "residuos (Shapiro–Wilk, p = 0.4; Brown–Forsythe, p = 0.001)",
     ": cada condición se compara con su propia varianza."},
    {ConP(0.01), ConP(0.30), MetodoRecomendado::Steel,
     "Qué leer: rangos de Steel. Se rechaza al 5 % la normalidad de los residuos (Shapiro–Wilk, p = 0.01; "
     "Brown–Forsythe, p = 0.3)",
     ": la prueba de Steel no supone normalidad."},
    {ConP(0.01), ConP(0.02), MetodoRecomendado::Steel, "Qué leer: rangos de Steel, con cautela.",
     "con varianzas distintas responde también a diferencias de dispersión, no solo de nivel."},
    {SinValor(), ConP(0.02), MetodoRecomendado::VarianzasDesiguales,
     "Qué leer: varianzas desiguales. Se rechaza al 5 % la igualdad de varianzas, no la normalidad de los "
     "residuos (Shapiro–Wilk: sin valor; Brown–Forsythe, p = 0.02)",
     "propia varianza."},
    {SinValor(), SinValor(), MetodoRecomendado::Dunnett,
     "Qué leer: Dunnett. No se rechaza al 5 % ni la normalidad de los residuos ni la igualdad de varianzas "
     "(Shapiro–Wilk: sin valor; Brown–Forsythe: sin valor)",
     ": ninguna comprobación rechaza los supuestos de Dunnett, y las otras comparaciones quedan como apoyo."},
};

TEST(LecturaAnalisis, ElSupuestoQueFallaEligeLaComparacion) {
    const std::string dictamen = " El dictamen de estabilidad del estudio sigue siendo el de Dunnett.";
    for (const CasoLectura& c : kCasos) {
        EXPECT_EQ(Recomienda(c.normalidad, c.varianzas), c.esperado) << c.comienzo;
        AnalisisAmpliado a;
        a.shapiro = c.normalidad;
        a.levene = c.varianzas;
        a.recomendado = Recomienda(c.normalidad, c.varianzas);
        const std::string l = LineaLectura(a, '.');
        EXPECT_EQ(l.rfind(c.comienzo, 0), 0u) << l;
        EXPECT_NE(l.find(std::string(c.razon) + dictamen), std::string::npos) << l;
        EXPECT_EQ(l.size() - dictamen.size(), l.rfind(dictamen)) << l;
    }
}

// With so few replicates that the exact rank test cannot reach 5 %, the line
// says so when it points to that test, and the decimal separator is the user's.
TEST(LecturaAnalisis, SteelQueNoAlcanzaElCincoPorCientoSeDice) {
    AnalisisAmpliado a;
    a.replicas = 2;
    a.shapiro = ConP(0.01);
    a.levene = ConP(0.5);
    a.recomendado = MetodoRecomendado::Steel;
    a.formaSteel = FormaSteel::Exacta;
    a.pMinimoSteel = 0.2;
    EXPECT_NE(LineaLectura(a, ',').find("(Shapiro–Wilk, p = 0,01; Brown–Forsythe, p = 0,5)"), std::string::npos);
    EXPECT_NE(LineaLectura(a, '.').find(" Con 2 réplicas la forma exacta no da p menor que 0.2: no puede "
                                        "señalar ninguna diferencia al 5 %."),
              std::string::npos);
    a.pMinimoSteel = 0.01;
    EXPECT_EQ(LineaLectura(a, '.').find("no puede señalar"), std::string::npos);
    a.pMinimoSteel = 0.2;
    a.recomendado = MetodoRecomendado::Dunnett;
    EXPECT_EQ(LineaLectura(a, '.').find("no puede señalar"), std::string::npos);
}

// The method lines say which form of Steel's test ran and why.
TEST(LecturaAnalisis, LaFormaDeSteelYSusEmpatesSeDicen) {
    AnalisisAmpliado a;
    a.condiciones = 2;
    a.replicas = 3;
    a.formaSteel = FormaSteel::Exacta;
    a.repartosSteel = 1680;
    EXPECT_EQ(LineaMetodoSteel(a, '.'),
              "Rangos de Steel (1959), forma exacta: el p ajustado cuenta los 1680 repartos de los 9 valores entre "
              "las columnas (la forma exacta se usa hasta 200000 repartos). Sin empates.");
    a.condiciones = 3;
    a.replicas = 5;
    a.formaSteel = FormaSteel::MuestraGrande;
    a.repartosSteel = 11732745024u;  // 20! / (5!)^4
    a.empatesSteel = 4;
    EXPECT_EQ(LineaMetodoSteel(a, ','),
              "Rangos de Steel (1959), forma de muestra grande: z normales con correlación n/(2n + 1) = 0,454545 "
              "(la forma exacta se usa hasta 200000 repartos de los 20 valores entre las columnas; aquí son "
              "11732745024). Empates: 4 valores comparten su valor con otro y toman el rango medio; la varianza "
              "de cada suma de rangos se corrige por ellos.");
    a.repartosSteel.reset();
    EXPECT_NE(LineaMetodoSteel(a, '.').find("aquí son más de 18446744073709551615)"), std::string::npos);
}

// The tables of the alternatives: titles, one row per condition, and the
// equivalence of the unequal-variance interval only with a valid margin.
TEST(LecturaAnalisis, LasTablasDeLasAlternativas) {
    const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    const auto v = FilasVarianzasDesiguales(a, 5.0, '.');
    ASSERT_EQ(v.size(), a.resultados.size() + 1);
    EXPECT_EQ(v[0], (std::vector<std::string>{"CONDICIÓN", "DIFERENCIA", "ERROR ESTÁNDAR", "GL", "VALOR CRÍTICO",
                                              "LIC", "LSC", "P AJUSTADO", "INTERPRETACIÓN", "EQUIVALENCIA"}));
    for (std::size_t i = 0; i < a.resultados.size(); ++i) {
        const CondicionAmpliada& c = a.resultados[i];
        EXPECT_EQ(v[i + 1][0], c.titulo);
        EXPECT_EQ(v[i + 1][8], TextoDictamen(c.dictamenDesigual));
        EXPECT_EQ(v[i + 1][9], TextoEquivalencia(EquivalenciaDesigual(c, 5.0).value()));
        EXPECT_EQ(FilasVarianzasDesiguales(a, std::nullopt, '.')[i + 1][9], "");
        // The interval's verdict follows its limits.
        EXPECT_EQ(c.dictamenDesigual, Interpretacion(c.desigual.lic, c.desigual.lsc));
        EXPECT_EQ(c.dictamenSteel, c.steel.pAjustado < kAlfa ? Dictamen::Inestable : Dictamen::Estable);
    }
    const auto s = FilasSteel(a, '.');
    ASSERT_EQ(s.size(), a.resultados.size() + 1);
    EXPECT_EQ(s[0], (std::vector<std::string>{"CONDICIÓN", "SUMA DE RANGOS", "Z", "P AJUSTADO", "INTERPRETACIÓN"}));
    // CondTiemp2's three values lie above the initial column's three: ranks 4, 5, 6.
    EXPECT_EQ(s[2][1], "15");
}

}  // namespace
