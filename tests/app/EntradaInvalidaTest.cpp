// estabilidad --informe on bad input: empty, binary and enormous files, counts
// out of range or malformed, cells that are blank, foreign or out of range.
// Each one gives a clear message or the right report, never a crash or a
// wrong number.
#include "app/LineaComandos.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace std::string_literals;

namespace {

std::string Archivo(const std::vector<std::string>& lineas) {
    std::string s;
    for (const auto& l : lineas)
        s += l + "\r\n";
    return s;
}

using Celdas = std::function<std::string(int c, int r)>;

// The worked example: initial 100, 101, 102; condition 1: 98, 99, 100;
// condition 2: 103, 104, 105.
std::string Ejemplo(int c, int r) {
    static const int base[] = {100, 98, 103};
    return std::to_string(base[c % 3] + r - 1);
}

// A study file whose count lines hold `k` and `n` as given and whose layout
// has `columnas` data columns and `renglones` rows.
std::string Estudio(const std::string& k, const std::string& n, int columnas, int renglones,
                    const Celdas& celda = Ejemplo, const std::string& metodo = "Valoración") {
    std::vector<std::string> l = {metodo, "Analista", "15/12/2026", k, n, "Inicial "};
    for (int c = 1; c < columnas; ++c)
        l.push_back("CondTiemp" + std::to_string(c));
    for (int r = 1; r <= renglones; ++r)
        l.push_back("Muestra " + std::to_string(r));
    for (int c = 0; c < columnas; ++c)
        for (int r = 1; r <= renglones; ++r)
            l.push_back(celda(c, r));
    return Archivo(l);
}

// The example study with one cell replaced.
std::string EjemploCon(int columna, int renglon, const std::string& texto) {
    return Estudio("2", "3", 3, 3,
                   [=](int c, int r) { return c == columna && r == renglon ? texto : Ejemplo(c, r); });
}

// Every cell of every column from the same three texts.
std::string TresValores(const std::string& a, const std::string& b, const std::string& c) {
    return Estudio("2", "3", 3, 3, [=](int, int r) { return r == 1 ? a : r == 2 ? b : c; });
}

// A text given as it is, or made only when its test runs: every process of the
// test program lists all the cases, and megabytes made for each listing would
// be paid by every test.
class Texto {
public:
    Texto(std::string texto) : hecho_(std::make_shared<const std::string>(std::move(texto))) {}
    Texto(const char* texto) : Texto(std::string(texto)) {}
    template <class F>
        requires std::is_invocable_r_v<std::string, F>
    Texto(F hacer) : hacer_(std::move(hacer)) {}
    std::string operator()() const { return hecho_ ? *hecho_ : hacer_(); }

private:
    std::shared_ptr<const std::string> hecho_;
    std::function<std::string()> hacer_;
};

struct CasoEntrada {
    const char* nombre;
    Texto bytes;
    char separador;
    int salida;
    std::string errores;  // standard error, exactly
    Texto linea;          // a whole line the report must hold; "" when nothing is written
};

const std::string kRangoCondiciones = "Datos fuera de rango, de 2 a 10 condiciones de almacenaje-tiempo.\n";
const std::string kRangoReplicas = "Datos fuera de rango, de 2 a 10 valoraciones replicaciones.\n";
const std::string kTitulo = "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES";

std::vector<CasoEntrada> Casos() {
    const auto enorme = [] { return std::string(4 << 20, 'A'); };
    const auto cifras = [] { return std::string(1 << 20, '1'); };
    const std::string cita200(200, '1');
    std::string todosLosBytes;
    for (int i = 0; i < 2048; ++i)
        todosLosBytes.push_back(static_cast<char>(i % 256));
    return {
        {"ArchivoVacio", "", '.', kSalidaError, "'' is not a valid integer value.\n", ""},
        // Every byte value: 0D ends line 1, 1A ends the file in line 2.
        {"TodosLosBytes", todosLosBytes, '.', kSalidaError, "'' is not a valid integer value.\n", ""},
        // A binary file whose fourth line holds a NUL and a terminal escape.
        {"Binario",
         "\x7F"
         "ELF\x02\x01\x01\0\0\r\x89PNG\r\0\x01\x02\r\x1B[2J\0\x03\r\xFF\xFE\r"s,
         '.', kSalidaError, "'#27[2J#0#3' is not a valid integer value.\n", ""},
        {"UnaLineaEnorme", enorme, '.', kSalidaError, "'' is not a valid integer value.\n", ""},
        {"CuentaEnorme", [=] { return Archivo({"", "", "", cifras(), "3"}); }, '.', kSalidaError,
         "'" + cita200 + "...' is not a valid integer value.\n", ""},
        {"MetodoEnorme", [=] { return Estudio("2", "3", 3, 3, Ejemplo, enorme()); }, '.', kSalidaBien, "",
         [=] { return "Nombre del método: " + enorme(); }},
        {"CeldaEnormeFueraDeRango", [=] { return EjemploCon(1, 2, cifras()); }, '.', kSalidaError,
         "'" + cita200 + "...' is not a valid floating point value.\n", kTitulo},
        {"CeldaEnormeValida", [] { return EjemploCon(0, 1, "100." + std::string(1 << 20, '0')); }, '.', kSalidaBien, "",
         "PROMEDIO TOTAL = 101.333"},

        {"CondicionesMenosUno", Estudio("-1", "3", 0, 3), '.', kSalidaRechazo, kRangoCondiciones, ""},
        {"CondicionesCero", Estudio("0", "3", 1, 3), '.', kSalidaRechazo, kRangoCondiciones, ""},
        {"CondicionesMenosCero", Estudio("-0", "3", 1, 3), '.', kSalidaRechazo, kRangoCondiciones, ""},
        {"CondicionesOnce", Estudio("11", "3", 12, 3), '.', kSalidaError,
         "El archivo indica 11 condiciones de almacenaje-tiempo; el máximo es 10.\n", ""},
        {"CondicionesVeintiuno", Estudio("21", "3", 22, 3), '.', kSalidaError,
         "El archivo indica 21 condiciones de almacenaje-tiempo; el máximo es 10.\n", ""},
        {"CondicionesNoventaYNueve", Estudio("99", "3", 3, 3), '.', kSalidaError,
         "El archivo indica 99 condiciones de almacenaje-tiempo; el máximo es 10.\n", ""},
        {"ReplicasMenosUno", Estudio("2", "-1", 3, 0), '.', kSalidaRechazo, kRangoReplicas, ""},
        {"ReplicasCero", Estudio("2", "0", 3, 0), '.', kSalidaRechazo, kRangoReplicas, ""},
        // 11 replicates fit the file but not the study.
        {"ReplicasOnce", Estudio("2", "11", 3, 11), '.', kSalidaRechazo, kRangoReplicas, ""},
        {"ReplicasVeintiuno", Estudio("2", "21", 3, 21), '.', kSalidaError,
         "El archivo indica 21 replicaciones; el máximo es 20.\n", ""},
        {"ReplicasNoventaYNueve", Estudio("2", "99", 3, 3), '.', kSalidaError,
         "El archivo indica 99 replicaciones; el máximo es 20.\n", ""},
        // "$A" is hexadecimal 10; the report keeps the text as typed.
        {"CondicionesHex", Estudio("$A", "3", 11, 3), '.', kSalidaBien, "", "$A"},
        {"ReplicasHex", Estudio("2", "$A", 3, 10), '.', kSalidaBien, "", "Muestra 10 = 109"},
        {"BlancoDelante", Estudio(" 4", "3", 5, 3), '.', kSalidaBien, "", " 4"},
        {"BlancoDetras", Estudio("4 ", "3", 5, 3), '.', kSalidaError, "'4 ' is not a valid integer value.\n",
         ""},
        {"CondicionesLetras", Estudio("tres", "3", 4, 3), '.', kSalidaError,
         "'tres' is not a valid integer value.\n", ""},
        {"ReplicasLetras", Estudio("2", "3a", 3, 3), '.', kSalidaError,
         "'3a' is not a valid integer value.\n", ""},

        // A cell of blanks is captured but is no number: the listing stays.
        {"CeldaEnBlanco", EjemploCon(1, 2, "   "), '.', kSalidaError,
         "'   ' is not a valid floating point value.\n", "Muestra 2 =    "},
        {"ComaEnLocaleC", EjemploCon(0, 1, "1,5"), '.', kSalidaError,
         "'1,5' is not a valid floating point value.\n", kTitulo},
        {"ComaConSeparadorComa", EjemploCon(0, 1, "100,0"), ',', kSalidaBien, "", "PROMEDIO TOTAL = 101,333"},
        {"PuntoConSeparadorComa", EjemploCon(0, 1, "100.0"), ',', kSalidaError,
         "'100.0' is not a valid floating point value.\n", kTitulo},
        {"FueraDeRango", EjemploCon(2, 3, "1e400"), '.', kSalidaError,
         "'1e400' is not a valid floating point value.\n", kTitulo},
        // -0, 0 and 312 have the mean of 103, 104 and 105.
        {"MenosCero",
         Estudio("2", "3", 3, 3,
                 [](int c, int r) {
                     return c == 2 ? (r == 1 ? "-0"s : r == 2 ? "0"s : "312"s) : Ejemplo(c, r);
                 }),
         '.', kSalidaBien, "", "PROMEDIO TOTAL = 101.333"},

        {"MuyGrandes", TresValores("1e300", "2e300", "3e300"), '.', kSalidaError,
         "Floating point overflow.\n", kTitulo},
        {"GrandesValidos", TresValores("1e150", "2e150", "3e150"), '.', kSalidaBien, "",
         "DESVIACIÓN ESTÁNDAR INICIAL = 1E150"},
        {"GrandesPocaDispersion", TresValores("10000000000", "10000000001", "10000000002"), '.', kSalidaBien,
         "", "DESVIACIÓN ESTÁNDAR INICIAL = 1"},
        {"ConstantesComunes", TresValores("100.1", "100.1", "100.1"), '.', kSalidaBien, "",
         "DESVIACIÓN ESTÁNDAR INICIAL = 0"},
        {"MuyPequenos", TresValores("1e-300", "2e-300", "3e-300"), '.', kSalidaError,
         "Floating point underflow.\n", kTitulo},
        {"PequenosValidos", TresValores("1e-100", "2e-100", "3e-100"), '.', kSalidaBien, "",
         "COEFICIENTE DE VARIACIÓN INICIAL = 50"},
        // Below the smallest double every value reads as 0.
        {"DebajoDelRango", TresValores("1e-400", "1e-400", "1e-400"), '.', kSalidaError,
         "Invalid floating point operation.\n", kTitulo},
    };
}

void PrintTo(const CasoEntrada& c, std::ostream* os) { *os << c.nombre; }

class EntradaInvalida : public testing::TestWithParam<CasoEntrada> {};

TEST_P(EntradaInvalida, DaUnMensajeClaroOElInformeCorrecto) {
    const CasoEntrada& caso = GetParam();
    const std::string bytes = caso.bytes();
    const std::string linea = caso.linea();
    const std::string ruta = testing::TempDir() + "entrada_invalida_" + caso.nombre + ".w06";
    {
        std::ofstream f(ruta, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(f.good());
    }
    std::ostringstream salida, errores;
    const int estado = EjecutaInforme(ruta, caso.separador, salida, errores);
    std::remove(ruta.c_str());

    EXPECT_EQ(estado, caso.salida);
    const std::string err = errores.str();
    if (err.size() < 1000) {
        EXPECT_EQ(err, caso.errores);
    } else {
        ADD_FAILURE() << "a message of " << err.size() << " bytes: " << err.substr(0, 300);
    }
    const std::string out = salida.str();
    if (linea.empty()) {
        EXPECT_EQ(out, "");
    } else {
        EXPECT_NE(("\n" + out).find("\n" + linea + "\n"), std::string::npos)
            << "report without the line '" << linea.substr(0, 80) << "'";
    }
    if (estado == kSalidaBien) {
        EXPECT_EQ(out.find("NAN"), std::string::npos);
        EXPECT_EQ(out.find("INF"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, EntradaInvalida, testing::ValuesIn(Casos()),
                         [](const auto& info) { return info.param.nombre; });

TEST(EntradaInvalida, ArchivoInexistente) {
    std::ostringstream salida, errores;
    const std::string ruta = testing::TempDir() + "no_existe_entrada_invalida.w06";
    EXPECT_EQ(EjecutaInforme(ruta, '.', salida, errores), kSalidaRechazo);
    EXPECT_EQ(errores.str(), "No se puede abrir el archivo '" + ruta + "': No such file or directory.\n");
    EXPECT_EQ(salida.str(), "");
}

TEST(EntradaInvalida, UnDirectorioEnLugarDeArchivo) {
    // A folder reads like an empty file; it used to be reported as a bad count.
    std::ostringstream salida, errores;
    const std::string carpeta = testing::TempDir();
    EXPECT_EQ(EjecutaInforme(carpeta, '.', salida, errores), kSalidaRechazo);
    EXPECT_EQ(errores.str(), "No se puede abrir el archivo '" + carpeta + "': Is a directory.\n");
    EXPECT_EQ(salida.str(), "");
}

}  // namespace
