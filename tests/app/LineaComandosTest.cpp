/*
 * Tests the command line at three depths: sorting words into an order, reading a study into a
 * status and a message, and running the whole report onto two streams. The fixture gives a test
 * its own temporary folder, where it writes the study file that the code under test then opens by
 * path. Report tests check the exit status together with the text on both streams, since a failure
 * may leave the output empty or partly written. Parser tests need no files and look at the
 * returned order alone. The rest covers which output names are refused and the version line.
 */
#include "app/LineaComandos.h"
#include "base/Version.h"
#include "capture/ValidaCaptura.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class EjecutaInformeTest : public ::testing::Test {
protected:
    // The folder name joins the process number and the test's name, so test programs running at
    // the same time do not write into each other's files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("estab_cli_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary that closes at the end of its statement, so the bytes are on file
    // before the path is returned. Binary mode keeps the line ends as given, which matters for
    // contents written with \r\n.
    std::string Escribe(const std::string& nombre, const std::string& bytes) {
        const fs::path p = dir_ / nombre;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    // Both streams are emptied first, so what they hold afterwards comes from this run alone, even
    // if a test runs the report twice.
    int Corre(const std::string& ruta, char sep = '.') {
        out_.str("");
        err_.str("");
        return EjecutaInforme(ruta, sep, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(EjecutaInformeTest, ElEjemploDelRepositorioDaElInformeCompleto) {
    // An assertion, not an expectation: after a failed run the text checks below would be
    // meaningless. The error stream is shown to tell why.
    ASSERT_EQ(Corre(std::string(ESTAB_EJEMPLOS) + "/ejemplo.w06"), kSalidaBien) << err_.str();
    const std::string s = out_.str();
    EXPECT_EQ(err_.str(), "");
    // rfind with position 0 can match only at the very start, so this is a "begins with" check and
    // not a search through the text.
    EXPECT_EQ(
        s.rfind(
            "ESTABILIDAD ANALÍTICA PARA MUESTRAS INDEPENDIENTES\n \nNombre del método: Valoración por HPLC\n",
            0),
        0u);
    EXPECT_NE(s.find("\nInicial \nMuestra 1 = 100\n"), std::string::npos);
    // The runs of spaces are part of the format: changing a gap by one space breaks these
    // searches. The interval rows use gaps of 15 and 13 whatever the width of the numbers, so the
    // verdict starts at column 40 after 0.3352 but at 39 after 5.335. The verdicts follow from
    // zero: -4.335 to 0.3352 contains it and is stable, 0.6648 to 5.335 lies wholly above it and
    // is unstable.
    EXPECT_NE(s.find("\nTIEMPO CERO" + std::string(32, ' ') + "101\n"), std::string::npos);
    EXPECT_NE(
        s.find("-4.335" + std::string(15, ' ') + "0.3352" + std::string(13, ' ') + "LA MUESTRA ES ESTABLE\n"),
        std::string::npos);
    EXPECT_NE(s.find("0.6648" + std::string(15, ' ') + "5.335" + std::string(13, ' ') +
                     "LA MUESTRA ES INESTABLE\n"),
              std::string::npos);
    // The coefficient is the deviation as a percentage of the total mean: 2.34521 / 101.333 * 100
    // = 2.31435.
    const std::string final =
        "DESVIACIÓN ESTÁNDAR TOTAL = 2.34521\nCOEFICIENTE DE VARIACIÓN TOTAL = 2.31435\n";
    // Compares the tail of the report, so nothing may follow these two lines. If the report were
    // shorter than the tail, the subtraction would wrap round and substr would throw.
    EXPECT_EQ(s.substr(s.size() - final.size()), final);
    // Counting the line ends, 38 in all, catches an added or lost line that the searches above
    // would not notice.
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 21 + 17);
}

TEST_F(EjecutaInformeTest, UsaElSeparadorDecimalDado) {
    Estudio e = EstudioEjemplo();
    // Conditions count from 0 and samples from 1, so this is the first sample of condition 0. The
    // value stays 100; only its spelling changes, to one that needs the comma as separator.
    e.PonDato(0, 1, "100,0");
    ASSERT_EQ(Corre(Escribe("coma.w06", EscribeArchivoEstudio(e)), ','), kSalidaBien) << err_.str();
    // A calculated figure is written with the given separator, while a captured value is printed
    // back as typed: "100,0" keeps its final zero.
    EXPECT_NE(out_.str().find("PROMEDIO TOTAL = 101,333\n"), std::string::npos);
    EXPECT_NE(out_.str().find("Muestra 1 = 100,0\n"), std::string::npos);
}

// A missing sample is found before anything is written, so the run is a rejection with an empty
// output, unlike a calculation error, which comes halfway through.
TEST_F(EjecutaInformeTest, UnEstudioIncompletoNoEscribeNada) {
    Estudio e = EstudioEjemplo();
    // An empty text counts as not captured. Condition 2, sample 3 is what the message names as the
    // third sample of CondTiemp2.
    e.PonDato(2, 3, "");
    EXPECT_EQ(Corre(Escribe("incompleto.w06", EscribeArchivoEstudio(e))), kSalidaRechazo);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "Falta capturar la 3 ª muestra de la condición CondTiemp2.\n");
}

// "9x9" is not empty, so the study passes as complete and fails only when the value is turned into
// a number. By then the captured data has been written and stays on the output; the results, from
// TIEMPO CERO on, are absent.
TEST_F(EjecutaInformeTest, UnErrorDeCalculoDejaLaParteA) {
    Estudio e = EstudioEjemplo();
    e.PonDato(1, 2, "9x9");
    EXPECT_EQ(Corre(Escribe("letra.w06", EscribeArchivoEstudio(e))), kSalidaError);
    EXPECT_EQ(err_.str(), "'9x9' is not a valid floating point value.\n");
    const std::string s = out_.str();
    EXPECT_NE(s.find("Muestra 3 = 105\n"), std::string::npos);
    EXPECT_EQ(s.find("TIEMPO CERO"), std::string::npos);
}

TEST_F(EjecutaInformeTest, UnErrorDeLecturaLlevaPunto) {
    // The fourth line of the file holds the number of conditions. A word there stops the reading,
    // so no part of the report is written.
    EXPECT_EQ(Corre(Escribe("mal.w06", "m\r\na\r\nf\r\ntres\r\n3\r\n")), kSalidaError);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "'tres' is not a valid integer value.\n");
}

TEST_F(EjecutaInformeTest, UnArchivoQueNoExisteSeDiceClaro) {
    EXPECT_EQ(Corre((dir_ / "no-existe.w06").string()), kSalidaRechazo);
    EXPECT_EQ(out_.str(), "");
    // Only the file's name is required here; the rest of the wording is left open.
    EXPECT_NE(err_.str().find("no-existe.w06"), std::string::npos);
}

// Every command-line mode reads its study files through the same routine.
using LeeEstudioDeLineaTest = EjecutaInformeTest;

TEST_F(LeeEstudioDeLineaTest, UnEstudioCompletoSeLeeConSuRuta) {
    const Estudio ejemplo = EstudioEjemplo();
    const std::string ruta = Escribe("bien.w06", EscribeArchivoEstudio(ejemplo));
    const EstudioDeLinea leido = LeeEstudioDeLinea(ruta);
    EXPECT_EQ(leido.estado, kSalidaBien);
    EXPECT_EQ(leido.mensaje, "");
    // Reading records the path in the study, so the expected copy needs the same path or the
    // comparison of whole studies would fail.
    Estudio esperado = ejemplo;
    esperado.NombreArchivo = ruta;
    EXPECT_EQ(leido.estudio, esperado);
}

TEST_F(LeeEstudioDeLineaTest, CadaFalloDaSuMensajeYSuEstado) {
    Estudio incompleto = EstudioEjemplo();
    incompleto.PonDato(2, 3, "");
    Estudio fueraDeRango = EstudioEjemplo();
    fueraDeRango.Condiciones = "1";
    // One way of failing, with the status and message it must give.
    struct Caso {
        std::string ruta;
        int estado;
        std::string mensaje;  // the whole message, or its start when it ends in "..."
    };
    const std::string noExiste = (dir_ / "no-existe.w06").string();
    // The two bad statuses are kept apart. A file that cannot be opened, a missing sample and a
    // count of 1 condition are rejections; a count that is not a number, or one above the maximum
    // of 10, is an error. A folder's path must fail like a missing file. The files are written
    // while this table is being built, before the loop reads them.
    const Caso casos[] = {
        {noExiste, kSalidaRechazo, "No se puede abrir el archivo '" + noExiste + "': ..."},
        {dir_.string(), kSalidaRechazo, "No se puede abrir el archivo '" + dir_.string() + "': ..."},
        {Escribe("incompleto.w06", EscribeArchivoEstudio(incompleto)), kSalidaRechazo,
         "Falta capturar la 3 ª muestra de la condición CondTiemp2."},
        {Escribe("rango.w06", "m\r\na\r\nf\r\n1\r\n3\r\n"), kSalidaRechazo, kMensajeRangoCondiciones},
        {Escribe("tres.w06", "m\r\na\r\nf\r\ntres\r\n3\r\n"), kSalidaError,
         "'tres' is not a valid integer value."},
        {Escribe("once.w06", "m\r\na\r\nf\r\n11\r\n3\r\n"), kSalidaError,
         "El archivo indica 11 condiciones de almacenaje-tiempo; el máximo es 10."},
    };
    for (const Caso& c : casos) {
        const EstudioDeLinea leido = LeeEstudioDeLinea(c.ruta);
        EXPECT_EQ(leido.estado, c.estado) << c.ruta;
        // Drops the last three characters, the "..." that marks a message given only by its start.
        // The result is used only in the branch where those dots were found; the text after them
        // may vary and is not compared.
        const std::string inicio = c.mensaje.substr(0, c.mensaje.size() - 3);
        if (c.mensaje.size() > 3 && c.mensaje.substr(c.mensaje.size() - 3) == "...")
            EXPECT_EQ(leido.mensaje.rfind(inicio, 0), 0u) << leido.mensaje;
        else
            EXPECT_EQ(leido.mensaje, c.mensaje);
    }
}

// A destination that takes the first `cabe` bytes and then refuses, as a full
// disk does.
class SalidaQueSeLlena : public std::streambuf {
public:
    explicit SalidaQueSeLlena(std::size_t cabe) : cabe_(cabe) {}
    // What was accepted so far; its size is also the count that is held against the limit.
    std::string escrito;

protected:
    // No buffer is ever set, so each character written arrives here singly and the limit is exact
    // to the byte. Returning eof makes the stream on top go into its failed state.
    int_type overflow(int_type c) override {
        // A call with eof carries no character to store, so it reports success and takes up no
        // room.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (escrito.size() >= cabe_) return traits_type::eof();
        escrito.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::size_t cabe_;
};

TEST_F(EjecutaInformeTest, UnaSalidaQueNoSeEscribeEsUnFallo) {
    const std::string ruta = std::string(ESTAB_EJEMPLOS) + "/ejemplo.w06";
    // The report is longer than 1000 bytes, so all three sizes run out: at the first byte, soon
    // after the heading, and well into the text. Each must end in the error status and the one
    // fixed message, wherever the writing stopped.
    for (const std::size_t cabe : {std::size_t(0), std::size_t(100), std::size_t(1000)}) {
        SalidaQueSeLlena destino(cabe);
        std::ostream salida(&destino);
        std::ostringstream errores;
        EXPECT_EQ(EjecutaInforme(ruta, '.', salida, errores), kSalidaError) << cabe;
        EXPECT_EQ(errores.str(), std::string(kMensajeSalidaFallida) + "\n");
    }
}

// The words of one command line, without the program's name, and the kind of order they must give.
struct CasoArgs {
    std::vector<std::string> args;
    OrdenLinea::Tipo tipo;
};

class InterpretaArgumentosCasos : public ::testing::TestWithParam<CasoArgs> {};

// Checks the kind of order, and that an error says something; the exact wording is tested further
// down.
TEST_P(InterpretaArgumentosCasos, Clasifica) {
    const OrdenLinea o = InterpretaArgumentos(GetParam().args);
    EXPECT_EQ(o.tipo, GetParam().tipo) << o.mensaje;
    if (o.tipo == OrdenLinea::Tipo::Error) {
        EXPECT_FALSE(o.mensaje.empty());
    }
}

using T = OrdenLinea::Tipo;
// The rows fix which options go together. Nothing, or a single file, opens the windows, and
// --version wins over a file. Printing needs page, format and PDF. --calificacion takes --pdf on
// either side of it and is refused with the other options tried here. That includes --margen 1.5,
// which equals the initial margin, so the parser must remember that an option was given and not
// just compare its value.
INSTANTIATE_TEST_SUITE_P(
    Casos, InterpretaArgumentosCasos,
    ::testing::Values(
        CasoArgs{{}, T::Ventanas}, CasoArgs{{"a.w06"}, T::Ventanas}, CasoArgs{{"--help"}, T::Ayuda},
        CasoArgs{{"--version"}, T::Version}, CasoArgs{{"a.w06", "--version"}, T::Version},
        CasoArgs{{"--informe", "a.w06"}, T::Informe}, CasoArgs{{"--informe"}, T::Error},
        CasoArgs{{"--nada"}, T::Error}, CasoArgs{{"a.w06", "b.w06"}, T::Error},
        CasoArgs{{"--imprimir", "resultados", "--formato", "laser", "--pdf", "x.pdf", "a.w06"}, T::Imprimir},
        CasoArgs{{"--imprimir", "otra", "--formato", "laser", "--pdf", "x.pdf", "a.w06"}, T::Error},
        CasoArgs{{"--imprimir", "informacion", "--pdf", "x.pdf", "a.w06"}, T::Error},
        CasoArgs{
            {"--imprimir", "informacion", "--formato", "deskjet", "--margen", "3", "--pdf", "x.pdf", "a.w06"},
            T::Error},
        CasoArgs{{"--pdf", "x.pdf", "a.w06"}, T::Error}, CasoArgs{{"--calificacion"}, T::Calificacion},
        CasoArgs{{"--calificacion", "--pdf", "q.pdf"}, T::Calificacion},
        CasoArgs{{"--pdf", "q.pdf", "--calificacion"}, T::Calificacion},
        CasoArgs{{"--calificacion", "a.w06"}, T::Error}, CasoArgs{{"--calificacion", "--pdf"}, T::Error},
        CasoArgs{{"--calificacion", "--informe", "a.w06"}, T::Error},
        CasoArgs{{"--calificacion", "--analisis", "a.w06"}, T::Error},
        CasoArgs{{"--calificacion", "--formato", "laser"}, T::Error},
        CasoArgs{{"--calificacion", "--margen", "2.0"}, T::Error},
        CasoArgs{{"--calificacion", "--margen", "1.5"}, T::Error},
        CasoArgs{{"--calificacion", "--tipo-impresora", "deskjet"}, T::Error},
        CasoArgs{{"--calificacion", "--margen-aceptacion", "2"}, T::Error},
        CasoArgs{{"--imprimir", "informacion", "--formato", "laser", "--papel", "oficio", "--pdf", "x.pdf", "a.w06"},
                 T::Imprimir},
        CasoArgs{{"--imprimir", "informacion", "--formato", "laser", "--papel", "b5", "--pdf", "x.pdf", "a.w06"},
                 T::Error},
        CasoArgs{{"--imprimir", "informacion", "--formato", "laser", "--pdf", "x.pdf", "a.w06", "--papel"}, T::Error},
        CasoArgs{{"--papel", "a4", "a.w06"}, T::Error}, CasoArgs{{"--informe", "--papel", "a4", "a.w06"}, T::Error},
        CasoArgs{{"--calificacion", "--papel", "carta"}, T::Error},
        CasoArgs{{"--analisis", "--papel", "carta", "a.w06"}, T::Error}));

// The name of the PDF must come through whole, with its spaces and accent, and must not be taken
// for the study file, which stays empty.
TEST(InterpretaArgumentos, CalificacionConSuPdf) {
    const OrdenLinea o = InterpretaArgumentos({"--calificacion", "--pdf", "informe de calificación.pdf"});
    EXPECT_EQ(o.tipo, OrdenLinea::Tipo::Calificacion);
    EXPECT_EQ(o.pdf, "informe de calificación.pdf");
    EXPECT_TRUE(o.archivo.empty());
}

// The layout and the printer type are separate settings: a deskjet layout with a laser printer is
// accepted, and neither overwrites the other.
TEST(InterpretaArgumentos, LeeLasOpcionesDeImpresion) {
    const OrdenLinea o =
        InterpretaArgumentos({"--imprimir", "informacion", "--formato", "deskjet", "--tipo-impresora",
                              "laser", "--margen", "2.0", "--pdf", "x.pdf", "a.w06"});
    ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Imprimir);
    EXPECT_EQ(o.pagina, PaginaImpresion::Informacion);
    EXPECT_EQ(o.formato, DisenoImpresion::DeskJet);
    EXPECT_EQ(o.ajustes.tipo, TipoImpresora::LaserJet);
    EXPECT_EQ(o.ajustes.margen, MargenImpresion::DosCm);
    EXPECT_EQ(o.pdf, "x.pdf");
    EXPECT_EQ(o.archivo, "a.w06");
}

// Each word of the printing options stands for one setting.
TEST(InterpretaArgumentos, CadaPalabraDeImpresionDaSuAjuste) {
    // Builds a complete command, so that only the four words under test vary from row to row.
    auto orden = [](const std::string& pagina, const std::string& formato, const std::string& tipo,
                    const std::string& margen) {
        return InterpretaArgumentos({"--imprimir", pagina, "--formato", formato, "--tipo-impresora", tipo,
                                     "--margen", margen, "--pdf", "x.pdf", "a.w06"});
    };
    struct Caso {
        const char* pagina;
        const char* formato;
        const char* tipo;
        const char* margen;
        PaginaImpresion paginaEsperada;
        DisenoImpresion disenoEsperado;
        AjustesImpresion ajustesEsperados;
    };
    // The last two rows give different words for the format and the printer type, one each way
    // round, so a parser that mixed the two up would fail. Between them the rows use every margin
    // word the error message offers: 1, 1.5 and 2.0.
    const Caso casos[] = {
        {"informacion",
         "deskjet",
         "deskjet",
         "1",
         PaginaImpresion::Informacion,
         DisenoImpresion::DeskJet,
         {TipoImpresora::DeskJet, MargenImpresion::UnCm}},
        {"resultados",
         "laser",
         "laser",
         "1.5",
         PaginaImpresion::Resultados,
         DisenoImpresion::Laser,
         {TipoImpresora::LaserJet, MargenImpresion::UnoYMedioCm}},
        {"resultados",
         "deskjet",
         "laser",
         "2.0",
         PaginaImpresion::Resultados,
         DisenoImpresion::DeskJet,
         {TipoImpresora::LaserJet, MargenImpresion::DosCm}},
        {"informacion",
         "laser",
         "deskjet",
         "2.0",
         PaginaImpresion::Informacion,
         DisenoImpresion::Laser,
         {TipoImpresora::DeskJet, MargenImpresion::DosCm}},
    };
    for (const Caso& c : casos) {
        const OrdenLinea o = orden(c.pagina, c.formato, c.tipo, c.margen);
        ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Imprimir) << o.mensaje;
        EXPECT_EQ(o.pagina, c.paginaEsperada) << c.pagina;
        EXPECT_EQ(o.formato, c.disenoEsperado) << c.formato;
        // Compares printer type and margin in one go, as a whole settings value.
        EXPECT_EQ(o.ajustes, c.ajustesEsperados) << c.tipo << " " << c.margen;
    }
}

// --papel names the sheet; without it there is none, and the print dialog's
// default applies.
TEST(InterpretaArgumentos, CadaPalabraDePapelDaSuHoja) {
    const struct {
        const char* palabra;
        PapelImpresion papel;
    } casos[] = {{"carta", PapelImpresion::Carta}, {"a4", PapelImpresion::A4}, {"oficio", PapelImpresion::Oficio}};
    for (const auto& c : casos) {
        // --papel stands between the page and the format, so the options need not come in the
        // order used by the other tests.
        const OrdenLinea o = InterpretaArgumentos(
            {"--imprimir", "resultados", "--papel", c.palabra, "--formato", "deskjet", "--pdf", "x.pdf", "a.w06"});
        ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Imprimir) << o.mensaje;
        EXPECT_EQ(o.papel, c.papel) << c.palabra;
    }
    const OrdenLinea sin =
        InterpretaArgumentos({"--imprimir", "resultados", "--formato", "deskjet", "--pdf", "x.pdf", "a.w06"});
    // An empty optional keeps "no paper given" apart from an explicit carta.
    EXPECT_EQ(sin.papel, std::nullopt);
}

TEST(InterpretaArgumentos, SinTipoNiMargenValenLosAjustesIniciales) {
    const OrdenLinea o =
        InterpretaArgumentos({"--imprimir", "resultados", "--formato", "laser", "--pdf", "x.pdf", "a.w06"});
    ASSERT_EQ(o.tipo, OrdenLinea::Tipo::Imprimir) << o.mensaje;
    // Checked twice on purpose: against a default-built value, which ties the parser to the type,
    // and then against the literal settings, which fails if the type's own defaults change.
    EXPECT_EQ(o.ajustes, AjustesImpresion{});
    EXPECT_EQ(o.ajustes.tipo, TipoImpresora::DeskJet);
    EXPECT_EQ(o.ajustes.margen, MargenImpresion::UnoYMedioCm);
}

// Words are compared as text, letter case included: "LASER" is unknown, and so is "1.0" although
// "1" is a margin. A wrong word is reported ahead of options that are still lacking: the first row
// has neither format nor PDF, yet the message is about the page.
TEST(InterpretaArgumentos, LasPalabrasDesconocidasSeCitanEnElMensaje) {
    const struct {
        std::vector<std::string> args;
        std::string mensaje;
    } casos[] = {
        {{"--imprimir", "Resultados"}, "Página desconocida: 'Resultados' (use informacion o resultados)."},
        {{"--formato", "LASER"}, "Formato desconocido: 'LASER' (use deskjet o laser)."},
        {{"--tipo-impresora", "laserjet"},
         "Tipo de impresora desconocido: 'laserjet' (use deskjet o laser)."},
        {{"--margen", "1.0"}, "Margen desconocido: '1.0' (use 1, 1.5 o 2.0)."},
        {{"--imprimir"}, "Falta la página después de --imprimir."},
        {{"--papel", "A5"}, "Papel desconocido: 'A5' (use carta, a4 u oficio)."},
        {{"--imprimir", "informacion", "--papel"}, "Falta el papel después de --papel."},
        {{"--papel", "a4", "a.w06"}, "--papel va con --imprimir."},
        {{"--auditoria", "--papel", "a4", "a.w06"}, "--papel va con --imprimir."},
    };
    for (const auto& c : casos) {
        const OrdenLinea o = InterpretaArgumentos(c.args);
        EXPECT_EQ(o.tipo, OrdenLinea::Tipo::Error);
        EXPECT_EQ(o.mensaje, c.mensaje);
    }
}

// A command never writes its output over the files that keep a study: the
// study it reads (under any name), nor, by their endings, a study, a trail, a
// save's backup or a recovery copy; any other name may be written.
TEST(SalidaProtegida, LosArchivosQueGuardanUnEstudioNoSonSalida) {
    const fs::path dir = fs::temp_directory_path() / ("estab_salida_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string estudio = (dir / "lote.w06").string();
    // The study has to exist on disk: a hard link needs a real file to point to.
    std::ofstream(estudio) << "x";
    // A second name for the same file, with a harmless ending. Comparing path texts would miss it;
    // the refusal must recognise the file itself.
    fs::create_hard_link(estudio, dir / "enlace.pdf");
    struct Caso {
        std::string salida;
        const char* motivo;  // the start of the refusal, or nullptr
    };
    // These two strings must outlive the table, which keeps only pointers into them.
    const std::string propio = "es el propio archivo de estudio";
    const std::string guarda = "es un archivo de estudio, un registro de auditoría, un respaldo o una copia";
    // The first three rows are the study under its own path, a path through "." and the link. The
    // next four are refused by their ending, with .W06 in capitals counting as well. In the last
    // three the telling word is not the ending: lote.w06.pdf ends in .pdf and may be written.
    const Caso casos[] = {
        {estudio, propio.c_str()},
        {(dir / "." / "lote.w06").string(), propio.c_str()},
        {(dir / "enlace.pdf").string(), propio.c_str()},
        {(dir / "lote.w06.auditoria").string(), guarda.c_str()},
        {(dir / "otro.W06").string(), guarda.c_str()},
        {(dir / "lote.w06.respaldo").string(), guarda.c_str()},
        {(dir / "a1b2.recuperacion").string(), guarda.c_str()},
        {(dir / "lote.pdf").string(), nullptr},
        {(dir / "auditoria.pdf").string(), nullptr},
        {(dir / "lote.w06.pdf").string(), nullptr},
    };
    for (const Caso& c : casos) {
        // An empty result means the name may be written; otherwise it holds the reason for
        // refusing.
        const auto motivo = SalidaProtegida(c.salida, estudio);
        if (c.motivo == nullptr) {
            EXPECT_FALSE(motivo) << c.salida << ": " << motivo.value_or("");
            continue;
        }
        ASSERT_TRUE(motivo) << c.salida;
        // Start and end are checked separately, so the words between the reason and the closing
        // phrase are left free.
        EXPECT_EQ(motivo->rfind("El archivo de salida '" + c.salida + "' " + c.motivo, 0), 0u) << *motivo;
        const std::string fin = "; no se escribe sobre él.";
        EXPECT_EQ(motivo->compare(motivo->size() - fin.size(), fin.size(), fin), 0) << *motivo;
    }
    // Without a study (the qualification's PDF), only the endings count.
    EXPECT_FALSE(SalidaProtegida(estudio + ".pdf"));
    // The study argument may be left out; the ending alone is then enough for a refusal.
    EXPECT_TRUE(SalidaProtegida(estudio + ".auditoria"));
    fs::remove_all(dir);
}

}  // namespace

// Ties the number in the sources to the project's own, so raising one without the other fails
// here.
TEST(TextoVersionLinea, DiceElNumeroDeVersionDelProyecto) {
    EXPECT_EQ(std::string(kNumeroVersion), ESTAB_VERSION_PROYECTO);
    EXPECT_EQ(TextoVersionLinea(), std::string("estabilidad ") + ESTAB_VERSION_PROYECTO + " (" + kTextoVersion + ")\n");
}
