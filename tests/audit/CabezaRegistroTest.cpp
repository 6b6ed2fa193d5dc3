/*
 * Exercises the heads of audit trails: text lines with the hash of an event line, its number and
 * the trail's path, separated by tabs. Helpers build a chained trail with a fake hash, derive its
 * head and hand the trail to `RevisaCabeza` in short reads. An empty result means that the head
 * holds nothing against the trail; a verdict means that the noted line is gone or altered. Other
 * tests cover how that verdict joins the chain's own one, and how the text of heads is updated
 * while other trails keep theirs.
 */
#include "audit/CabezaRegistro.h"
#include "comun/Sha256Falso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kRegistro = "/lab/estudios/lote 7.w06.auditoria";

// Fixed time and context make the bytes repeatable, so `Lineas(5)` starts with the very lines of
// `Lineas(3)`.
EventoAuditoria Evento(const char* usuario, const char* accion) {
    return NuevoEvento({usuario, usuario, "LAB-QC-07", "3.1", std::string(64, 'e')}, {1765000000123, 3600}, accion);
}

// A trail of `n` events, each chained to the one before.
std::vector<std::string> Lineas(int n, const char* usuario = "jlopez") {
    std::vector<std::string> lineas;
    FinCadena fin;
    for (int i = 0; i < n; ++i) {
        const std::string linea = LineaParaAnadir(Evento(usuario, i == 0 ? kAccionCreado : kAccionFirmado), fin);
        fin = FinTrasAnadir(fin, linea, Sha256Falso);
        lineas.push_back(linea);
    }
    return lineas;
}

std::string Une(const std::vector<std::string>& lineas) {
    std::string t;
    for (const std::string& l : lineas) t += l;
    return t;
}

// The line of the file of heads for line `n` of `lineas` (as it was written).
std::string LineaCabeza(const std::vector<std::string>& lineas, std::int64_t n, const std::string& registro = kRegistro) {
    const std::string& l = lineas[static_cast<std::size_t>(n - 1)];
    return Sha256Falso(std::string_view(l).substr(0, l.size() - 1)) + "\t" + std::to_string(n) + "\t" + registro +
           "\n";
}

// The trail's bytes, `trozo` bytes at a time.
FuenteBytes Fuente(std::string_view bytes, std::size_t trozo) {
    // The copied view is the reading position, hence `mutable`: given room, 10 bytes with `trozo`
    // 7 are read as 7, 3 and then 0, the end. The view owns nothing, so the bytes must outlive the
    // source.
    return [bytes, trozo](char* destino, std::size_t capacidad) mutable {
        const std::size_t n = std::min({capacidad, trozo, bytes.size()});
        bytes.copy(destino, n);
        bytes.remove_prefix(n);
        return n;
    };
}

std::optional<VeredictoAuditoria> Revisa(const std::string& cabezas, const std::string& registro, std::size_t trozo) {
    return RevisaCabeza(cabezas, kRegistro, Fuente(registro, trozo), Sha256Falso);
}

std::string CambiaFirmante(std::string linea) {
    // Both names have six characters, so the line keeps its length and differs just in content.
    // The name must be present, or `replace` throws.
    const std::size_t donde = linea.find("jlopez");
    return linea.replace(donde, 6, "mruiz1");
}

}  // namespace

TEST(CabezaRegistroTest, ElUltimoEventoEscritoSigueOSeDiceQueCambio) {
    const std::vector<std::string> tres = Lineas(3);
    const std::string cabezas = LineaCabeza(tres, 3);
    std::vector<std::string> editado = tres;
    editado[2] = CambiaFirmante(editado[2]);
    std::vector<std::string> crecido = Lineas(5);  // the same three lines, then two more by a colleague
    const std::vector<std::string> colega = Lineas(5, "mruiz");
    // Without this equality the grown trail would not hold the noted event, and its cases would
    // prove nothing.
    ASSERT_EQ(std::vector<std::string>(crecido.begin(), crecido.begin() + 3), tres);
    std::vector<std::string> crecidoEditado = crecido;
    crecidoEditado[2] = CambiaFirmante(crecidoEditado[2]);
    const std::string cortado = Une(tres).substr(0, Une(tres).size() - 20);
    struct Caso {
        const char* nombre;
        std::string cabezas;
        std::string registro;
        bool cambio;
    };
    // The head covers the line without its line end, so losing just that byte is no change. A head
    // that is missing, unreadable, for another path or without its own line end gives no verdict,
    // even though the trail was edited. The explicit length of 10 keeps the zero byte, which would
    // end a plain literal.
    const std::vector<Caso> casos = {
        {"intacto", cabezas, Une(tres), false},
        {"último evento con otro firmante", cabezas, Une(editado), true},
        {"último evento borrado", cabezas, Une({tres[0], tres[1]}), true},
        {"registro vacío", cabezas, "", true},
        {"último evento cortado", cabezas, cortado, true},
        {"último evento sin su salto de línea", cabezas, Une(tres).substr(0, Une(tres).size() - 1), false},
        {"crecido por un colega", cabezas, Une(crecido), false},
        {"crecido tras cambiar el evento escrito", cabezas, Une(crecidoEditado), true},
        {"otro registro con las mismas líneas de otro usuario", cabezas, Une(colega), true},
        {"registro que no está en el archivo", LineaCabeza(tres, 3, "/otro.w06.auditoria"), Une(editado), false},
        {"sin archivo de cabezas", "", Une(editado), false},
        {"archivo de cabezas dañado", std::string("\xff\x00\x13 basura\n", 10) + "zz\t3\t" + kRegistro + "\n",
         Une(editado), false},
        {"número no válido", Sha256Falso("x") + "\ttres\t" + kRegistro + "\n", Une(editado), false},
        {"cabeza cortada al final", cabezas.substr(0, cabezas.size() - 1), Une(editado), false},
        {"cabeza válida entre líneas dañadas", "basura\n" + cabezas + "\t\t\n", Une(editado), true},
    };
    // Reads of 1 and 7 bytes split lines and hashes at odd places; the verdict must not depend on
    // that.
    for (const Caso& c : casos)
        for (const std::size_t trozo : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
            const std::optional<VeredictoAuditoria> v = Revisa(c.cabezas, c.registro, trozo);
            ASSERT_EQ(v.has_value(), c.cambio) << c.nombre << ", de " << trozo << " en " << trozo;
            if (!v) continue;
            EXPECT_FALSE(v->coincide) << c.nombre;
            // The number comes from the head, so it is 3 even for the empty trail.
            EXPECT_EQ(v->evento, 3) << c.nombre;
            EXPECT_EQ(v->motivo, "el último evento que esta cuenta escribió en este equipo (evento 3) fue cambiado o borrado")
                << c.nombre;
        }
}

TEST(CabezaRegistroTest, LaVerificacionNombraElEventoEscrito) {
    const std::vector<std::string> tres = Lineas(3);
    // The head notes event 2 but the trail ends after event 1, so the verdict names an event that
    // the trail no longer has.
    const std::optional<VeredictoAuditoria> v = Revisa(LineaCabeza(tres, 2), Une({tres[0]}), 1 << 16);
    ASSERT_TRUE(v);
    EXPECT_EQ(TextoVeredicto(*v), "Verificación: no coincide en el evento 2: el último evento que esta cuenta "
                                  "escribió en este equipo (evento 2) fue cambiado o borrado.");
}

TEST(CabezaRegistroTest, LaPrimeraFallaGana) {
    const VeredictoAuditoria bien{true, 4, {}};
    const VeredictoAuditoria roto{false, 2, "el evento 2 no encadena con el anterior"};
    const VeredictoAuditoria cabeza{false, 4, "cambiado"};
    struct Caso {
        VeredictoAuditoria veredicto;
        std::optional<VeredictoAuditoria> cabeza;
        VeredictoAuditoria esperado;
    };
    // The head's verdict counts when the chain is intact. A chain broken at event 2 stays ahead of
    // a head that fails at 4, and having no head leaves the verdict as it was.
    for (const Caso& c : std::vector<Caso>{{bien, std::nullopt, bien},
                                           {bien, cabeza, cabeza},
                                           {roto, cabeza, roto},
                                           {roto, std::nullopt, roto}}) {
        const VeredictoAuditoria v = ConCabeza(c.veredicto, c.cabeza);
        EXPECT_EQ(v.coincide, c.esperado.coincide);
        EXPECT_EQ(v.evento, c.esperado.evento);
        EXPECT_EQ(v.motivo, c.esperado.motivo);
    }
}

TEST(CabezaRegistroTest, AnotarUnaCabezaConservaLasDeOtrosEstudios) {
    const std::string a = std::string(64, 'a'), b = std::string(64, 'b'), c = std::string(64, 'c');
    struct Caso {
        const char* nombre;
        std::string antes;
        CabezaRegistro nueva;
        std::string despues;
    };
    // `/x` goes from 1 to 9 in its old place, before `/y`; a new path goes to the end. The path is
    // the last field, so it may contain a tab, but a line end would split the entry: that head is
    // not stored and the text stays as it was. Damaged lines are dropped.
    const std::vector<Caso> casos = {
        {"primera", "", {"/x.auditoria", 1, a}, a + "\t1\t/x.auditoria\n"},
        {"otro estudio al final", a + "\t1\t/x.auditoria\n", {"/y.auditoria", 4, b},
         a + "\t1\t/x.auditoria\n" + b + "\t4\t/y.auditoria\n"},
        {"la suya en su sitio", a + "\t1\t/x.auditoria\n" + b + "\t4\t/y.auditoria\n", {"/x.auditoria", 9, c},
         c + "\t9\t/x.auditoria\n" + b + "\t4\t/y.auditoria\n"},
        {"ruta con tabulador", "", {"/a\tb.auditoria", 2, a}, a + "\t2\t/a\tb.auditoria\n"},
        {"líneas dañadas fuera", "basura\n" + b + "\t4\t/y.auditoria\ncortada", {"/x.auditoria", 1, a},
         b + "\t4\t/y.auditoria\n" + a + "\t1\t/x.auditoria\n"},
        {"ruta con salto de línea", b + "\t4\t/y.auditoria\n", {"/x\n.auditoria", 1, a}, b + "\t4\t/y.auditoria\n"},
    };
    for (const Caso& k : casos) {
        const std::string texto = TextoConCabeza(k.antes, k.nueva);
        EXPECT_EQ(texto, k.despues) << k.nombre;
        const std::optional<CabezaRegistro> leida = CabezaDe(texto, k.nueva.registro);
        // What was stored must be found again; for the path with a line end nothing may be found.
        const bool guardable = k.nueva.registro.find('\n') == std::string::npos;
        ASSERT_EQ(leida.has_value(), guardable) << k.nombre;
        if (!leida) continue;
        EXPECT_EQ(leida->lineas, k.nueva.lineas) << k.nombre;
        EXPECT_EQ(leida->sha256, k.nueva.sha256) << k.nombre;
    }
}
