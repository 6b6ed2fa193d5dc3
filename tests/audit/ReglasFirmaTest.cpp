/*
 * Checks who may sign a version of a study and with which meaning, when a signature is in force
 * and how it is worded for display. A table of sequences drives one parameterised test, which
 * replays the steps against a growing list of accepted signatures and the current hash. The
 * remaining tests build signatures or audit events by hand and compare the results with complete
 * expected texts, so a change of wording has to be made here too. Hashes are short labels such as
 * "v1" and times are fixed strings, so no file or clock is involved.
 */
#include "audit/ReglasFirma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// A step of a signing sequence: a user signs with a meaning, or the study is
// edited and saved (a new version, "v2", "v3"...).
struct Paso {
    const char* usuario;  // nullptr: the study is edited and saved
    const char* significado;
    // Edit steps carry true only to fill the place; the test moves on before reading it.
    bool aceptada;              // whether the rules let the signature through
    // Read only for refused steps. Left empty it matches whatever the refusal says, because
    // finding "" succeeds at position 0.
    const char* mensaje = "";   // part of the refusal
};

struct Secuencia {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* nombre;
    std::vector<Paso> pasos;
    // One entry for each accepted signature, not for each step: edits and refusals add none. A
    // sequence of five steps with one edit and one refusal has three entries.
    std::vector<bool> vigentes;  // validity of each signature made, at the end
};

// The login doubles as the full name and the comment stays empty; tests that print either one set
// it afterwards. The expected texts depend on the fixed local time.
FirmaEstudio Firma(std::int64_t evento, const std::string& usuario, const std::string& significado,
                   const std::string& sha) {
    FirmaEstudio f;
    f.evento = evento;
    f.usuario = usuario;
    f.nombre = usuario;
    f.significado = significado;
    f.local = "2026-12-15T10:00:00.000-06:00";
    f.estudioSha256 = sha;
    return f;
}

// Short names for the rows below. They stand before kSecuencias because the table copies these
// pointers when it is initialised.
const char* const E = kSignificadoElaborado;
const char* const R = kSignificadoRevisado;
const char* const A = kSignificadoAprobado;

// The rows show that one person signs a version with one meaning, that two people may share a
// meaning, and that approving needs another user's "Elaborado por" in force. An edit starts
// afresh: in UnaAprobacionAntiguaNoImpideAprobarLaNueva ana and eva sign v1, the study becomes v2
// and both sign again, which gives false, false, true, true.
const std::vector<Secuencia> kSecuencias = {
    {"ElaboraRevisaApruebaTresPersonas",
     {{"ana", E, true}, {"luis", R, true}, {"eva", A, true}},
     {true, true, true}},
    {"ElQueElaboraNoRevisa",
     {{"ana", E, true},
      {"ana", R, false, "como \"Elaborado por\": en una versión cada persona firma con un solo significado"},
      {"luis", R, true}},
     {true, true}},
    {"ElQueRevisaNoElabora", {{"luis", R, true}, {"luis", E, false, "como \"Revisado por\": en una versión"}}, {true}},
    {"ElQueRevisaNoAprueba",
     {{"ana", E, true}, {"luis", R, true}, {"luis", A, false, "como \"Revisado por\": en una versión"}},
     {true, true}},
    {"ElQueAproboNoElaboraDespues",
     {{"ana", E, true}, {"eva", A, true}, {"eva", E, false, "como \"Aprobado por\": en una versión"}},
     {true, true}},
    {"ElQueAproboNoRevisaDespues",
     {{"ana", E, true}, {"eva", A, true}, {"eva", R, false, "quien la aprueba son personas distintas"}},
     {true, true}},
    {"EnOtraVersionOtroSignificado",
     {{"ana", E, true}, {nullptr, nullptr, true}, {"ana", R, true}, {"luis", E, true}},
     {false, true, true}},
    {"ApruebaSinElaboradoSeRechaza", {{"eva", A, false, "debe tener antes una firma \"Elaborado por\""}}, {}},
    {"NadieSeApruebaASiMismo",
     {{"ana", E, true}, {"ana", A, false, "vigente de otro usuario"}, {"eva", A, true}},
     {true, true}},
    {"UnaRevisionNoBastaParaAprobar", {{"luis", R, true}, {"eva", A, false, "Elaborado por"}}, {true}},
    {"UnSignificadoUnaVezPorVersion",
     {{"ana", E, true}, {"ana", E, false, "ya firmó esta versión del estudio como \"Elaborado por\""},
      {"luis", E, true}},
     {true, true}},
    {"TrasEditarSePuedeFirmarOtraVez",
     {{"ana", E, true}, {nullptr, nullptr, true}, {"ana", E, true}},
     {false, true}},
    {"ElElaboradoDeOtraVersionNoSirveParaAprobar",
     {{"ana", E, true}, {nullptr, nullptr, true}, {"eva", A, false, "Elaborado por"}, {"ana", E, true},
      {"eva", A, true}},
     {false, true, true}},
    {"UnaAprobacionAntiguaNoImpideAprobarLaNueva",
     {{"ana", E, true}, {"eva", A, true}, {nullptr, nullptr, true}, {"ana", E, true}, {"eva", A, true}},
     {false, false, true, true}},
    {"SignificadoDesconocidoSeRechaza", {{"ana", "Visto por", false, "no es uno de los de una firma"}}, {}},
};

class ReglasFirmaSecuencia : public ::testing::TestWithParam<Secuencia> {};

TEST_P(ReglasFirmaSecuencia, AceptaRechazaYVigencia) {
    const Secuencia& s = GetParam();
    std::vector<FirmaEstudio> firmas;
    int version = 1;
    std::string sha = "v1";
    for (std::size_t i = 0; i < s.pasos.size(); ++i) {
        const Paso& p = s.pasos[i];
        if (p.usuario == nullptr) {
            // The first edit gives "v2". Signatures already in the list keep their old hash, which
            // is what takes them out of force.
            sha = "v" + std::to_string(++version);
            continue;
        }
        // An empty answer means accepted. Only the signatures accepted so far are passed, so the
        // order of the steps matters.
        const std::string rechazo = RechazoFirma(firmas, p.usuario, p.significado, sha);
        EXPECT_EQ(rechazo.empty(), p.aceptada) << "paso " << i << ": " << rechazo;
        if (!p.aceptada) {
            EXPECT_NE(rechazo.find(p.mensaje), std::string::npos) << "paso " << i << ": " << rechazo;
        }
        // Follows the real answer, not the expected one, so a wrong decision also shows in the
        // validity list. The event number is the step's position from 1 and may skip: in
        // ElQueElaboraNoRevisa, ana gets 1 and luis gets 3.
        if (rechazo.empty()) firmas.push_back(Firma(static_cast<std::int64_t>(i + 1), p.usuario, p.significado, sha));
    }
    std::vector<bool> vigentes;
    // Validity is judged against the hash after the last step, not the one at the time of signing.
    for (const FirmaEstudio& f : firmas) vigentes.push_back(Vigente(f, sha));
    EXPECT_EQ(vigentes, s.vigentes);
    // With no signatures the expected answer is true, as in the rows whose validity list is empty.
    EXPECT_EQ(TodasVigentes(firmas, sha),
              std::find(s.vigentes.begin(), s.vigentes.end(), false) == s.vigentes.end());
}

INSTANTIATE_TEST_SUITE_P(Secuencias, ReglasFirmaSecuencia, ::testing::ValuesIn(kSecuencias),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Both times name the same instant: 16:00 UTC is 10:00 at -06:00. Details and hash are left for
// the caller to fill in.
EventoAuditoria Evento(std::int64_t secuencia, const char* accion) {
    EventoAuditoria e;
    e.secuencia = secuencia;
    e.utc = "2026-12-15T16:00:00.000Z";
    e.local = "2026-12-15T10:00:00.000-06:00";
    e.usuario = "jlopez";
    e.nombreUsuario = "José López";
    e.equipo = "LAB";
    e.accion = accion;
    return e;
}

TEST(ReglasFirma, LasFirmasSonLosEventosFirmadoConSuSignificadoYSuHuella) {
    EventoAuditoria creado = Evento(1, kAccionCreado);
    creado.estudioSha256 = "s1";
    // The failed attempt carries a meaning and a hash just like a signature, so only its action
    // can keep it out of the result.
    EventoAuditoria fallida = Evento(2, kAccionFirmaFallida);
    fallida.detalles = DetallesFirmaFallida(kSignificadoElaborado, "contraseña incorrecta");
    fallida.estudioSha256 = "s1";
    EventoAuditoria firmado = Evento(3, kAccionFirmado);
    firmado.detalles = DetallesFirma(kSignificadoElaborado, "lote 24-117");
    firmado.estudioSha256 = "s1";
    EventoAuditoria sinNombre = Evento(4, kAccionFirmado);
    sinNombre.nombreUsuario.clear();
    sinNombre.detalles = DetallesFirma(kSignificadoRevisado, "");
    sinNombre.estudioSha256 = "s1";
    const auto firmas = FirmasDe({creado, fallida, firmado, sinNombre});
    // ASSERT rather than EXPECT, because the lines below index both elements.
    ASSERT_EQ(firmas.size(), 2u);
    EXPECT_EQ(firmas[0], (FirmaEstudio{3, "jlopez", "José López", kSignificadoElaborado, "lote 24-117",
                                       "2026-12-15T16:00:00.000Z", "2026-12-15T10:00:00.000-06:00", "s1"}));
    EXPECT_EQ(firmas[1].nombre, "jlopez");  // no full name: the login is the printed name
    EXPECT_EQ(firmas[1].significado, kSignificadoRevisado);
    // A refused attempt records why, never the password.
    EXPECT_EQ(fallida.detalles, (Detalles{{"significado", "Elaborado por"}, {"causa", "contraseña incorrecta"}}));
}

TEST(ReglasFirma, UnaFirmaSinHuellaNoEstaVigenteNunca) {
    FirmaEstudio f = Firma(1, "ana", E, "");
    // Two empty hashes are equal, yet this must not count as a match.
    EXPECT_FALSE(Vigente(f, ""));
    EXPECT_FALSE(Vigente(f, "v1"));
}

TEST(ReglasFirma, TextosDeLaFirma) {
    FirmaEstudio f = Firma(5, "jlopez", A, "v1");
    f.nombre = "José López";
    // The printed time drops the T and the milliseconds and sets the offset apart:
    // "2026-12-15T10:00:00.000-06:00" becomes "2026-12-15 10:00:00 -06:00".
    EXPECT_EQ(TextoFirma(f, {true, "v1"}), "Aprobado por: José López (jlopez), 2026-12-15 10:00:00 -06:00, vigente");
    // From here on f has a comment, so the block and the row below include it as well.
    f.comentario = "conforme";
    EXPECT_EQ(TextoFirma(f, {true, "v2"}),
              "Aprobado por: José López (jlopez), 2026-12-15 10:00:00 -06:00, no vigente (el estudio cambió "
              "después de firmarse) — comentario: conforme");
    EXPECT_EQ(BloqueFirmas({}, {true, "v1"}), (std::vector<std::string>{"Firmas: ninguna."}));
    EXPECT_EQ(BloqueFirmas({f}, {true, "v1"}),
              (std::vector<std::string>{"Firmas:", "  Aprobado por: José López (jlopez), 2026-12-15 10:00:00 "
                                                   "-06:00, vigente — comentario: conforme"}));
    EXPECT_EQ(FilaFirma(f, {true, "v2"}), (std::array<std::string, 6>{"Aprobado por", "José López", "jlopez",
                                                              "2026-12-15 10:00:00 -06:00",
                                                              "no vigente (el estudio cambió después de firmarse)",
                                                              "conforme"}));
}

TEST(ReglasFirma, LineaDeEstadoConLaUltimaFirmaVigente) {
    FirmaEstudio elaborado = Firma(3, "ana", E, "v1");
    elaborado.nombre = "Ana Ruiz";
    FirmaEstudio aprobado = Firma(4, "eva", A, "v1");
    aprobado.nombre = "Eva Sanz";
    // The status line cuts the time at the minute instead of rounding it: 08:30:59.999 is shown as
    // 08:30, not 08:31.
    aprobado.local = "2026-12-16T08:30:59.999+01:00";
    EXPECT_EQ(LineaEstadoFirmas({}, {true, "v1"}), "");
    // Both are in force on v1, and the later one in the list is shown.
    EXPECT_EQ(LineaEstadoFirmas({elaborado, aprobado}, {true, "v1"}), "Firmado: Aprobado por Eva Sanz, 2026-12-16 08:30");
    // Signed again after a change: the new signature in force is shown.
    FirmaEstudio nuevo = Firma(6, "ana", E, "v2");
    nuevo.nombre = "Ana Ruiz";
    EXPECT_EQ(LineaEstadoFirmas({elaborado, aprobado, nuevo}, {true, "v2"}),
              "Firmado: Elaborado por Ana Ruiz, 2026-12-15 10:00");
    // None in force: the last one, said to be no longer in force.
    EXPECT_EQ(LineaEstadoFirmas({elaborado, aprobado}, {true, "v2"}),
              "Firmado: Aprobado por Eva Sanz, 2026-12-16 08:30 — no vigente (el estudio cambió después de "
              "firmarse)");
}

// Every place that shows a signature says the same: on a trail that does not
// verify (a broken chain, a study that is not the one of its last recorded
// save) no signature is in force, whatever its bytes.
TEST(ReglasFirma, UnaFirmaSoloEstaVigenteSobreUnRegistroQueCoincide) {
    struct Caso {
        const char* nombre;
        bool registroCoincide;
        const char* firmado;
        const char* estudio;
        EstadoFirma estado;
        const char* texto;
    } casos[] = {
        {"íntegro, mismos bytes", true, "v1", "v1", EstadoFirma::Vigente, "vigente"},
        {"íntegro, estudio cambiado y guardado", true, "v1", "v2", EstadoFirma::NoVigente,
         "no vigente (el estudio cambió después de firmarse)"},
        {"íntegro, firma sin huella", true, "", "", EstadoFirma::NoVigente,
         "no vigente (el estudio cambió después de firmarse)"},
        {"cadena rota, mismos bytes", false, "v1", "v1", EstadoFirma::NoVerificable,
         "no verificable (el registro de auditoría no coincide)"},
        {"estudio cambiado fuera, bytes distintos", false, "v1", "v2", EstadoFirma::NoVerificable,
         "no verificable (el registro de auditoría no coincide)"},
    };
    // A trail that does not match decides before the hashes are looked at, so the last two cases
    // give the same state with equal and with different bytes.
    for (const Caso& c : casos) {
        FirmaEstudio f = Firma(3, "eva", A, c.firmado);
        f.nombre = "Eva Sanz";
        const EstudioVerificado estudio{c.registroCoincide, c.estudio};
        EXPECT_EQ(EstadoDe(f, estudio), c.estado) << c.nombre;
        EXPECT_EQ(std::string(TextoEstado(EstadoDe(f, estudio))), c.texto) << c.nombre;
        // The command line, the viewer's row, the status line and the sheet all use it.
        EXPECT_EQ(TextoFirma(f, estudio), "Aprobado por: Eva Sanz (eva), 2026-12-15 10:00:00 -06:00, " +
                                              std::string(c.texto))
            << c.nombre;
        // Index 4 is the state column; the comment follows it in its own cell.
        EXPECT_EQ(FilaFirma(f, estudio)[4], c.texto) << c.nombre;
        EXPECT_EQ(BloqueFirmas({f}, estudio).back(), "  " + TextoFirma(f, estudio)) << c.nombre;
        const std::string estado = LineaEstadoFirmas({f}, estudio);
        // The status line names the state only when the signature is not in force.
        if (c.estado == EstadoFirma::Vigente)
            EXPECT_EQ(estado, "Firmado: Aprobado por Eva Sanz, 2026-12-15 10:00") << c.nombre;
        else
            EXPECT_EQ(estado, "Firmado: Aprobado por Eva Sanz, 2026-12-15 10:00 — " + std::string(c.texto))
                << c.nombre;
    }
}

TEST(ReglasFirma, ComentarioDeUnaLineaYHasta200Caracteres) {
    EXPECT_EQ(RechazoComentario(""), "");
    EXPECT_EQ(RechazoComentario(std::string(200, 'x')), "");
    std::string acentos;
    // The limit counts characters, not bytes: 200 two-byte letters pass and one more is refused.
    for (int i = 0; i < 200; ++i) acentos += "é";  // 400 bytes, 200 characters
    EXPECT_EQ(RechazoComentario(acentos), "");
    EXPECT_NE(RechazoComentario(acentos + "é").find("más de 200"), std::string::npos);
    // The last one is DEL, 0x7f, which lies above the printable ASCII range; a check for values
    // below 0x20 alone would let it through.
    for (const char* malo : {"a\nb", "a\tb", "a\rb", "\x1b[2J", "a\x7f"})
        EXPECT_NE(RechazoComentario(malo).find("caracteres de control"), std::string::npos) << malo;
}

}  // namespace
