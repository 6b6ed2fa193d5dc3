/*
 * Pins down the byte format of the study file from both sides: the writer turns a study into
 * Windows-1252 lines and the reader rebuilds the study from them. Most cases build the bytes with
 * a line helper, pass them through one or both directions, and compare studies, bytes or error
 * messages. The order of lines is method, analyst, date, the two counts, column titles, row
 * titles, then the cells column by column. The counts fix how many of the later lines are read, so
 * errors in them are tested apart from short or long files. The last tests check the character
 * conversion that both directions rest on.
 */
#include "capture/Cp1252.h"
#include "capture/ErrorArchivo.h"
#include "capture/ErrorConversion.h"
#include "comun/EstudioEjemplo.h"
#include "studyfile/ArchivoEstudio.h"

#include <gtest/gtest.h>

#include <cctype>

namespace {

// Each item gets a line end, the last one included, because the writer ends its last line too.
// Passing another `fin` builds the same study with lone CR or lone LF.
std::string Lineas(const std::vector<std::string>& l, const std::string& fin = "\r\n") {
    std::string s;
    for (const auto& x : l)
        s += x + fin;
    return s;
}

// The study holds UTF-8 and the file one byte per character, so "é" comes out as \xE9. Two
// conditions give three columns, since the initial one comes first: 5 header lines, 3 column
// titles, 2 row titles and 6 cells make 16 lines.
TEST(EscribeArchivoEstudio, DiseñoDeDosPorDos) {
    Estudio e = EstudioCon({{"a1", "a2"}, {"b1", "b2"}, {"c1", "c2"}});
    e.Metodo = "Método";
    e.Analista = "Ana";
    e.Fecha = "hoy";
    const std::string bytes = EscribeArchivoEstudio(e);
    EXPECT_EQ(bytes, Lineas({"M\xE9todo", "Ana", "hoy", "2", "2", "Inicial ", "CondTiemp1", "CondTiemp2",
                             "Muestra 1", "Muestra 2", "a1", "a2", "b1", "b2", "c1", "c2"}));
}

TEST(EscribeArchivoEstudio, NumeroDeLineas) {
    auto lineas = [](const std::string& s) {
        std::size_t n = 0;
        // Stepping by 2 passes over the CR LF just found; without it the search would find the
        // same one for ever.
        for (std::size_t i = 0; (i = s.find("\r\n", i)) != std::string::npos; i += 2)
            ++n;
        return n;
    };
    EXPECT_EQ(lineas(EscribeArchivoEstudio(Estudio{})), 24u);
    Estudio e;
    // Ten by ten gives 5 header lines, 11 column titles, 10 row titles and 11 x 10 cells: 136
    // lines.
    e.Condiciones = e.Replicas = "10";
    e.AceptaReplicaciones();
    EXPECT_EQ(lineas(EscribeArchivoEstudio(e)), 136u);
}

TEST(ArchivoEstudio, EscribirYLeerDevuelveElEstudioByteAByte) {
    Estudio e;
    e.Metodo = "Valoración ñ € – “comillas” Œœ Ÿ ©";
    e.Analista = "";
    e.Fecha = "15 dic 2026";
    // The counts are kept as text: " 4" and "03" work as 4 and 3 but must return with their space
    // and zero, or the second comparison of bytes would fail.
    e.Condiciones = " 4";
    e.Replicas = "03";
    e.AceptaReplicaciones();
    for (int c = 0; c <= 4; ++c)
        for (int r = 1; r <= 3; ++r)
            e.PonDato(c, r, "  " + std::to_string(c) + "," + std::to_string(r) + " ");
    e.TitulosColumna[2] = "Otro título";
    e.PonTituloMuestra(2, "");
    const std::string bytes = EscribeArchivoEstudio(e);
    Estudio leido = LeeArchivoEstudio(bytes);
    EXPECT_EQ(leido, e);
    EXPECT_EQ(EscribeArchivoEstudio(leido), bytes);
}

TEST(ArchivoEstudio, CadaByteSeLeeYSeEscribeIgual) {
    // Every byte but the control characters survives a round trip.
    std::string valor;
    // 223 bytes in all: 0x20 to 0xFF without 0x7F. The five bytes that Windows-1252 leaves
    // unassigned are among them and must survive as well.
    for (int b = 0x20; b < 256; ++b)
        if (b != 0x7F) valor.push_back(static_cast<char>(b));
    const std::string bytes =
        Lineas({valor, "", "", "2", "2", "I", "C1", "C2", "M1", "M2", "1", "2", "3", "4", "5", "6"});
    const Estudio e = LeeArchivoEstudio(bytes);
    EXPECT_EQ(EscribeArchivoEstudio(e), bytes);
    // A control character that another program left in a file is read as
    // it is, and the writer refuses it, naming the value.
    for (const char control : {'\x01', '\t', '\n', '\x1F', '\x7F'}) {
        // CR and 0x1A are not in the list because the reader takes them as the end of a line and
        // of the file, so they cannot arrive inside a value. The LF case stays text because it
        // stands before the CR, not after it.
        const Estudio conControl = LeeArchivoEstudio(
            Lineas({"m", std::string("a") + control, "", "2", "2", "I", "C1", "C2", "M1", "M2", "1", "2", "3", "4",
                    "5", "6"}));
        EXPECT_EQ(conControl.Analista, std::string("a") + control);
        EXPECT_THROW(EscribeArchivoEstudio(conControl), ErrorArchivo);
    }
}

TEST(LeeArchivoEstudio, ReglasDeLinea) {
    const std::vector<std::string> l = {"m",          "a",          "f",         "2",         "2", "Inicial ",
                                        "CondTiemp1", "CondTiemp2", "Muestra 1", "Muestra 2", "1", "2",
                                        "3",          "4",          "5",         "6"};
    const Estudio crlf = LeeArchivoEstudio(Lineas(l));
    EXPECT_EQ(crlf.Metodo, "m");
    EXPECT_EQ(crlf.TitulosColumna[0], "Inicial ");
    // Cells run down each column: 1, 2 are the initial column, 3, 4 the first condition and 5, 6
    // the second. The first index counts columns from 0, the second rows from 1, so (2, 2) is the
    // last cell.
    EXPECT_EQ(crlf.Dato(2, 2), "6");
    EXPECT_EQ(crlf.ColumnasDatos(), 3);
    EXPECT_EQ(crlf.RenglonesDatos(), 2);
    // Lone CR reads the same as CR LF.
    EXPECT_EQ(LeeArchivoEstudio(Lineas(l, "\r")), crlf);
    // Without the last line end.
    std::string sinFinal = Lineas(l);
    sinFinal.resize(sinFinal.size() - 2);
    EXPECT_EQ(LeeArchivoEstudio(sinFinal), crlf);
    // Only the first LF after a CR is skipped; a lone LF is text.
    const Estudio dosLf = LeeArchivoEstudio("m\r\n\nx\r\nf\r\n2\r\n2\r\n");
    // The second line begins after the first CR LF, so the extra LF becomes its first character.
    EXPECT_EQ(dosLf.Analista, "\nx");
    // Lone LF: one long first line, and the count line is then empty.
    try {
        LeeArchivoEstudio(Lineas(l, "\n"));
        // FAIL returns from the test without throwing, so it is reached only when the reader
        // accepts the bytes; an exception of another type also fails the test.
        FAIL();
    } catch (const ErrorConversion& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
}

TEST(LeeArchivoEstudio, ElByte1ATerminaElArchivo) {
    // The literal is split so that the "c" of "cial" is not taken as one more hexadecimal digit of
    // \x1A.
    const std::string bytes =
        "m\r\na\r\nf\r\n2\r\n2\r\nIni\x1A"
        "cial\r\nX\r\n";
    const Estudio e = LeeArchivoEstudio(bytes);
    // The text before the 0x1A is kept as a value, and what would follow it reads as empty. The
    // table still has its full size, because the counts came earlier.
    EXPECT_EQ(e.TitulosColumna[0], "Ini");
    EXPECT_EQ(e.TitulosColumna[1], "");
    EXPECT_EQ(e.Dato(0, 1), "");
}

TEST(LeeArchivoEstudio, UnArchivoCortoDejaCeldasVacias) {
    // The size comes from the counts, not from the lines present: 3 conditions give 4 data columns
    // even though only two column titles follow.
    const Estudio e = LeeArchivoEstudio(Lineas({"m", "a", "f", "3", "3", "Inicial ", "CondTiemp1"}));
    EXPECT_EQ(e.ColumnasDatos(), 4);
    EXPECT_EQ(e.RenglonesDatos(), 3);
    EXPECT_EQ(e.TitulosColumna[2], "");
    EXPECT_EQ(e.TituloMuestra(1), "");
    EXPECT_EQ(e.Dato(3, 3), "");
}

TEST(LeeArchivoEstudio, LineasLargasSeLeenEnteras) {
    const std::string larga(200000, 'x');
    const Estudio e = LeeArchivoEstudio(Lineas({larga, "a", "f", "2", "2"}));
    EXPECT_EQ(e.Metodo, larga);
}

TEST(LeeArchivoEstudio, LasLineasSobrantesSeIgnoran) {
    std::string bytes = EscribeArchivoEstudio(EstudioEjemplo());
    const Estudio e = LeeArchivoEstudio(bytes + "sobra\r\nmas\r\n");
    EXPECT_EQ(e, LeeArchivoEstudio(bytes));
}

TEST(LeeArchivoEstudio, UnaCuentaNoEnteraEsUnErrorDeConversion) {
    try {
        LeeArchivoEstudio(Lineas({"m", "a", "f", "dos", "2"}));
        FAIL();
    } catch (const ErrorConversion& e) {
        // ConPunto gives the message with a final period, while what() gives it without one.
        EXPECT_EQ(e.ConPunto(), "'dos' is not a valid integer value.");
    }
    EXPECT_THROW(LeeArchivoEstudio(Lineas({"m", "a", "f", "2", "x"})), ErrorConversion);
}

TEST(LeeArchivoEstudio, RechazaLoQueNoCabeAntesDeGuardarNada) {
    try {
        // One above the limit of 10 conditions. The error is of the archive type, not the
        // conversion type, because "11" is a valid integer that does not fit.
        LeeArchivoEstudio(Lineas({"m", "a", "f", "11", "3"}));
        FAIL();
    } catch (const ErrorArchivo& e) {
        EXPECT_NE(std::string(e.what()).find("11"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("condiciones"), std::string::npos) << e.what();
    }
    try {
        LeeArchivoEstudio(Lineas({"m", "a", "f", "3", "21"}));
        FAIL();
    } catch (const ErrorArchivo& e) {
        EXPECT_NE(std::string(e.what()).find("21"), std::string::npos) << e.what();
    }
    // Up to 20 replicates fit; the completeness check refuses them later.
    const Estudio veinte = LeeArchivoEstudio(Lineas({"m", "a", "f", "10", "20"}));
    EXPECT_EQ(veinte.RenglonesDatos(), 20);
    EXPECT_EQ(veinte.ColumnasDatos(), 11);
}

TEST(LeeArchivoEstudio, CuentasNegativasNoLeenLineas) {
    const Estudio e = LeeArchivoEstudio(Lineas({"m", "a", "f", "-1", "-3", "x"}));
    // One initial column plus -1 conditions gives 0 columns, and -3 replicates are held at 0 rows.
    // The "x" is therefore left unread, and writing the study back yields just the five header
    // lines.
    EXPECT_EQ(e.ColumnasDatos(), 0);
    EXPECT_EQ(e.RenglonesDatos(), 0);
    EXPECT_EQ(e.Condiciones, "-1");
    const std::string bytes = EscribeArchivoEstudio(e);
    EXPECT_EQ(bytes, Lineas({"m", "a", "f", "-1", "-3"}));
}

TEST(EscribeArchivoEstudio, NoEscribeLoQueElArchivoNoPuedeGuardar) {
    struct Caso {
        std::string valor;
        std::string nombrado;
    };
    // A printable character outside the code page is named by itself, and of two only the first;
    // one beyond the basic plane or a control character is named by its code point.
    for (const Caso& c : {Caso{"α", "α"}, Caso{"漢字", "漢"}, Caso{"ok \xF0\x9F\x98\x80", "U+1F600"},
                          Caso{"a\rb", "U+000D"}, Caso{"a\nb", "U+000A"}, Caso{"1\t2", "U+0009"},
                          Caso{"a\x1A", "U+001A"}, Caso{"\x7F", "U+007F"}, Caso{"\x01", "U+0001"}}) {
        Estudio e = EstudioEjemplo();
        e.PonDato(1, 2, c.valor);
        try {
            EscribeArchivoEstudio(e);
            FAIL() << c.valor;
        } catch (const ErrorArchivo& err) {
            EXPECT_NE(std::string(err.what()).find(c.nombrado), std::string::npos) << err.what();
            // The message names the cell: data column 2 (the first condition), row 2.
            EXPECT_NE(std::string(err.what()).find("a celda de la columna 2 y el renglón 2"), std::string::npos)
                << err.what();
        }
    }
}

// Every kind of value is named where it lies.
TEST(EscribeArchivoEstudio, NombraElCampoConElCaracterDeControl) {
    struct Caso {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*pon)(Estudio&);
        std::string nombre;
    };
    const Caso casos[] = {
        {[](Estudio& e) { e.Metodo = "a\tb"; }, "el nombre del método"},
        {[](Estudio& e) { e.Analista = "a\nb"; }, "el nombre del analista"},
        {[](Estudio& e) { e.Fecha = "1\r"; }, "la fecha"},
        {[](Estudio& e) { e.TitulosColumna[0] = "Ini\tcial"; }, "el título de la columna 1"},
        {[](Estudio& e) { e.PonTituloMuestra(3, "M\n3"); }, "el título del renglón 3"},
        {[](Estudio& e) { e.PonDato(0, 1, "5\n"); }, "la celda de la columna 1 y el renglón 1"},
    };
    for (const Caso& c : casos) {
        Estudio e = EstudioEjemplo();
        c.pon(e);
        try {
            EscribeArchivoEstudio(e);
            FAIL() << c.nombre;
        } catch (const ErrorArchivo& err) {
            std::string nombre = c.nombre;
            // The message starts with the name, so its first letter is a capital. Changing a
            // single byte works because each expected name begins with an ASCII letter.
            nombre[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(nombre[0])));
            EXPECT_EQ(std::string(err.what()).find(nombre + " contiene un carácter de control"), 0u)
                << err.what();
        }
    }
}

// The read-back check: bytes that do not give back the same study name the
// first value that differs; the bytes the writer makes give back every one.
TEST(DiferenciaAlReleer, NombraLoPrimeroQueNoVuelve) {
    const Estudio e = EstudioEjemplo();
    const std::string bien = EscribeArchivoEstudio(e);
    EXPECT_EQ(DiferenciaAlReleer(e, bien), std::nullopt);
    struct Caso {
        std::string bytes;
        std::string nombre;
    };
    // Without the method line every value moves up one, so a column title lands where the
    // replicate count belongs. The counts are named although the method differs too: they are
    // compared before the texts.
    std::string sinMetodo = bien.substr(bien.find("\r\n") + 2);
    std::string celdaConLf = bien;
    // Starting at size - 3 skips the final CR LF and finds the one before it, so `ultima + 2` is
    // where the last cell begins. An LF put there follows a complete CR LF and is read as part of
    // the cell.
    const std::size_t ultima = celdaConLf.rfind("\r\n", celdaConLf.size() - 3);
    celdaConLf.insert(ultima + 2, "\n");
    std::string analistaCambiado = bien;
    // Flipping one bit changes the analyst's first byte and leaves the length and the lines as
    // they were.
    analistaCambiado[bien.find("\r\n") + 2] ^= 0x20;
    // Losing the last line end alone would not show, so the cut of 5 bytes also takes three bytes
    // before it. Empty input fails at the counts, which cannot be read from empty lines.
    for (const Caso& c : {Caso{sinMetodo, "el número de condiciones o de replicaciones"},
                          Caso{celdaConLf, "la celda de la columna 3 y el renglón 3"},
                          Caso{analistaCambiado, "el nombre del analista"},
                          Caso{bien.substr(0, bien.size() - 5), "la celda de la columna 3 y el renglón 3"},
                          Caso{"", "el número de condiciones o de replicaciones"}})
        EXPECT_EQ(DiferenciaAlReleer(e, c.bytes).value_or("(igual)"), c.nombre);
}

TEST(Cp1252, CabeEnCampo) {
    EXPECT_TRUE(CabeEnCampo("Análisis ñ € 100,5"));
    EXPECT_TRUE(CabeEnCampo(""));
    // Two separate reasons to refuse: the control characters exist in Windows-1252 but may not
    // stand in a field, while "Ω" has no byte there.
    for (const char* malo : {"a\tb", "a\nb", "a\rb", "\x1A", "\x7F", "\x01", "Ω"})
        EXPECT_FALSE(CabeEnCampo(malo)) << malo;
    // The tab is returned, not the later LF: the search stops at the first control character.
    EXPECT_EQ(PrimerControl("ab\tc\n"), std::optional<char32_t>(U'\t'));
    EXPECT_EQ(PrimerControl("ñ€"), std::nullopt);
}

TEST(Cp1252, CabeEnCp1252) {
    EXPECT_TRUE(CabeEnCp1252("Análisis ñ € ‰ ÿ"));
    EXPECT_FALSE(CabeEnCp1252("Ω"));
    // The input is taken as UTF-8, where a lone 0xFF is invalid, although the same byte in
    // Windows-1252 is the "ÿ" accepted above.
    EXPECT_FALSE(CabeEnCp1252("\xFF"));  // not UTF-8
    EXPECT_EQ(Utf8ACp1252("€"), "\x80");
    EXPECT_EQ(Cp1252AUtf8("\x80\x81\xE9"),
              "€\xC2\x81"
              "é");
}

}  // namespace

// Every byte of the 0x80-0x9F block, written out as the character Windows-1252
// gives it (the five unassigned bytes stand for the C1 controls of the same
// number), read and written in both directions.
TEST(Cp1252, BloqueOchentaANoventaYNueveEnAmbasDirecciones) {
    // The position is the byte minus 0x80: entry 0 is "€" for 0x80 and entry 31 is "Ÿ" for 0x9F.
    // Keep the order and the 32 entries when editing.
    static const char* const kCaracteres[32] = {
        "€",      "\u0081", "‚", "ƒ", "„", "…",      "†", "‡",       // 80-87
        "ˆ",      "‰",      "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",  // 88-8F
        "\u0090", "‘",      "’", "“", "”", "•",      "–", "—",       // 90-97
        "˜",      "™",      "š", "›", "œ", "\u009D", "ž", "Ÿ",       // 98-9F
    };
    for (int i = 0; i < 32; ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        // Adds the byte to any failure message, since the comparisons alone would not tell which
        // turn of the loop failed.
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << (0x80 + i));
        EXPECT_EQ(Cp1252AUtf8(byte), kCaracteres[i]);
        EXPECT_EQ(Utf8ACp1252(kCaracteres[i]), byte);
    }
}
