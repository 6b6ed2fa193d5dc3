/*
 * Runs the audit command against small trails built in a temporary folder and checks its exit
 * state, its text and which stream the text goes to. The fixture writes a study and a trail beside
 * it whose lines are chained by hash; a test then alters one of the two, runs the command and
 * compares the verdict. Order matters when building a trail: a line is made from the current end
 * of the chain, and that end is advanced with the same line before the next is made. The last two
 * tests check only how arguments are interpreted.
 */
#include "app/LineaAuditoria.h"
#include "app/LineaComandos.h"
#include "audit/CadenaAuditoria.h"
#include "audit/ReglasFirma.h"
#include "comun/Sha256Falso.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// Holds a study, its trail at the study's path plus ".auditoria", and the two output streams of
// the last run. Tests start from two events by ana: event 1 created the study and carries its
// hash, event 2 printed it and carries none.
class LineaAuditoriaTest : public ::testing::Test {
protected:
    // Some tests call this again between cases to get back the original files. That works because
    // the folder name depends only on the seed and the test name, create_directories accepts an
    // existing folder, and both files are overwritten whole.
    void SetUp() override {
        carpeta_ = fs::temp_directory_path() /
                   ("estab-auditoria-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(carpeta_);
        estudio_ = (carpeta_ / "estudio.w06").string();
        Escribe(estudio_, kEstudio);
        FinCadena fin;
        std::string registro;
        for (const char* accion : {kAccionCreado, kAccionImpreso}) {
            EventoAuditoria e = NuevoEvento({"ana", "Ana Ruiz", "PC-7", "v", "p"}, {1765000000123, 0}, accion);
            // The string_view makes this compare characters; two const char* would compare
            // addresses.
            if (accion == std::string_view(kAccionCreado)) e.estudioSha256 = Sha256Falso(kEstudio);
            const std::string linea = LineaParaAnadir(e, fin);
            // The end must advance after each line, since the next event links to it. Lines are
            // joined with no separator, so each one has to bring its own line ending.
            fin = FinTrasAnadir(fin, linea, Sha256Falso);
            registro += linea;
        }
        Escribe(estudio_ + ".auditoria", registro);
    }
    // remove_all accepts a path that is already gone, as when a test deleted the folder in its
    // last case.
    void TearDown() override { fs::remove_all(carpeta_); }

    // Appends an event of `accion` by eva to the trail, with the study's bytes' hash.
    void Anade(const char* accion, const Detalles& detalles, const std::string& estudio) {
        // The new line must link to the last one on disk, so the end of the chain is recomputed
        // from the file. Only the trail is written here: a caller that passes changed study bytes
        // must also write them to the study.
        std::ifstream f(estudio_ + ".auditoria", std::ios::binary);
        const std::string registro((std::istreambuf_iterator<char>(f)), {});
        const FinCadena fin = LeeRegistro(registro, Sha256Falso, false).fin;
        // The time is in milliseconds and the offset in seconds: 1765000060000 with 3600 is
        // 05:47:40 UTC, shown in the signature as 06:47:40 +01:00.
        EventoAuditoria e = NuevoEvento({"eva", "Eva Sanz", "PC-8", "v", "p"}, {1765000060000, 3600}, accion);
        e.detalles = detalles;
        e.estudioSha256 = Sha256Falso(estudio);
        Escribe(estudio_ + ".auditoria", registro + LineaParaAnadir(e, fin));
    }

    static void Escribe(const std::string& ruta, const std::string& bytes) {
        // Binary mode keeps the bytes exact, which the hashes depend on. The temporary stream
        // closes at the end of the statement, so a read that follows sees the whole file.
        std::ofstream(ruta, std::ios::binary) << bytes;
    }

    static std::string Lee(const std::string& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    }

    // Both streams are emptied first, so that checks after a second run in the same test see only
    // that run's output.
    int Ejecuta(bool json) {
        salida_.str("");
        errores_.str("");
        return EjecutaAuditoria(estudio_, (carpeta_ / "cabezas").string(), json, Sha256Falso, salida_, errores_);
    }

    static constexpr const char* kEstudio = "M\r\nA\r\nF\r\n2\r\n2\r\n";
    fs::path carpeta_;
    std::string estudio_;
    std::ostringstream salida_, errores_;
};

TEST_F(LineaAuditoriaTest, RegistroIntegroSaleConCero) {
    EXPECT_EQ(Ejecuta(false), kSalidaBien);
    // Only event 1 shows a hash, because only the created event was given one. The verdict names
    // event 1 as the last save although event 2 follows it: printing does not count as saving.
    EXPECT_EQ(salida_.str(),
              "1  2025-12-06T05:46:40.123+00:00  ana (Ana Ruiz) en PC-7  creado — SHA-256 del estudio: " +
                  Sha256Falso(kEstudio) +
                  "\n"
                  "2  2025-12-06T05:46:40.123+00:00  ana (Ana Ruiz) en PC-7  impreso\n"
                  "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento 1).\n");
    EXPECT_EQ(errores_.str(), "");
}

TEST_F(LineaAuditoriaTest, EnJsonLosEventosYLaVerificacionAparte) {
    EXPECT_EQ(Ejecuta(true), kSalidaBien);
    std::istringstream lineas(salida_.str());
    std::string linea;
    int n = 0;
    // With JSON, standard output must hold nothing but events, one per line. The verdict line
    // would fail to parse here, which is why it is expected in errores_.
    while (std::getline(lineas, linea)) {
        ASSERT_TRUE(LeeEvento(linea)) << linea;
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(errores_.str(),
              "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento 1).\n");
}

TEST_F(LineaAuditoriaTest, EstudioOTrazaAlteradosSalenConUno) {
    struct Caso {
        const char* nombre;
        std::function<void(const std::string& estudio)> altera;
        const char* veredicto;
    } casos[] = {
        {"estudio cambiado", [](const std::string& e) { Escribe(e, "M2\r\nA\r\nF\r\n2\r\n2\r\n"); },
         "Verificación: no coincide en el evento 1: el estudio no es el del último guardado registrado (evento 1).\n"},
        {"sin registro", [](const std::string& e) { fs::remove(e + ".auditoria"); },
         "Verificación: no coincide en el evento 0: el estudio no tiene registro de auditoría.\n"},
        {"línea editada", [](const std::string& e) {
             std::ifstream f(e + ".auditoria", std::ios::binary);
             std::string texto((std::istreambuf_iterator<char>(f)), {});
             // Swaps the user in event 1 for one of the same length. The verdict blames event 2,
             // because the edited line still reads well and it is the following event's link that
             // no longer matches.
             texto.replace(texto.find("\"ana\""), 5, "\"eva\"");
             Escribe(e + ".auditoria", texto);
         },
         "Verificación: no coincide en el evento 2: el evento 2 no encadena con el anterior.\n"},
    };
    for (const Caso& c : casos) {
        // Each case damages the files, so the study and trail are rebuilt before the next.
        SetUp();
        c.altera(estudio_);
        EXPECT_EQ(Ejecuta(false), kSalidaError) << c.nombre;
        const std::string texto = salida_.str();
        // The events are listed before the verdict, so the text is cut from the last
        // "Verificación" to its end.
        EXPECT_EQ(texto.substr(texto.rfind("Verificación")), c.veredicto) << c.nombre;
    }
}

TEST_F(LineaAuditoriaTest, FirmasVigentesYNoVigentes) {
    // This signature becomes event 3, after the created and printed ones.
    Anade(kAccionFirmado, DetallesFirma(kSignificadoElaborado, "lote 7"), kEstudio);
    EXPECT_EQ(Ejecuta(false), kSalidaBien);
    // Ends just before the state, so the same prefix serves for a signature in force or not. Both
    // signatures below share user, meaning and time, and differ only in state and comment.
    const std::string firma = "Elaborado por: Eva Sanz (eva), 2025-12-06 06:47:40 +01:00, ";
    EXPECT_EQ(salida_.str().substr(salida_.str().find("Verificación")),
              "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento 1).\n"
              "Firmas:\n  " + firma + "vigente — comentario: lote 7\n");
    // Changed and saved (the trail is whole): the signature is no longer in force.
    const std::string cambiado = "M\r\nA\r\nF2\r\n2\r\n2\r\n";
    // Study and trail change together, as in a real save: the new bytes are written and event 4
    // records their hash. The chain stays whole and the study matches it.
    Escribe(estudio_, cambiado);
    Anade(kAccionGuardado, {}, cambiado);
    // The verification itself passes here, yet the exit state is the error one: a single signature
    // no longer in force is enough. Signing again does not clear it, as the run after the second
    // signature shows.
    EXPECT_EQ(Ejecuta(false), kSalidaError);
    EXPECT_NE(salida_.str().find("es el de su último guardado (evento 4)"), std::string::npos) << salida_.str();
    EXPECT_NE(salida_.str().find("Firmas:\n  " + firma + "no vigente (el estudio cambió después de firmarse)"),
              std::string::npos) << salida_.str();
    // Signed again: the new one is in force, the old one still listed as not.
    Anade(kAccionFirmado, DetallesFirma(kSignificadoElaborado, ""), cambiado);
    EXPECT_EQ(Ejecuta(true), kSalidaError);
    // In JSON mode the signatures follow the verdict to errores_. The second signature has an
    // empty comment, so its line ends right after the state.
    EXPECT_NE(errores_.str().find("Firmas:\n  " + firma + "no vigente (el estudio cambió después de firmarse) — "
                                  "comentario: lote 7\n  " + firma + "vigente\n"),
              std::string::npos) << errores_.str();
}

// A signature on a trail that does not verify is never shown in force.
TEST_F(LineaAuditoriaTest, FirmasNoVerificablesSobreUnRegistroQueNoCoincide) {
    Anade(kAccionFirmado, DetallesFirma(kSignificadoElaborado, ""), kEstudio);
    const std::string firma =
        "Firmas:\n  Elaborado por: Eva Sanz (eva), 2025-12-06 06:47:40 +01:00, no verificable (el registro de "
        "auditoría no coincide)\n";
    struct Caso {
        const char* nombre;
        std::function<void(const std::string& estudio)> altera;
        std::string veredicto;
    } casos[] = {
        {"línea anterior a la firma editada", [](const std::string& e) {
             std::string texto = Lee(e + ".auditoria");
             // Edits event 1, ahead of the signature in event 3. The break shows at event 2, and
             // the signature after it can no longer be checked.
             texto.replace(texto.find("\"PC-7\""), 6, "\"PC-9\"");
             Escribe(e + ".auditoria", texto);
         },
         "Verificación: no coincide en el evento 2: el evento 2 no encadena con el anterior.\n"},
        {"estudio cambiado fuera del programa", [](const std::string& e) { Escribe(e, "M\r\nA\r\nF\r\n2\r\n3\r\n"); },
         "Verificación: no coincide en el evento 1: el estudio no es el del último guardado registrado (evento "
         "1).\n"},
    };
    for (const Caso& c : casos) {
        Escribe(estudio_, kEstudio);
        {
            // The trail is kept before the damage and put back afterwards. Calling SetUp instead
            // would lose the signature added at the start.
            const std::string registro = Lee(estudio_ + ".auditoria");
            c.altera(estudio_);
            EXPECT_EQ(Ejecuta(false), kSalidaError) << c.nombre;
            const std::string texto = salida_.str();
            EXPECT_EQ(texto.substr(texto.rfind("Verificación")), c.veredicto + firma) << c.nombre;
            Escribe(estudio_ + ".auditoria", registro);
            Escribe(estudio_, kEstudio);
        }
        EXPECT_EQ(Ejecuta(true), kSalidaBien) << c.nombre;  // restored: in force again
        // The comma and the line break matter: "no vigente" would also contain the bare word, but
        // not this text.
        EXPECT_NE(errores_.str().find(", vigente\n"), std::string::npos) << c.nombre;
    }
}

// A trail that is not a plain file is refused at once with a text that names
// it; one that another program rewrote says how.
TEST_F(LineaAuditoriaTest, RegistrosHostilesORetocadosSeNombran) {
    const std::string registro = estudio_ + ".auditoria";
    // Passes the trail's whole content through a function and writes back the result, for the
    // cases where the file stays a plain one but its bytes change.
    auto reescribe = [&](const std::function<std::string(std::string)>& cambia) {
        Escribe(registro, cambia(Lee(registro)));
    };
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::string veredicto;
    } casos[] = {
        {"carpeta", [&] { fs::remove(registro); fs::create_directory(registro); },
         "no coincide en el evento 0: el registro de auditoría '" + registro + "' es una carpeta, no un archivo."},
#ifndef _WIN32
        {"tubería", [&] { fs::remove(registro); ASSERT_EQ(::mkfifo(registro.c_str(), 0600), 0); },
         "no coincide en el evento 0: el registro de auditoría '" + registro + "' es una tubería (FIFO), no un "
                                                                               "archivo."},
        {"enlace", [&] {
             // The link points to the intact trail under another name, so the refusal comes from
             // the link itself and not from its content.
             fs::rename(registro, carpeta_ / "otro");
             fs::create_symlink(carpeta_ / "otro", registro);
         },
         "no coincide en el evento 0: el registro de auditoría '" + registro + "' es un enlace simbólico, no un "
                                                                               "archivo."},
#endif
        {"finales CRLF", [&] {
             // Turns each line feed into a carriage return and a line feed. The events stay the
             // same, but the bytes do not, and the verdict names this cause instead of a broken
             // link.
             reescribe([](std::string t) {
                 std::string r;
                 for (const char ch : t) r += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
                 return r;
             });
         },
         "no coincide en el evento 1: el registro tiene finales de línea CRLF (lo convirtió otro programa)."},
        {"marca BOM", [&] { reescribe([](std::string t) { return "\xEF\xBB\xBF" + t; }); },
         "no coincide en el evento 1: el registro empieza con una marca BOM de UTF-8 (lo guardó otro programa)."},
    };
    for (const Caso& c : casos) {
        SetUp();
        c.prepara();
        EXPECT_EQ(Ejecuta(false), kSalidaError) << c.nombre;
        const std::string texto = salida_.str();
        EXPECT_EQ(texto.substr(texto.rfind("Verificación: ")), "Verificación: " + c.veredicto + "\n") << c.nombre;
        // The folder is deleted and not just rewritten: the next SetUp could not write a trail
        // over a directory, would block opening a pipe without a reader, and would write through a
        // symbolic link into its target.
        fs::remove_all(carpeta_);
    }
}

// The program's own trail: whole, changed (a failed qualification turned
// into a passed one), missing.
TEST_F(LineaAuditoriaTest, RegistroDelPrograma) {
    // The program's trail has no study beside it, so the verdict speaks only of the chain and its
    // last event.
    const std::string registro = (carpeta_ / "estabilidad.auditoria").string();
    FinCadena fin;
    std::string texto;
    for (const char* dictamen : {"PASA", "FALLA", "PASA"}) {
        EventoAuditoria e = NuevoEvento({"ana", "Ana Ruiz", "PC-7", "v", "p"}, {1765000000123, 0}, "calificación");
        e.detalles = {{"dictamen", dictamen}};
        const std::string linea = LineaParaAnadir(e, fin);
        fin = FinTrasAnadir(fin, linea, Sha256Falso);
        texto += linea;
    }
    std::string cambiado = texto;
    // Alters event 2, the failed one, so the break is reported at event 3. Here the length changes
    // too, from five letters to four.
    cambiado.replace(cambiado.find("FALLA"), 5, "PASA");
    struct Caso {
        const char* nombre;
        // No value means that the trail file is not created at all.
        std::optional<std::string> bytes;
        int estado;
        std::string veredicto;
    } casos[] = {
        {"íntegro", texto, kSalidaBien, "Verificación: el registro del programa está íntegro (evento 3).\n"},
        {"FALLA cambiado por PASA", cambiado, kSalidaError,
         "Verificación: no coincide en el evento 3: el evento 3 no encadena con el anterior.\n"},
        {"sin registro", std::nullopt, kSalidaError,
         "Verificación: no coincide en el evento 0: no existe el registro de auditoría del programa '" + registro +
             "'.\n"},
    };
    for (const Caso& c : casos) {
        fs::remove(registro);
        if (c.bytes) Escribe(registro, *c.bytes);
        for (const bool json : {false, true}) {
            salida_.str("");
            errores_.str("");
            EXPECT_EQ(EjecutaAuditoriaPrograma(registro, json, Sha256Falso, salida_, errores_), c.estado) << c.nombre;
            const std::string resumen = json ? errores_.str() : salida_.str();
            // Stops before substr, which would throw if the verdict were missing and the position
            // were npos.
            ASSERT_NE(resumen.rfind("Verificación"), std::string::npos) << c.nombre;
            EXPECT_EQ(resumen.substr(resumen.rfind("Verificación")), c.veredicto) << c.nombre;
            const std::string eventos = salida_.str();
            // Counts the listed events by line breaks. Text mode adds one verdict line, hence the
            // subtraction: 4 - 1 = 3 with a trail, 1 - 1 = 0 without. A broken chain still lists
            // its three events.
            EXPECT_EQ(std::count(eventos.begin(), eventos.end(), '\n') - (json ? 0 : 1), c.bytes ? 3 : 0)
                << c.nombre;
        }
    }
}

TEST_F(LineaAuditoriaTest, EstudioQueNoExisteSaleConDos) {
    fs::remove(estudio_);
    // The trail is still there, but without the study there is nothing to compare it with: the run
    // is refused with its own exit state, and the message goes to errores_ even in text mode.
    EXPECT_EQ(Ejecuta(false), kSalidaRechazo);
    EXPECT_NE(errores_.str().find("No se puede abrir el archivo"), std::string::npos);
}

TEST(LineaAuditoriaArgumentos, TablaDeArgumentos) {
    struct Caso {
        std::vector<std::string> args;
        OrdenLinea::Tipo tipo;
        bool json;
        std::string mensaje;
    } casos[] = {
        {{"--auditoria", "e.w06"}, OrdenLinea::Tipo::Auditoria, false, ""},
        {{"--auditoria", "--json", "e.w06"}, OrdenLinea::Tipo::Auditoria, true, ""},
        {{"e.w06", "--json", "--auditoria"}, OrdenLinea::Tipo::Auditoria, true, ""},
        {{"--auditoria"}, OrdenLinea::Tipo::Error, false, "Falta el archivo de estudio después de --auditoria."},
        {{"--auditoria", "a.w06", "b.w06"}, OrdenLinea::Tipo::Error, false, "Sobra el argumento 'b.w06'."},
        {{"--auditoria", "--informe", "a.w06"}, OrdenLinea::Tipo::Error, false,
         "Use --auditoria solo con --json y un archivo."},
        {{"--json", "a.w06"}, OrdenLinea::Tipo::Error, false, "--json va con --auditoria."},
        {{"--programa"}, OrdenLinea::Tipo::Error, false, "--programa va con --auditoria."},
        {{"--auditoria", "--programa", "a.w06"}, OrdenLinea::Tipo::Error, false, "Sobra el argumento 'a.w06'."},
    };
    for (const Caso& c : casos) {
        const OrdenLinea o = InterpretaArgumentos(c.args);
        EXPECT_EQ(o.tipo, c.tipo) << c.args.front();
        EXPECT_EQ(o.mensaje, c.mensaje);
        // Flag and file are checked only in accepted rows, and those must use e.w06. The three
        // accepted rows also show that the options and the file may come in different orders.
        if (c.tipo == OrdenLinea::Tipo::Auditoria) {
            EXPECT_EQ(o.json, c.json);
            EXPECT_EQ(o.archivo, "e.w06");
        }
    }
}

TEST(LineaAuditoriaArgumentos, ElRegistroDelProgramaNoLlevaArchivo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--auditoria", "--programa"}, {"--programa", "--json", "--auditoria"}}) {
        const OrdenLinea o = InterpretaArgumentos(args);
        EXPECT_EQ(o.tipo, OrdenLinea::Tipo::Auditoria) << o.mensaje;
        EXPECT_TRUE(o.programa);
        // Only the second list, with three arguments, holds --json, so its length gives the
        // expected flag.
        EXPECT_EQ(o.json, args.size() == 3);
        EXPECT_TRUE(o.archivos.empty());
    }
    // Without --programa the flag must stay off, or a study's audit would be taken for the
    // program's.
    EXPECT_FALSE(InterpretaArgumentos({"--auditoria", "e.w06"}).programa);
}

}  // namespace
