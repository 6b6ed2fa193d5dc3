// The extended analysis at the edges of its arithmetic: an error variance of
// 0, values that share their 13 leading digits, and values so small that
// their squares lose their digits.
#include "analysis/AnalisisAmpliado.h"
#include "analysis/CalculoEstabilidad.h"
#include "capture/ErrorEstabilidad.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Columnas = std::vector<std::vector<std::string>>;

bool Finito(const std::optional<double>& v) { return !v || std::isfinite(*v); }

// Every figure of the analysis is a finite number or has no value.
void ExigeFinitos(const AnalisisAmpliado& a, const std::string& caso) {
    for (double v : {a.tTabla, a.tExacta, a.cme, a.mediaInicial, a.desviacionInicial})
        EXPECT_TRUE(std::isfinite(v)) << caso;
    EXPECT_TRUE(Finito(a.cvInicial) && Finito(a.shapiro.estadistico) && Finito(a.shapiro.p) &&
                Finito(a.levene.estadistico) && Finito(a.levene.p))
        << caso;
    for (const CondicionAmpliada& c : a.resultados) {
        for (double v : {c.media, c.desviacion, c.diferencia, c.lic, c.lsc, c.licExacto, c.lscExacto})
            EXPECT_TRUE(std::isfinite(v)) << caso << " " << c.titulo;
        EXPECT_TRUE(Finito(c.cv) && Finito(c.porcentajeInicial) && Finito(c.licPorcentaje) &&
                    Finito(c.lscPorcentaje) && Finito(c.pAjustado))
            << caso << " " << c.titulo;
    }
}

std::string NotaQueEmpieza(const AnalisisAmpliado& a, const std::string& inicio) {
    for (const std::string& n : a.notas)
        if (n.rfind(inicio, 0) == 0) return n;
    return "";
}

// Every column constant: the error variance is 0, each difference exact and its
// interval the difference itself; no p-value, and one note that says so and
// names each condition with its verdict.
TEST(AnalisisAmpliadoLimites, VarianzaDelErrorCero) {
    struct Caso {
        const char* nombre;
        Columnas columnas;
        std::vector<double> diferencias;
        std::vector<Dictamen> dictamenes;
    };
    constexpr auto E = Dictamen::Estable;
    constexpr auto I = Dictamen::Inestable;
    const Caso casos[] = {
        {"una_distinta",
         {{"100.0", "100.0", "100.0"}, {"100.1", "100.1", "100.1"}, {"100.0", "100.0", "100.0"}},
         {0.1, 0},
         {I, E}},
        {"todas_iguales", {{"100", "100", "100"}, {"100", "100", "100"}, {"100", "100", "100"}}, {0, 0}, {E, E}},
        {"negativas",
         {{"-5", "-5"}, {"-5.5", "-5.5"}, {"-4", "-4"}, {"-5", "-5"}},
         {-0.5, 1, 0},
         {I, I, E}},
        {"trece_cifras",
         {{"1000000000000.1", "1000000000000.1", "1000000000000.1"},
          {"1000000000000.3", "1000000000000.3", "1000000000000.3"},
          {"1000000000000.1", "1000000000000.1", "1000000000000.1"}},
         {0.2, 0},
         {I, E}},
    };
    for (const Caso& caso : casos) {
        const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioCon(caso.columnas), '.');
        ExigeFinitos(a, caso.nombre);
        EXPECT_EQ(a.cme, 0) << caso.nombre;
        const std::string nota = NotaQueEmpieza(a, "La varianza del error es 0");
        EXPECT_NE(nota.find("no hay p ajustado"), std::string::npos) << caso.nombre << ": " << nota;
        EXPECT_NE(nota.find("se reduce a la diferencia misma"), std::string::npos) << nota;
        ASSERT_EQ(a.resultados.size(), caso.diferencias.size()) << caso.nombre;
        for (std::size_t i = 0; i < a.resultados.size(); ++i) {
            const CondicionAmpliada& c = a.resultados[i];
            const std::string donde = std::string(caso.nombre) + " " + c.titulo;
            EXPECT_FALSE(c.pAjustado) << donde;
            EXPECT_EQ(c.diferencia, caso.diferencias[i]) << donde;
            for (double limite : {c.lic, c.lsc, c.licExacto, c.lscExacto})
                EXPECT_EQ(limite, c.diferencia) << donde;
            EXPECT_EQ(c.dictamen, caso.dictamenes[i]) << donde;
            EXPECT_EQ(c.dictamenExacto, caso.dictamenes[i]) << donde;
            // The verdict is named in the note with the condition.
            const std::string dictamen = TextoDictamen(caso.dictamenes[i]);
            const std::size_t en = nota.find("«" + c.titulo + "»");
            ASSERT_NE(en, std::string::npos) << donde << ": " << nota;
            EXPECT_NE(nota.rfind(dictamen, en), std::string::npos) << donde << ": " << nota;
            // The interval in percent is the difference in percent; equivalent
            // when that lies within the margin.
            ASSERT_TRUE(c.licPorcentaje && c.lscPorcentaje) << donde;
            const double porcentaje = 100 * (c.diferencia / a.mediaInicial);
            EXPECT_DOUBLE_EQ(*c.licPorcentaje, porcentaje) << donde;
            EXPECT_EQ(*c.lscPorcentaje, *c.licPorcentaje) << donde;
            EXPECT_EQ(Equivalencia(c, std::fabs(porcentaje) * 1.001 + 1e-9), DictamenEquivalencia::Equivalente)
                << donde;
            if (porcentaje != 0) {
                EXPECT_EQ(Equivalencia(c, std::fabs(porcentaje) * 0.999), DictamenEquivalencia::NoEquivalente)
                    << donde;
            }
        }
        // Truly constant columns: nothing to test, and the notes say why.
        EXPECT_FALSE(a.shapiro.p) << caso.nombre;
        EXPECT_EQ(a.shapiro.motivo.rfind("Todos los residuos son iguales", 0), 0u) << a.shapiro.motivo;
        EXPECT_FALSE(a.levene.p) << caso.nombre;
        EXPECT_EQ(a.levene.motivo.rfind("Todas las desviaciones respecto de la mediana son 0", 0), 0u)
            << a.levene.motivo;
    }
    // A variance other than 0 keeps its p-values and gives no such note.
    const AnalisisAmpliado ejemplo = CalculaAnalisisAmpliado(EstudioEjemplo(), '.');
    EXPECT_TRUE(ejemplo.resultados[0].pAjustado && ejemplo.resultados[1].pAjustado);
    EXPECT_EQ(NotaQueEmpieza(ejemplo, "La varianza del error es 0"), "");
}

// Values that share their 13 leading digits: the residuals and the deviations
// from the medians are as large as the digits after them, and the checks are
// those of the same decimals less the common part. Reference values from R
// 4 (shapiro.test; anova(lm(|x − median| ~ column))) on the decimals less the
// common part: Rscript scripts/referencias/trece_cifras.R
TEST(AnalisisAmpliadoLimites, TreceCifrasIgualesNoSonRuido) {
    struct Caso {
        const char* nombre;
        const char* comun;
        Columnas finales;  // the digits after the common part
        double w, pW, f, pF;
    };
    const Caso casos[] = {
        {"uno_dos_tres", "1000000000000.", {{"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}},
         0.8230370089, 0.03728747066, 0, 1},
        {"centesimas", "1234567890123.",
         {{"41", "47", "52", "44"}, {"38", "45", "49", "36"}, {"50", "42", "47", "55"}},
         0.9229267013, 0.3110955459, 0.3888888889, 0.6886690418},
        {"milesimas", "-9876543210987.",
         {{"612", "655", "630", "601", "644"}, {"622", "611", "690", "603", "641"},
          {"598", "671", "633", "609", "650"}, {"615", "617", "702", "640", "625"}},
         0.9026267195, 0.04620264008, 0.07915262079, 0.9703862863},
    };
    for (const Caso& caso : casos) {
        Columnas columnas;
        for (const auto& finales : caso.finales) {
            columnas.emplace_back();
            for (const std::string& f : finales)
                columnas.back().push_back(caso.comun + f);
        }
        const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioCon(columnas), '.');
        ExigeFinitos(a, caso.nombre);
        ASSERT_TRUE(a.shapiro.estadistico && a.shapiro.p) << caso.nombre << ": " << a.shapiro.motivo;
        EXPECT_NEAR(*a.shapiro.estadistico, caso.w, 1e-8) << caso.nombre;
        EXPECT_NEAR(*a.shapiro.p, caso.pW, 1e-7) << caso.nombre;
        ASSERT_TRUE(a.levene.estadistico && a.levene.p) << caso.nombre << ": " << a.levene.motivo;
        EXPECT_NEAR(*a.levene.estadistico, caso.f, 1e-9) << caso.nombre;
        EXPECT_NEAR(*a.levene.p, caso.pF, 1e-9) << caso.nombre;
        EXPECT_GT(a.cme, 0) << caso.nombre;
        for (const CondicionAmpliada& c : a.resultados)
            EXPECT_TRUE(c.pAjustado) << caso.nombre << " " << c.titulo;
        for (const std::string& n : a.notas) {
            EXPECT_EQ(n.find("sin valor"), std::string::npos) << caso.nombre << ": " << n;
            EXPECT_EQ(n.find("La varianza del error es 0"), std::string::npos) << caso.nombre << ": " << n;
        }
    }
}

std::string ErrorDe(const Columnas& columnas, bool ampliado) {
    const Estudio e = EstudioCon(columnas);
    try {
        if (ampliado)
            CalculaAnalisisAmpliado(e, '.');
        else
            CalculaEstabilidad(e, '.');
    } catch (const ErrorEstabilidad& error) {
        return error.ConPunto();
    }
    return "sin error";
}

// Values whose squared differences fall below the smallest normal double stop
// the analysis with the report's own error; values small but with squares in
// range are analysed, with their true deviation.
TEST(AnalisisAmpliadoLimites, ValoresSubnormalesComoElInforme) {
    struct Caso {
        const char* nombre;
        Columnas columnas;
        const char* error;  // the same for the report and the analysis
        double desviacionInicial;
    };
    const Caso casos[] = {
        {"diferencias_1e-161",
         {{"1.0e-160", "1.1e-160", "1.2e-160"}, {"1.0e-160", "1.2e-160", "1.1e-160"}, {"1.1e-160", "1.0e-160", "1.2e-160"}},
         "Floating point underflow.", 0},
        {"una_columna_con_dispersion",
         {{"3e-200", "3e-200", "3e-200"}, {"1e-200", "2e-200", "3e-200"}, {"3e-200", "3e-200", "3e-200"}},
         "Floating point underflow.", 0},
        {"subnormales",
         {{"1e-310", "2e-310", "3e-310"}, {"1e-310", "2e-310", "3e-310"}, {"1e-310", "2e-310", "3e-310"}},
         "Floating point underflow.", 0},
        {"pequenos_en_rango",
         {{"1.0e-100", "1.1e-100", "1.2e-100"}, {"1.0e-100", "1.2e-100", "1.1e-100"}, {"1.1e-100", "1.0e-100", "1.2e-100"}},
         "sin error", 1e-101},
        {"ejemplo", kValoresEjemplo, "sin error", 1},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(ErrorDe(caso.columnas, false), caso.error) << caso.nombre;
        EXPECT_EQ(ErrorDe(caso.columnas, true), caso.error) << caso.nombre;
        if (caso.desviacionInicial == 0) continue;
        const AnalisisAmpliado a = CalculaAnalisisAmpliado(EstudioCon(caso.columnas), '.');
        ExigeFinitos(a, caso.nombre);
        EXPECT_NEAR(a.desviacionInicial, caso.desviacionInicial, 1e-13 * caso.desviacionInicial) << caso.nombre;
        EXPECT_NEAR(a.cme, caso.desviacionInicial * caso.desviacionInicial,
                    1e-13 * caso.desviacionInicial * caso.desviacionInicial)
            << caso.nombre;
        for (const CondicionAmpliada& c : a.resultados)
            EXPECT_TRUE(c.pAjustado) << caso.nombre;
    }
}

}  // namespace
