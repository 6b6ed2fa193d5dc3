/*
 * Runs the batch analysis over study files and checks the JSON it writes, one object on one line
 * for each file, together with the exit status and the error stream. The fixture writes studies to
 * a temporary folder, runs EjecutaAnalisis into string streams and splits the output into lines
 * for the tests to parse. Key order and number format are checked on the raw text, since parsing
 * loses both; values are checked on the parsed object, often against a separate call to
 * CalculaAnalisisAmpliado. The last test covers the command line that leads to this analysis.
 */
#include "analysis/AnalisisAmpliado.h"
#include "analysis/TextosAnalisis.h"
#include "app/LineaAnalisis.h"
#include "app/LineaComandos.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The run time is passed in rather than read from the clock, so the line's hora_ejecucion can be
// compared exactly.
constexpr const char* kHora = "2026-12-18T09:30:00.000-06:00";

// Stands for the hash: names the bytes it was given (the real SHA-256 is
// compared with sha256sum through the real program).
std::string HuellaDePrueba(std::string_view bytes) {
    // The result depends on the number of bytes alone, so a test can work out the expected text
    // from the file size without reading the file.
    return "huella de " + std::to_string(bytes.size()) + " bytes";
}

// GoogleTest makes a new fixture for each test, so folder and streams are not shared between
// tests. Within one test, Lineas and err_ tell only of the latest call to Corre.
class LineaAnalisisTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and a clock count make the folder's name, so tests that run at once in
        // several processes, or runs repeated after a crash, do not meet in the same folder.
        dir_ = fs::temp_directory_path() /
               ("estab_analisis_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Escribe(const std::string& nombre, const Estudio& e) {
        const fs::path p = dir_ / nombre;
        // The unnamed stream is destroyed at the end of this statement, which writes out and
        // closes the file before its path is returned.
        std::ofstream(p, std::ios::binary) << EscribeArchivoEstudio(e);
        return p.string();
    }
    int Corre(const std::vector<std::string>& rutas, std::optional<double> margen) {
        // Empties what an earlier run left; several tests call Corre more than once and would
        // otherwise count old lines again.
        out_.str("");
        err_.str("");
        // Only the files and the margin vary. The decimal point, time and hash are fixed, so the
        // results do not depend on the machine's locale or clock.
        return EjecutaAnalisis(rutas, {margen, '.', kHora, HuellaDePrueba}, out_, err_);
    }
    std::vector<std::string> Lineas() const {
        std::vector<std::string> r;
        std::istringstream s(out_.str());
        // Getline drops the line end and gives no extra empty entry after the last one, so the
        // size of the result is the number of lines written.
        for (std::string l; std::getline(s, l);)
            r.push_back(l);
        return r;
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(LineaAnalisisTest, ElEjemploConMargen) {
    const std::string ruta = std::string(ESTAB_EJEMPLOS) + "/ejemplo.w06";
    ASSERT_EQ(Corre({ruta}, 5.0), kSalidaBien) << err_.str();
    EXPECT_EQ(err_.str(), "");
    const auto lineas = Lineas();
    ASSERT_EQ(lineas.size(), 1u);
    // Order and spelling of the numbers are checked on this text, because the parsed object keeps
    // neither. A call to rfind with position 0 that returns 0 means the line starts with that
    // text.
    const std::string& l = lineas[0];
    // The fields in the order of the format, numbers in their shortest form.
    EXPECT_EQ(l.rfind("{\"archivo\":" + json(ruta).dump() +
                          ",\"condiciones\":2,\"replicas\":3,\"gl\":6,\"t_tabla\":2.86,\"t_exacta\":2.86275",
                      0),
              0u)
        << l;
    // The title keeps the blank at its end, as it stands in the study. The coefficient is 100 × 1
    // / 101 = 0.990..., and the expected text stops early so that the remaining digits are left
    // open.
    EXPECT_NE(
        l.find(",\"cme\":1,\"inicial\":{\"titulo\":\"Inicial \",\"media\":101,\"desviacion\":1,\"cv\":0.99"),
        std::string::npos)
        << l;
    EXPECT_NE(
        l.find("},\"resultados\":[{\"titulo\":\"CondTiemp1\",\"media\":99,\"porcentaje_inicial\":98.0198"),
        std::string::npos)
        << l;
    // The limit uses the table's t: -2 - 2.86 × √(1 × 2/3) = -2 - 2.33518 = -4.33518.
    EXPECT_NE(l.find(",\"diferencia\":-2,\"lic\":-4.33518"), std::string::npos) << l;
    EXPECT_EQ(l.find(".0,"), std::string::npos) << l;  // 2, not 2.0
    const json j = json::parse(l);
    const json& r1 = j["resultados"][0];
    const json& r2 = j["resultados"][1];
    const std::vector<std::string> claves = {"titulo",
                                             "media",
                                             "porcentaje_inicial",
                                             "diferencia",
                                             "lic",
                                             "lsc",
                                             "dictamen",
                                             "lic_exacto",
                                             "lsc_exacto",
                                             "lic_porcentaje",
                                             "lsc_porcentaje",
                                             "p_ajustado",
                                             "equivalencia"};
    // Each search starts at the key found before it, so the positions can only grow. New keys may
    // stand between these without breaking the check.
    std::size_t desde = 0;
    for (const std::string& c : claves) {
        const std::size_t en = l.find("\"" + c + "\":", desde);
        ASSERT_NE(en, std::string::npos) << c;
        desde = en;
    }
    // The limits of the first condition, -2 ± 2.335, run from -4.335 to 0.335 and hold 0, so it is
    // stable. Those of the second, 3 ± 2.335, run from 0.665 to 5.335 and leave 0 out.
    EXPECT_EQ(r1["dictamen"], "ESTABLE");
    EXPECT_EQ(r2["dictamen"], "INESTABLE");
    EXPECT_EQ(r1["equivalencia"], "EQUIVALENTE");     // −4.29 % … 0.33 % within ±5 %
    EXPECT_EQ(r2["equivalencia"], "NO EQUIVALENTE");  // 0.66 % … 5.28 %
    // The same limit with the exact t instead of the table's: -2 - 2.86275 × 0.816497 = -4.337426.
    // The two differ from the third decimal on, so the tolerance tells them apart.
    EXPECT_NEAR(r1["lic_exacto"].get<double>(), -4.337426, 1e-6);
    EXPECT_GT(r1["p_ajustado"].get<double>(), 0.05);
    EXPECT_LT(r2["p_ajustado"].get<double>(), 0.05);
    EXPECT_TRUE(j["shapiro_w"].is_number());
    EXPECT_TRUE(j["shapiro_p"].is_number());
    EXPECT_TRUE(j["levene_p"].is_number());
    ASSERT_EQ(j["notas"].size(), 2u);
    EXPECT_NE(j["notas"][0].get<std::string>().find("Shapiro–Wilk, p < 0.05"), std::string::npos);
    // The context of the line: margin, level, program, study.
    EXPECT_EQ(j["margen"], 5);
    EXPECT_EQ(j["alfa"], 0.05);
    EXPECT_EQ(j["version"], "CORVEL v. w 3.1");
    EXPECT_TRUE(j["metodo"].is_string());
    EXPECT_TRUE(j["analista"].is_string());
    EXPECT_TRUE(j["fecha"].is_string());
    EXPECT_EQ(j["gl_tabla"], 6);
    EXPECT_TRUE(j["levene_f"].is_number());
    // Three columns give 3 - 1 = 2 degrees of freedom between groups, and nine values less three
    // columns give 6 within them.
    EXPECT_EQ(j["levene_gl1"], 2);
    EXPECT_EQ(j["levene_gl2"], 6);
    EXPECT_EQ(r1["desviacion"], 1);
    // The deviation is 1 and the mean 99, so the coefficient is 100 / 99. The tolerance allows
    // only for rounding in the last digits.
    EXPECT_NEAR(r1["cv"].get<double>(), 100.0 / 99, 1e-13);
    EXPECT_EQ(r1["dictamen_exacto"], "ESTABLE");
    EXPECT_EQ(r2["dictamen_exacto"], "INESTABLE");
    // The new fields come after the old ones, which keep their places.
    EXPECT_LT(l.find("\"notas\":"), l.find("\"margen\":"));
    EXPECT_LT(l.find("\"gl_tabla\":"), l.find("\"brown_forsythe_f\":"));
    EXPECT_LT(l.find("\"brown_forsythe_gl2\":"), l.find("\"sha256\":"));
    // Both sets of names carry the same test's figures, so whoever reads the levene fields and
    // whoever reads the brown_forsythe ones get equal values.
    EXPECT_EQ(j["brown_forsythe_f"], j["levene_f"]);
    EXPECT_EQ(j["brown_forsythe_p"], j["levene_p"]);
    EXPECT_EQ(j["brown_forsythe_gl1"], 2);
    EXPECT_EQ(j["brown_forsythe_gl2"], 6);
    EXPECT_EQ(j["hora_ejecucion"], kHora);
    EXPECT_EQ(j["ruta_absoluta"], fs::absolute(ruta).lexically_normal().string());
    EXPECT_EQ(j["sha256"], HuellaDePrueba(std::string(static_cast<std::size_t>(fs::file_size(ruta)), ' ')));
    EXPECT_LT(l.find("\"equivalencia\":"), l.find("\"dictamen_exacto\":"));
    // Every double reads back as the value computed.
    const AnalisisAmpliado a =
        CalculaAnalisisAmpliado(LeeArchivoEstudio([&] {
                                    // Binary mode keeps the CR LF line ends as they are on disk,
                                    // so this calculation starts from the same bytes as the run
                                    // under test.
                                    std::ifstream f(ruta, std::ios::binary);
                                    return std::string(std::istreambuf_iterator<char>(f), {});
                                }()),
                                '.');
    // Plain equality and no tolerance: the shortest form of a double still has to read back as
    // that very double. Writing fewer digits would break these lines.
    EXPECT_EQ(j["t_exacta"].get<double>(), a.tExacta);
    EXPECT_EQ(r2["p_ajustado"].get<double>(), *a.resultados[1].pAjustado);
    EXPECT_EQ(r2["lsc_porcentaje"].get<double>(), *a.resultados[1].lscPorcentaje);
    EXPECT_EQ(j["metodo"], a.metodo);
    EXPECT_EQ(j["analista"], a.analista);
    EXPECT_EQ(j["fecha"], a.fecha);
    EXPECT_EQ(j["levene_f"].get<double>(), *a.levene.estadistico);
    EXPECT_EQ(j["shapiro_p"].get<double>(), *a.shapiro.p);
}

// After Dunnett's figures, each line carries the two alternatives and which
// comparison to read; the fields that tie the line to its file stay last.
TEST_F(LineaAnalisisTest, LasAlternativasVanDespuesDeDunnett) {
    const std::string ruta = std::string(ESTAB_EJEMPLOS) + "/ejemplo.w06";
    ASSERT_EQ(Corre({ruta}, 5.0), kSalidaBien) << err_.str();
    const std::string l = Lineas().at(0);
    const json j = json::parse(l);
    const AnalisisAmpliado a =
        CalculaAnalisisAmpliado(LeeArchivoEstudio([&] {
                                    std::ifstream f(ruta, std::ios::binary);
                                    return std::string(std::istreambuf_iterator<char>(f), {});
                                }()),
                                '.');
    // Goes through the conditions by position, so this also checks that the JSON list keeps the
    // order of the calculation.
    for (std::size_t i = 0; i < a.resultados.size(); ++i) {
        const CondicionAmpliada& c = a.resultados[i];
        const json& r = j["resultados"][i];
        const json& d = r["varianzas_desiguales"];
        EXPECT_EQ(d["error_estandar"].get<double>(), c.desigual.errorEstandar);
        // Calling value() on an empty optional throws and fails the test, so a figure missing from
        // the calculation cannot pass unnoticed.
        EXPECT_EQ(d["gl"].get<double>(), c.desigual.gl.value());
        EXPECT_EQ(d["t"].get<double>(), c.desigual.t.value());
        EXPECT_EQ(d["valor_critico"].get<double>(), c.desigual.valorCritico.value());
        EXPECT_EQ(d["lic"].get<double>(), c.desigual.lic);
        EXPECT_EQ(d["lsc"].get<double>(), c.desigual.lsc);
        EXPECT_EQ(d["lic_porcentaje"].get<double>(), c.licDesigualPorcentaje.value());
        EXPECT_EQ(d["lsc_porcentaje"].get<double>(), c.lscDesigualPorcentaje.value());
        EXPECT_EQ(d["p_ajustado"].get<double>(), c.desigual.pAjustado.value());
        EXPECT_EQ(d["dictamen"], TextoDictamen(c.dictamenDesigual));
        // The margin has to be the 5.0 given to Corre above, since the equivalence verdict depends
        // on it.
        EXPECT_EQ(d["equivalencia"], TextoEquivalencia(EquivalenciaDesigual(c, 5.0).value()));
        const json& s = r["steel"];
        EXPECT_EQ(s["suma_rangos"].get<double>(), c.steel.sumaRangos);
        EXPECT_EQ(s["z"].get<double>(), c.steel.z);
        EXPECT_EQ(s["p_ajustado"].get<double>(), c.steel.pAjustado);
        EXPECT_EQ(s["dictamen"], TextoDictamen(c.dictamenSteel));
    }
    // 9 values dealt into three columns of 3: 9! / (3!)^3 = 1680 deals, exact.
    EXPECT_EQ(j["steel_forma"], "exacta");
    EXPECT_EQ(j["steel_repartos"], 1680);
    // Ties, the smallest possible p and the method texts are taken from the calculation, so the
    // line must repeat the same wording and figures as the shared text functions.
    EXPECT_EQ(j["steel_empates"], a.empatesSteel);
    EXPECT_EQ(j["steel_p_minimo"].get<double>(), a.pMinimoSteel.value());
    EXPECT_EQ(j["metodo_varianzas_desiguales"], LineaMetodoVarianzas());
    EXPECT_EQ(j["metodo_steel"], LineaMetodoSteel(a, '.'));
    // The example's residuals fail Shapiro–Wilk: Steel's test is the one to read.
    EXPECT_EQ(j["lectura"], "steel");
    EXPECT_EQ(j["lectura_texto"], LineaLectura(a, '.'));
    // In each condition, after its old fields; at the end, before the origin.
    const std::size_t segunda = l.find("\"titulo\":\"CondTiemp2\"");
    EXPECT_LT(l.find("\"dictamen_exacto\""), l.find("\"varianzas_desiguales\":{"));
    EXPECT_LT(l.find("\"varianzas_desiguales\":{"), l.find("\"steel\":{"));
    // The first "steel" stands before the second condition's title, so it belongs to the first
    // condition. The next check searches from that title on, to see the same order in the second.
    EXPECT_LT(l.find("\"steel\":{"), segunda);
    EXPECT_LT(l.find("\"dictamen_exacto\"", segunda), l.find("\"varianzas_desiguales\":{", segunda));
    EXPECT_LT(l.find("\"brown_forsythe_gl2\":"), l.find("\"metodo_varianzas_desiguales\":"));
    EXPECT_LT(l.find("\"lectura_texto\":"), l.find("\"sha256\":"));
}

TEST_F(LineaAnalisisTest, SinMargenLaEquivalenciaEsNula) {
    // With no margin there is nothing to judge equivalence against, yet the run still ends well:
    // the margin is optional.
    ASSERT_EQ(Corre({Escribe("e.w06", EstudioEjemplo())}, std::nullopt), kSalidaBien);
    const json j = json::parse(Lineas().at(0));
    EXPECT_TRUE(j["resultados"][0]["equivalencia"].is_null());
    EXPECT_TRUE(j["resultados"][1]["equivalencia"].is_null());
    EXPECT_TRUE(j["margen"].is_null());
    // A note says why, as for every null.
    ASSERT_FALSE(j["notas"].empty());
    // The note about the margin comes after any notes about the data.
    EXPECT_EQ(j["notas"].back(), kNotaSinMargen);
    EXPECT_EQ(j["metodo"], "Valoración por HPLC");
    EXPECT_EQ(j["analista"], "Q.F.B. María López");
    EXPECT_EQ(j["fecha"], "15/12/2026");
}

TEST_F(LineaAnalisisTest, UnaMediaCeroNoDetieneElEstudio) {
    // The initial column 1, -1, 0 has mean 0, so each figure that divides by that mean has no
    // value: the percentages, the coefficient of variation and the equivalence.
    const std::string ruta =
        Escribe("cero.w06", EstudioCon({{"1", "-1", "0"}, {"1", "2", "3"}, {"0.5", "1", "1.5"}}));
    ASSERT_EQ(Corre({ruta}, 2.0), kSalidaBien) << out_.str();
    const json j = json::parse(Lineas().at(0));
    EXPECT_FALSE(j.contains("error"));
    EXPECT_EQ(j["inicial"]["media"], 0);
    EXPECT_TRUE(j["inicial"]["cv"].is_null());
    for (const json& r : j["resultados"]) {
        EXPECT_TRUE(r["porcentaje_inicial"].is_null());
        EXPECT_TRUE(r["lic_porcentaje"].is_null());
        EXPECT_TRUE(r["lsc_porcentaje"].is_null());
        EXPECT_TRUE(r["equivalencia"].is_null());
        // The p-value and the limits in the study's own units come from differences between means,
        // so they remain.
        EXPECT_TRUE(r["p_ajustado"].is_number());
        EXPECT_TRUE(r["lic_exacto"].is_number());
    }
    // The first condition's mean is 2, and 2 - 0 = 2.
    EXPECT_EQ(j["resultados"][0]["diferencia"], 2);
    EXPECT_NE(j["notas"][0].get<std::string>().find("La media inicial es 0"), std::string::npos);
}

TEST_F(LineaAnalisisTest, LasMediasDeDecimalesSeEscribenComoSeTeclearon) {
    // Values chosen because binary fractions cannot hold them exactly: subtracting the double for
    // 100.1 from the one for 100.3 does not give the double for 0.2. The line must still show 0.2
    // and -0.4, as a person would work them out.
    const std::string ruta = Escribe(
        "c.w06", EstudioCon({{"100.1", "100.1", "100.1"}, {"100.3", "100.3", "100.3"}, {"99.7", "99.7", "99.7"}}));
    ASSERT_EQ(Corre({ruta}, std::nullopt), kSalidaBien);
    const std::string l = Lineas().at(0);
    EXPECT_NE(l.find("\"media\":100.1,"), std::string::npos) << l;
    EXPECT_NE(l.find("\"media\":100.3,\"porcentaje_inicial\":"), std::string::npos) << l;
    EXPECT_NE(l.find("\"diferencia\":0.2,"), std::string::npos) << l;
    EXPECT_NE(l.find("\"diferencia\":-0.4,"), std::string::npos) << l;
    // Equal values within each column leave only zero residuals, for which the normality test has
    // no statistic, so both fields are null and a note gives the reason.
    EXPECT_NE(l.find("\"shapiro_w\":null,\"shapiro_p\":null"), std::string::npos) << l;
    EXPECT_NE(l.find("Todos los residuos son iguales"), std::string::npos) << l;
}

TEST_F(LineaAnalisisTest, CadaArchivoSuLineaEnOrdenYElPeorEstado) {
    Estudio incompleto = EstudioEjemplo();
    // Empties the third sample of the second condition, which is the one the message on its line
    // must name.
    incompleto.PonDato(2, 3, "");
    Estudio letra = EstudioEjemplo();
    letra.PonDato(1, 2, "9x9");
    // No spread within the columns, and differences of exactly 0 and 1 from the initial one.
    Estudio constante = EstudioCon({{"100", "100", "100"}, {"100", "100", "100"}, {"101", "101", "101"}});
    const std::vector<std::string> rutas = {Escribe("a.w06", EstudioEjemplo()), Escribe("b.w06", letra),
                                            (dir_ / "no-existe.w06").string(), Escribe("c.w06", incompleto),
                                            Escribe("d.w06", constante)};
    // The missing file sets the status of the whole run: kSalidaRechazo prevails over the
    // kSalidaError of the bad cell, whatever the order of the files.
    EXPECT_EQ(Corre(rutas, 2.0), kSalidaRechazo);
    const auto lineas = Lineas();
    // A file that fails still gets its line and does not stop those after it, so line i belongs to
    // path i.
    ASSERT_EQ(lineas.size(), rutas.size());
    std::vector<json> j;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        j.push_back(json::parse(lineas[i]));
        EXPECT_EQ(j[i]["archivo"], rutas[i]);
    }
    EXPECT_FALSE(j[0].contains("error"));
    // The error comes right after the file name, and the comma at the end of the expected text
    // shows that the context fields follow it.
    EXPECT_EQ(lineas[1].rfind("{\"archivo\":" + json(rutas[1]).dump() +
                                  ",\"error\":\"'9x9' is not a valid floating point value.\",",
                              0),
              0u)
        << lineas[1];
    EXPECT_EQ(j[2]["error"].get<std::string>().rfind("No se puede abrir el archivo", 0), 0u);
    EXPECT_EQ(j[3]["error"], "Falta capturar la 3 ª muestra de la condición CondTiemp2.");
    // Degenerate study: no p where it has none, reasons in the notes, no NaN.
    EXPECT_TRUE(j[4]["resultados"][0]["p_ajustado"].is_null());
    EXPECT_TRUE(j[4]["resultados"][1]["p_ajustado"].is_null());  // an exact difference of 1
    EXPECT_TRUE(j[4]["shapiro_w"].is_null());
    EXPECT_TRUE(j[4]["levene_p"].is_null());
    // Three notes, none of them about the margin, as this run was given one.
    EXPECT_EQ(j[4]["notas"].size(), 3u);
    // JSON has no NaN, so a figure without a value must be written as null.
    EXPECT_EQ(lineas[4].find("nan"), std::string::npos);

    // Only a computation error: status 1.
    EXPECT_EQ(Corre({rutas[0], rutas[1]}, std::nullopt), kSalidaError);
    EXPECT_EQ(Corre({rutas[0]}, std::nullopt), kSalidaBien);
}

// An error line carries what could be read: the run's context always, the
// study's fields when the file was read as a study, the bytes' hash when it
// was read at all.
TEST_F(LineaAnalisisTest, UnaLineaDeErrorLlevaSuContexto) {
    Estudio letra = EstudioEjemplo();
    letra.PonDato(1, 2, "9x9");
    Estudio incompleto = EstudioEjemplo();
    incompleto.PonDato(2, 3, "");
    struct Caso {
        std::string ruta;
        bool leido;    // its method, analyst and date known
        bool bytes;    // its hash known
    };
    // Three short lines that can be read from disk but do not form a study: the hash is known, the
    // method and date are not.
    std::ofstream(dir_ / "basura.w06", std::ios::binary) << "no\r\nes\r\nun estudio";
    const Caso casos[] = {{Escribe("letra.w06", letra), true, true},
                          {Escribe("incompleto.w06", incompleto), true, true},
                          {(dir_ / "no-existe.w06").string(), false, false},
                          {(dir_ / "basura.w06").string(), false, true}};
    for (const Caso& c : casos) {
        // The status is left aside here; only the contents of the line matter.
        Corre({c.ruta}, 2.5);
        const json j = json::parse(Lineas().at(0));
        SCOPED_TRACE(c.ruta + ": " + Lineas().at(0));
        ASSERT_TRUE(j.contains("error"));
        EXPECT_EQ(j["margen"], 2.5);
        EXPECT_EQ(j["alfa"], 0.05);
        EXPECT_EQ(j["version"], "CORVEL v. w 3.1");
        EXPECT_EQ(j["hora_ejecucion"], kHora);
        // The paths are built on the temporary folder and are already absolute and tidy, so making
        // them absolute changes nothing.
        EXPECT_EQ(j["ruta_absoluta"], c.ruta);
        // A field that could not be read is present as null rather than left out. The const
        // operator[] of nlohmann::json requires the key to exist, so these checks count on that.
        EXPECT_EQ(j["metodo"].is_string(), c.leido);
        EXPECT_EQ(j["fecha"].is_string(), c.leido);
        EXPECT_EQ(j["sha256"].is_string(), c.bytes);
        if (c.leido) {
            EXPECT_EQ(j["metodo"], "Valoración por HPLC");
        }
    }
}

// Every null of a line, by its path in the object.
void Nulos(const json& j, const std::string& ruta, std::vector<std::string>& nulos) {
    // Adds the path when the value itself is null, otherwise goes down into its members or
    // elements, as in "/resultados/0/p_ajustado". The list is added to, not cleared, so the caller
    // must start with an empty one.
    if (j.is_null()) nulos.push_back(ruta);
    if (j.is_object())
        for (const auto& [clave, valor] : j.items())
            Nulos(valor, ruta + "/" + clave, nulos);
    if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i)
            Nulos(j[i], ruta + "/" + std::to_string(i), nulos);
}

// The three edges of the arithmetic on the line: an error variance of 0 (no
// p-value, a note, no other null), 13 equal leading digits (both checks have
// a value) and squares below the smallest double (the report's own error,
// with its exit status).
TEST_F(LineaAnalisisTest, LosBordesDeLaAritmetica) {
    // An empty `nulos` means that the line may hold no null at all, while a list with a single ""
    // marks a study that must fail.
    struct Caso {
        const char* nombre;
        std::vector<std::vector<std::string>> columnas;
        std::vector<std::string> nulos;  // "" for an error line
        const char* nota;
    };
    // In the last case the values lie about 1e-161 from their mean, so their squares are near
    // 1e-322, under the smallest normal double of about 2.2e-308. In the second, doubles near 1e12
    // are about 0.0001 apart, so steps of 0.1 still survive.
    const Caso casos[] = {
        {"varianza_cero",
         {{"100.0", "100.0", "100.0"}, {"100.1", "100.1", "100.1"}, {"100.0", "100.0", "100.0"}},
         // (the unequal-variance comparisons are exact too: no df, t, critical value or p)
         {"/brown_forsythe_f", "/brown_forsythe_p", "/levene_f", "/levene_p", "/resultados/0/p_ajustado",
          "/resultados/0/varianzas_desiguales/gl", "/resultados/0/varianzas_desiguales/p_ajustado",
          "/resultados/0/varianzas_desiguales/t", "/resultados/0/varianzas_desiguales/valor_critico",
          "/resultados/1/p_ajustado", "/resultados/1/varianzas_desiguales/gl",
          "/resultados/1/varianzas_desiguales/p_ajustado", "/resultados/1/varianzas_desiguales/t",
          "/resultados/1/varianzas_desiguales/valor_critico", "/shapiro_p", "/shapiro_w"},
         "La varianza del error es 0"},
        {"trece_cifras",
         {{"1000000000000.1", "1000000000000.2", "1000000000000.3"},
          {"1000000000000.1", "1000000000000.2", "1000000000000.3"},
          {"1000000000000.1", "1000000000000.2", "1000000000000.3"}},
         {},
         "Shapiro–Wilk, p < 0.05"},
        {"subnormal",
         {{"1.0e-160", "1.1e-160", "1.2e-160"}, {"1.0e-160", "1.2e-160", "1.1e-160"},
          {"1.1e-160", "1.0e-160", "1.2e-160"}},
         {""},
         ""},
    };
    for (const Caso& c : casos) {
        const std::string ruta = Escribe(std::string(c.nombre) + ".w06", EstudioCon(c.columnas));
        std::ostringstream informe, erroresInforme;
        // The report runs on the same file so that both ways into the program can be compared:
        // they must accept and refuse the same studies.
        const int estadoInforme = EjecutaInforme(ruta, '.', informe, erroresInforme);
        const int estado = Corre({ruta}, 2.0);
        const json j = json::parse(Lineas().at(0));
        if (c.nulos == std::vector<std::string>{""}) {
            // The report's message, without its line end, and its exit status.
            EXPECT_EQ(estado, kSalidaError) << c.nombre;
            EXPECT_EQ(estado, estadoInforme) << c.nombre;
            // The report ends its message with a line end and the JSON field does not, so one is
            // added before comparing.
            EXPECT_EQ(j["error"].get<std::string>() + "\n", erroresInforme.str()) << c.nombre;
            continue;
        }
        EXPECT_EQ(estado, kSalidaBien) << c.nombre;
        EXPECT_EQ(estadoInforme, kSalidaBien) << c.nombre;
        std::vector<std::string> nulos;
        Nulos(j, "", nulos);
        // The expected lists are in alphabetical order, so the paths found are sorted too. The
        // comparison is of whole lists: one null more or less fails.
        std::sort(nulos.begin(), nulos.end());
        EXPECT_EQ(nulos, c.nulos) << c.nombre << ": " << Lineas().at(0);
        bool nota = false;
        // One matching note is enough, wherever it stands; other notes are allowed.
        for (const json& n : j["notas"])
            nota = nota || n.get<std::string>().find(c.nota) != std::string::npos;
        EXPECT_TRUE(nota) << c.nombre << ": " << j["notas"].dump();
    }
}

TEST_F(LineaAnalisisTest, UnaRutaQueNoEsUtf8SigueSiendoJson) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows gives the arguments as UTF-16, always read as valid UTF-8";
#endif
    // Byte E9 followed by a point is not valid UTF-8. The file is not created, so the run refuses
    // it, but its line must still parse, with the bad byte replaced by U+FFFD, which is EF BF BD
    // in UTF-8.
    const std::string ruta = (dir_ / "caf\xe9.w06").string();
    EXPECT_EQ(Corre({ruta}, std::nullopt), kSalidaRechazo);
    const json j = json::parse(Lineas().at(0));
    EXPECT_NE(j["archivo"].get<std::string>().find("caf\xef\xbf\xbd"), std::string::npos);
}

TEST_F(LineaAnalisisTest, UnaSalidaQueFallaSeDice) {
    std::ostringstream rota;
    // The stream is broken before the call, so nothing written to it arrives. The study itself is
    // good, which leaves the failed output as the only reason for the error status and message.
    rota.setstate(std::ios::badbit);
    std::ostringstream errores;
    EXPECT_EQ(
        EjecutaAnalisis({std::string(ESTAB_EJEMPLOS) + "/ejemplo.w06"}, {std::nullopt, '.', kHora, HuellaDePrueba}, rota, errores),
        kSalidaError);
    EXPECT_EQ(errores.str(), "No se pudo escribir la salida.\n");
}

TEST(InterpretaArgumentosAnalisis, VariosArchivosYMargen) {
    // Files are gathered in the order given, even with an option and its value between them. The
    // margin takes a comma as well as a point.
    OrdenLinea o =
        InterpretaArgumentos({"--analisis", "a.w06", "--margen-aceptacion", "2,5", "b.w06", "c.w06"});
    ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Analisis) << o.mensaje;
    EXPECT_EQ(o.archivos, (std::vector<std::string>{"a.w06", "b.w06", "c.w06"}));
    ASSERT_TRUE(o.margenAceptacion);
    EXPECT_DOUBLE_EQ(*o.margenAceptacion, 2.5);
    o = InterpretaArgumentos({"--analisis", "a.w06"});
    ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Analisis);
    EXPECT_FALSE(o.margenAceptacion);
    // Empty when the option is absent, and "local" gives the same empty value below, so the two
    // cannot be told apart afterwards.
    EXPECT_FALSE(o.separadorDecimal);
    // The option may also come before the first file, and exponents are read: 1e1 is 10.
    o = InterpretaArgumentos({"--analisis", "--margen-aceptacion", "1e1", "a.w06"});
    ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Analisis) << o.mensaje;
    EXPECT_EQ(o.margenAceptacion, 10.0);

    const std::pair<const char*, std::optional<char>> separadores[] = {
        {"punto", '.'}, {"coma", ','}, {"local", std::nullopt}};
    for (const auto& [palabra, separador] : separadores) {
        o = InterpretaArgumentos({"--separador-decimal", palabra, "--analisis", "a.w06"});
        ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Analisis) << o.mensaje;
        EXPECT_EQ(o.separadorDecimal, separador) << palabra;
    }

    struct Caso {
        std::vector<std::string> args;
        const char* mensaje;
    };
    // A margin that is a number but not above 0 and one that is no number get different messages.
    // The margin and separator options are refused without --analisis, and a second file is
    // surplus for --informe, though --analisis takes several.
    const Caso errores[] = {
        {{"--analisis"}, "Falta el archivo de estudio después de --analisis."},
        {{"--analisis", "a.w06", "--margen-aceptacion"}, "Falta el margen después de --margen-aceptacion."},
        {{"--analisis", "--margen-aceptacion", "0", "a.w06"},
         "Margen de aceptación no válido: '0' (use un número mayor que 0)."},
        {{"--analisis", "--margen-aceptacion", "-2", "a.w06"},
         "Margen de aceptación no válido: '-2' (use un número mayor que 0)."},
        {{"--margen-aceptacion", "2", "a.w06"}, "--margen-aceptacion va con --analisis."},
        {{"--analisis", "--informe", "a.w06"}, "Use --analisis sin --informe ni --imprimir."},
        {{"--informe", "a.w06", "b.w06"}, "Sobra el argumento 'b.w06'."},
        {{"--analisis", "--margen-aceptacion", "", "a.w06"},
         "Margen de aceptación no válido: '' no es un número (use un número mayor que 0)."},
        {{"--analisis", "--margen-aceptacion", "abc", "a.w06"},
         "Margen de aceptación no válido: 'abc' no es un número (use un número mayor que 0)."},
        {{"--analisis", "a.w06", "--separador-decimal"}, "Falta el separador después de --separador-decimal."},
        {{"--analisis", "--separador-decimal", ",", "a.w06"},
         "Separador decimal desconocido: ',' (use punto, coma o local)."},
        {{"--informe", "--separador-decimal", "punto", "a.w06"}, "--separador-decimal va con --analisis."},
    };
    for (const Caso& c : errores) {
        // Errors are returned as an order of type Error with its text, so the messages are
        // compared whole; changing a word in one means changing it here.
        const OrdenLinea e = InterpretaArgumentos(c.args);
        EXPECT_EQ(e.tipo, OrdenLinea::Tipo::Error) << c.mensaje;
        EXPECT_EQ(e.mensaje, c.mensaje);
    }
}

}  // namespace
