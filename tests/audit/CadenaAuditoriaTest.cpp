/*
 * Tests that an audit trail shows what was done to it. A trail of four events is built by carrying
 * the end of the chain from line to line, then altered as text; `LeeRegistro` finds the first
 * break in form, numbering or chaining, and `Verifica` also compares the study's hash with the
 * last recorded save. Further tests cover a trail cut in mid-line, a huge line, the hours, the
 * messages and the reading of single events. The wording of the reasons is checked as well as the
 * outcome.
 */
#include "audit/CadenaAuditoria.h"
#include "comun/Sha256Falso.h"
#include "comun/TextoCambiado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

namespace {

const std::string kEstudioCreado(64, 'a');
const std::string kEstudioGuardado(64, 'b');
const std::string kEstudioOtro(64, 'c');

ContextoAuditoria Contexto() { return {"jlopez", "José López", "LAB-QC-07", "CORVEL v. w 3.1", std::string(64, 'e')}; }

EventoAuditoria Evento(const char* accion, const std::string& estudio = {}) {
    EventoAuditoria e = NuevoEvento(Contexto(), {1765000000123, 3600}, accion);
    e.estudioSha256 = estudio;
    return e;
}

// The trail of a study created, printed, changed and saved, then reported.
std::vector<std::string> LineasDeRegistro() {
    // The cases below rely on these positions: 1 created, 2 printed, 3 saved, 4 reported. With the
    // report after the save, a good verdict names event 3 and not the last one.
    std::vector<EventoAuditoria> eventos = {Evento(kAccionCreado, kEstudioCreado), Evento(kAccionImpreso),
                                            Evento(kAccionGuardado, kEstudioGuardado), Evento(kAccionInforme)};
    // Filled in before the lines are made, since the hash kept by the following event covers these
    // bytes.
    eventos[1].detalles = {{"página", "Resultados"}, {"impresora", "PDF: /tmp/r.pdf"}};
    eventos[2].cambios = {{"Dato[1,2]", "99", "99.5"}};
    eventos[2].motivo = "Error de transcripción";
    std::vector<std::string> lineas;
    FinCadena fin;
    for (const EventoAuditoria& e : eventos) {
        const std::string linea = LineaParaAnadir(e, fin);
        fin = FinTrasAnadir(fin, linea, Sha256Falso);
        lineas.push_back(linea);
    }
    return lineas;
}

std::string Une(const std::vector<std::string>& lineas) {
    std::string texto;
    for (const std::string& l : lineas) texto += l;
    return texto;
}

// `altera` takes the lines by value, so a case works on its own copy. `evento` is the last save
// when the trail matches, otherwise the place that `motivo` points to, and 0 for an empty trail.
struct CasoCadena {
    const char* nombre;
    std::function<std::string(std::vector<std::string>)> altera;
    std::string estudio;  // the SHA-256 of the study on disk
    bool coincide;
    std::int64_t evento;
    std::string motivo;
};

class CadenaAuditoriaTest : public ::testing::TestWithParam<CasoCadena> {};

TEST_P(CadenaAuditoriaTest, VeredictoSobreElRegistro) {
    const CasoCadena& caso = GetParam();
    const LecturaRegistro lectura = LeeRegistro(caso.altera(LineasDeRegistro()), Sha256Falso);
    const VeredictoAuditoria v = Verifica(lectura, caso.estudio);
    EXPECT_EQ(v.coincide, caso.coincide);
    EXPECT_EQ(v.evento, caso.evento);
    EXPECT_EQ(v.motivo, caso.motivo);
}

std::string Reemplaza(std::string linea, const std::string& de, const std::string& a) {
    const auto p = linea.find(de);
    // `EXPECT_NE` and not `ASSERT_NE`, which needs a function returning void. A text that is not
    // found fails the test, and the condition below keeps `replace` from throwing.
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos) linea.replace(p, de.size(), a);
    return linea;
}

// The study hashes used here are initialised first because they are defined earlier in the same
// file.
const CasoCadena kCasos[] = {
    {"intacto", [](auto l) { return Une(l); }, kEstudioGuardado, true, 3, ""},
    {"linea_editada", [](auto l) {
         l[1] = Reemplaza(l[1], "Resultados", "Información");
         return Une(l);
     },
     kEstudioGuardado, false, 3, "el evento 3 no encadena con el anterior"},
    {"valor_anterior_de_un_cambio_reescrito", [](auto l) {
         l[2] = Reemplaza(l[2], "\"anterior\":\"99\"", "\"anterior\":\"98\"");
         return Une(l);
     },
     kEstudioGuardado, false, 4, "el evento 4 no encadena con el anterior"},
    {"linea_borrada", [](auto l) {
         l.erase(l.begin() + 1);
         return Une(l);
     },
     kEstudioGuardado, false, 2, "la línea 2 tiene el evento 3"},
    {"lineas_reordenadas", [](auto l) {
         std::swap(l[1], l[2]);
         return Une(l);
     },
     kEstudioGuardado, false, 2, "la línea 2 tiene el evento 3"},
    {"cola_cortada_a_media_linea", [](auto l) {
         const std::string t = Une(l);
         return t.substr(0, t.size() - 20);
     },
     kEstudioGuardado, false, 4, "la línea 4 no es un evento válido (no es JSON válido)"},
    {"cola_cortada_hasta_antes_del_guardado", [](auto l) {
         // A cut between lines leaves a good chain of two events. The study's hash shows it: the
         // creation now counts as the last save, with its 'a' hash where the disk has the 'b' one.
         l.resize(2);
         return Une(l);
     },
     kEstudioGuardado, false, 1, "el estudio no es el del último guardado registrado (evento 1)"},
    {"estudio_cambiado_tras_el_guardado", [](auto l) { return Une(l); }, kEstudioOtro, false, 3,
     "el estudio no es el del último guardado registrado (evento 3)"},
    {"registro_vacio", [](auto) { return std::string(); }, kEstudioGuardado, false, 0, "el registro está vacío"},
    {"json_invalido", [](auto l) {
         l[2] = "{\"secuencia\": 3, \n";
         return Une(l);
     },
     kEstudioGuardado, false, 3, "la línea 3 no es un evento válido (no es JSON válido)"},
    {"json_que_no_es_evento", [](auto l) {
         // This is valid JSON, but an array; an event must be an object, and the reason given is
         // the same.
         l[0] = "[1, 2, 3]\n";
         return Une(l);
     },
     kEstudioGuardado, false, 1, "la línea 1 no es un evento válido (no es JSON válido)"},
    {"campo_que_falta", [](auto l) {
         l[0] = Reemplaza(l[0], "\"equipo\"", "\"maquina\"");
         return Une(l);
     },
     kEstudioGuardado, false, 1, "la línea 1 no es un evento válido (le falta el campo \"equipo\")"},
    {"linea_en_blanco_intercalada", [](auto l) {
         l.insert(l.begin() + 2, "\n");
         return Une(l);
     },
     kEstudioGuardado, false, 3, "la línea 3 no es un evento válido (no es JSON válido)"},
    {"primera_linea_sin_el_valor_fijo", [](auto l) {
         // The first event has no line before it, so its link is compared with a fixed value and
         // the break shows at event 1 itself.
         l[0] = Reemplaza(l[0], std::string(kHashInicial), std::string(64, 'f'));
         return Une(l);
     },
     kEstudioGuardado, false, 1, "el evento 1 no encadena con el anterior"},
    {"finales_de_linea_crlf", [](auto l) {
         for (std::string& linea : l) linea = Reemplaza(linea, "\n", "\r\n");
         return Une(l);
     },
     kEstudioGuardado, false, 1, "el registro tiene finales de línea CRLF (lo convirtió otro programa)"},
    {"crlf_desde_la_tercera_linea", [](auto l) {
         l[2] = Reemplaza(l[2], "\n", "\r\n");
         return Une(l);
     },
     kEstudioGuardado, false, 3, "el registro tiene finales de línea CRLF (lo convirtió otro programa)"},
    {"marca_bom_al_principio", [](auto l) { return "\xEF\xBB\xBF" + Une(l); }, kEstudioGuardado, false, 1,
     "el registro empieza con una marca BOM de UTF-8 (lo guardó otro programa)"},
    {"bom_y_crlf", [](auto l) {
         for (std::string& linea : l) linea = Reemplaza(linea, "\n", "\r\n");
         return "\xEF\xBB\xBF" + Une(l);
     },
     kEstudioGuardado, false, 1, "el registro empieza con una marca BOM de UTF-8 (lo guardó otro programa)"},
    {"sin_ningun_guardado", [](auto l) {
         return Une({l[1]});  // a printing as first line is also a break of the numbering
     },
     kEstudioGuardado, false, 1, "la línea 1 tiene el evento 2"},
};

// googletest takes letters, digits and underscores in these names and wants no repeats, hence the
// plain case names.
INSTANTIATE_TEST_SUITE_P(Registros, CadenaAuditoriaTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(CadenaAuditoria, LosEventosSeLeenComoSeEscribieron) {
    const auto lineas = LineasDeRegistro();
    const LecturaRegistro lectura = LeeRegistro(Une(lineas), Sha256Falso);
    ASSERT_EQ(lectura.eventos.size(), 4u);
    EXPECT_EQ(lectura.eventos[2].secuencia, 3);
    EXPECT_EQ(lectura.eventos[2].motivo, "Error de transcripción");
    EXPECT_EQ(lectura.eventos[2].cambios, (std::vector<CambioCampo>{{"Dato[1,2]", "99", "99.5"}}));
    EXPECT_EQ(lectura.eventos[1].detalles, (Detalles{{"página", "Resultados"}, {"impresora", "PDF: /tmp/r.pdf"}}));
    EXPECT_EQ(lectura.eventos[0].nombreUsuario, "José López");
    EXPECT_EQ(lectura.fin.lineas, 4);
    std::string ultima = lineas.back();
    // The chain hashes a line without its line end.
    ultima.pop_back();
    EXPECT_EQ(lectura.fin.ultimoHash, Sha256Falso(ultima));
    // Each line is one JSON object, chained on the bytes of the one before it.
    EXPECT_NE(lineas[1].find("\"anterior_sha256\":\"" + Sha256Falso(lineas[0].substr(0, lineas[0].size() - 1))),
              std::string::npos);
}

TEST(CadenaAuditoria, TrasUnaLineaCortadaLoNuevoEmpiezaEnSuLineaYElCorteSigueALaVista) {
    std::string texto = Une(LineasDeRegistro());
    texto.resize(texto.size() - 20);
    const LecturaRegistro cortado = LeeRegistro(texto, Sha256Falso);
    ASSERT_FALSE(cortado.fin.terminaEnSalto);
    const std::string nueva = LineaParaAnadir(Evento(kAccionAbierto), cortado.fin);
    EXPECT_EQ(nueva.front(), '\n');
    texto += nueva;
    const LecturaRegistro despues = LeeRegistro(texto, Sha256Falso);
    EXPECT_EQ(despues.fin.lineas, 5);
    EXPECT_TRUE(despues.fin.terminaEnSalto);
    EXPECT_EQ(despues.lineaFalla, 4);
    ASSERT_EQ(despues.eventos.size(), 4u);
    EXPECT_EQ(despues.eventos.back().secuencia, 5);
    EXPECT_EQ(despues.eventos.back().anteriorSha256, cortado.fin.ultimoHash);
}

TEST(CadenaAuditoria, UnaLineaDeUnGigabyteNoSeLeeEntera) {
    // The trail: one good line, then 1 GB without a line end. The reader
    // keeps at most the limit in memory and goes on to the end.
    const std::string primera = LineasDeRegistro().front();
    // Counted down by the source as it delivers. These 1073741824 bytes are 1024 times the
    // reader's limit of 1048576.
    std::uint64_t faltan = std::uint64_t{1} << 30;
    bool dioPrimera = false;
    const LecturaRegistro lectura = LeeRegistro(
        [&](char* destino, std::size_t capacidad) -> std::size_t {
            if (!dioPrimera) {
                dioPrimera = true;
                // Needs room for the whole first line, since what does not fit is not offered
                // again.
                return primera.copy(destino, capacidad);
            }
            // The minimum is taken in 64 bits and narrowed afterwards, when it is no larger than
            // `capacidad`. With nothing left it is 0, which ends the source.
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(capacidad, faltan));
            std::fill_n(destino, n, 'x');
            faltan -= n;
            return n;
        },
        Sha256Falso);
    EXPECT_FALSE(lectura.integro);
    EXPECT_EQ(lectura.lineaFalla, 2);
    EXPECT_EQ(lectura.falla, "la línea 2 pasa de 1048576 bytes");
    EXPECT_EQ(lectura.eventos.size(), 1u);
    EXPECT_EQ(faltan, 0u);
}

TEST(CadenaAuditoria, HorasUtcYLocalesConMilisegundosYDesplazamiento) {
    // A moment is milliseconds since 1970 plus an offset in seconds, which moves the local hour
    // but not the UTC one. -21600 takes 05:46 back to 23:46 of the day before, 19800 gives +05:30
    // on a leap day, and .999 is not rounded up to the next second.
    struct Caso {
        Momento momento;
        const char* utc;
        const char* local;
    } casos[] = {
        {{0, 0}, "1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00.000+00:00"},
        {{1765000000123, 3600}, "2025-12-06T05:46:40.123Z", "2025-12-06T06:46:40.123+01:00"},
        {{1765000000999, -6 * 3600}, "2025-12-06T05:46:40.999Z", "2025-12-05T23:46:40.999-06:00"},
        {{1709164800000, 19800}, "2024-02-29T00:00:00.000Z", "2024-02-29T05:30:00.000+05:30"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(HoraUtc(c.momento), c.utc);
        EXPECT_EQ(HoraLocal(c.momento), c.local);
    }
}

TEST(CadenaAuditoria, ElEventoLlevaElContextoDeQuienLoHace) {
    const EventoAuditoria e = Evento(kAccionImpreso);
    EXPECT_EQ(e.usuario, "jlopez");
    EXPECT_EQ(e.equipo, "LAB-QC-07");
    EXPECT_EQ(e.version, "CORVEL v. w 3.1");
    EXPECT_EQ(e.programaSha256, std::string(64, 'e'));
    EXPECT_EQ(e.accion, "impreso");
    EXPECT_EQ(e.utc, "2025-12-06T05:46:40.123Z");
}

TEST(CadenaAuditoria, MensajesDelVeredicto) {
    EXPECT_EQ(MensajeNoCoincide("C:\\datos\\e.w06", "el registro está vacío"),
              "El registro de auditoría de 'C:\\datos\\e.w06' no coincide: el registro está vacío");
    // The number is the last save in a good verdict and the place of the break in a bad one.
    EXPECT_EQ(TextoVeredicto({true, 3, {}}),
              "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento 3).");
    EXPECT_EQ(TextoVeredicto({false, 2, "la línea 2 tiene el evento 3"}),
              "Verificación: no coincide en el evento 2: la línea 2 tiene el evento 3.");
}

}  // namespace

namespace {

TEST(EventoAuditoria, LineasQueNoSonEventos) {
    EventoAuditoria base = NuevoEvento(Contexto(), {0, 0}, kAccionGuardado);
    // A 7 without six events before it is accepted here: a single line is read without regard to
    // its place in a trail.
    base.secuencia = 7;
    base.cambios = {{"Dato[0,1]", "1", "2"}};
    // Not in alphabetical order, so a reader that sorted the keys would fail the comparison with
    // `base`.
    base.detalles = {{"b", "2"}, {"a", "1"}};
    const std::string bien = JsonEvento(base);
    auto cambia = [&bien](const std::string& de, const std::string& a) { return TextoCambiado(bien, de, a); };
    // Anything but one JSON object gives the first reason. The sequence must be an integer, so
    // `"7"` and `7.5` are refused. A text field holding null or an object counts as missing and is
    // named, but a lost `anterior_sha256` or a wrong shape in details or changes gives the general
    // reason.
    struct Caso {
        std::string linea;
        const char* motivo;  // "" when it is an event
    } casos[] = {
        {bien, ""},
        {cambia("{\"secuencia\":7,", "{\"extra\":[1,{\"x\":null}],\"secuencia\":7,"), ""},  // unknown keys are kept out
        {"", "no es JSON válido"},
        {"\"texto\"", "no es JSON válido"},
        {"{} {}", "no es JSON válido"},
        {cambia("\"secuencia\":7", "\"secuencia\":\"7\""), "no tiene número de secuencia"},
        {cambia("\"secuencia\":7", "\"secuencia\":7.5"), "no tiene número de secuencia"},
        {cambia("\"usuario\":\"jlopez\"", "\"usuario\":null"), "le falta el campo \"usuario\""},
        {cambia("\"motivo\":\"\"", "\"motivo\":{}"), "le falta el campo \"motivo\""},
        {cambia("\"detalles\":{\"b\":\"2\",\"a\":\"1\"}", "\"detalles\":[]"), "no tiene la forma de un evento"},
        {cambia("\"a\":\"1\"", "\"a\":1"), "no tiene la forma de un evento"},
        {cambia("\"nuevo\":\"2\"", "\"nueva\":\"2\""), "no tiene la forma de un evento"},
        {cambia("\"cambios\":[{", "\"cambios\":[3,{"), "no tiene la forma de un evento"},
        {cambia(",\"anterior_sha256\":\"\"", ""), "no tiene la forma de un evento"},
    };
    for (const Caso& c : casos) {
        const auto e = LeeEvento(c.linea);
        const std::string& motivo = e.Error();
        EXPECT_EQ(e.Bien(), std::string(c.motivo).empty()) << c.linea;
        if (e) {
            EXPECT_EQ(*e, base);  // details in the order written
        } else {
            EXPECT_EQ(motivo, c.motivo) << c.linea;
        }
    }
}

}  // namespace
