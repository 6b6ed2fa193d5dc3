#include "audit/CabezaRegistro.h"
#include "audit/CadenaAuditoria.h"
#include "audit/CambiosEstudio.h"
#include "audit/VersionRegistrada.h"
#include "comun/Sha256Falso.h"
#include "comun/EstudioEjemplo.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

EventoAuditoria Evento(const char* accion, std::vector<CambioCampo> cambios = {}, std::string sha = {}) {
    EventoAuditoria e;
    e.accion = accion;
    e.cambios = std::move(cambios);
    e.estudioSha256 = std::move(sha);
    return e;
}

// The example study as its creation records it, then one saved correction.
std::vector<EventoAuditoria> CreadoYCorregido() {
    Estudio corregido = EstudioEjemplo();
    corregido.PonDato(1, 2, "99.5");
    return {Evento(kAccionCreado, CambiosEntre(EstudioVacio(), EstudioEjemplo())), Evento(kAccionAbierto),
            Evento(kAccionGuardado, CambiosEntre(EstudioEjemplo(), corregido))};
}

TEST(VersionRegistrada, SeReconstruyeDeLaCreacionYCadaCambio) {
    Estudio corregido = EstudioEjemplo();
    corregido.PonDato(1, 2, "99.5");
    const std::optional<ValoresEstudio> version = VersionRegistrada(CreadoYCorregido());
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->at("Dato[1,2]"), "99.5");
    EXPECT_EQ(version->at("Metodo"), "Valoración por HPLC");
    EXPECT_TRUE(CambiosNoRegistrados(*version, corregido).empty());
}

struct CasoSinVersion {
    const char* nombre;
    std::vector<EventoAuditoria> eventos;
};

class SinVersionCompleta : public ::testing::TestWithParam<CasoSinVersion> {};

TEST_P(SinVersionCompleta, NoSeInventaUnaVersion) {
    EXPECT_FALSE(VersionRegistrada(GetParam().eventos).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Registros, SinVersionCompleta,
    ::testing::Values(
        CasoSinVersion{"vacio", {}},
        CasoSinVersion{"empieza_abierto_sin_registro",
                       {Evento(kAccionAbiertoSinRegistro), Evento(kAccionGuardado, {{"Dato[0,1]", "1", "2"}})}},
        CasoSinVersion{"empieza_guardado_como", {Evento(kAccionGuardadoComo, {{"Metodo", "A", "B"}})}},
        CasoSinVersion{"guardado_como_tras_la_creacion",
                       {Evento(kAccionCreado, {{"Metodo", "", "A"}}), Evento(kAccionGuardadoComo, {})}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(VersionRegistrada, UnCambioHechoFueraSeListaComoCambio) {
    const ValoresEstudio version = *VersionRegistrada(CreadoYCorregido());
    Estudio enDisco = EstudioEjemplo();
    enDisco.PonDato(1, 2, "97.7");  // edited outside the program
    enDisco.Analista.clear();
    EXPECT_EQ(CambiosNoRegistrados(version, enDisco),
              (std::vector<CambioCampo>{{"Dato[1,2]", "99.5", "97.7"}, {"Analista", EstudioEjemplo().Analista, ""}}));
}

TEST(VersionRegistrada, LosCambiosAnotadosPorUnGuardadoEntranEnLaVersion) {
    std::vector<EventoAuditoria> eventos = CreadoYCorregido();
    eventos.push_back(Evento(kAccionCambiosFuera, {{"Dato[1,2]", "99.5", "97.7"}}));
    EXPECT_EQ(VersionRegistrada(eventos)->at("Dato[1,2]"), "97.7");
}

// A trail as the program writes it, chained.
std::string Cadena(std::vector<EventoAuditoria> eventos) {
    std::string bytes;
    FinCadena fin;
    for (EventoAuditoria& e : eventos) {
        const std::string linea = LineaParaAnadir(std::move(e), fin);
        fin = FinTrasAnadir(fin, linea, Sha256Falso);
        bytes += linea;
    }
    return bytes;
}

TEST(VersionRegistrada, UnCambioHechoFueraQuedaEnElVeredictoTrasGuardadosPosteriores) {
    const std::string sha = std::string(64, 'a');
    const LecturaRegistro lectura = LeeRegistro(
        Cadena({Evento(kAccionCreado, {}, std::string(64, 'c')), Evento(kAccionNoCoincide),
                Evento(kAccionCambiosFuera, {{"Dato[1,2]", "99.5", "97.7"}}, std::string(64, 'f')),
                Evento(kAccionGuardado, {}, sha), Evento(kAccionGuardado, {}, sha)}),
        Sha256Falso);
    ASSERT_TRUE(lectura.integro);
    const VeredictoAuditoria v = Verifica(lectura, sha);
    EXPECT_FALSE(v.coincide);
    EXPECT_EQ(v.evento, 3);
    EXPECT_EQ(TextoVeredicto(v), "Verificación: no coincide en el evento 3: el estudio se cambió fuera del programa; "
                                 "un guardado posterior registró esos cambios en el evento 3.");
    // What the signatures stand on still holds: the changes are on record.
    EXPECT_TRUE(v.firmasVerificables);
    // Bytes other than the last save's are still a mismatch of their own.
    const VeredictoAuditoria otros = Verifica(lectura, std::string(64, 'b'));
    EXPECT_FALSE(otros.firmasVerificables);
    EXPECT_EQ(otros.evento, 5);
}

TEST(VersionRegistrada, UnaCabezaQueNoCoincidePrevaleceSobreLosCambiosRegistrados) {
    const VeredictoAuditoria fuera{false, 3, "el estudio se cambió fuera del programa", true};
    const VeredictoAuditoria cabeza{false, 7, "el último evento fue cambiado o borrado"};
    const VeredictoAuditoria v = ConCabeza(fuera, cabeza);
    EXPECT_EQ(v.evento, 7);
    EXPECT_FALSE(v.firmasVerificables);
    EXPECT_EQ(ConCabeza(fuera, std::nullopt).evento, 3);
}

}  // namespace

namespace {

// A save whose event is in the trail and whose write never happened.
struct CasoSinCompletar {
    const char* nombre;
    std::vector<EventoAuditoria> eventos;
    std::string enDisco;
    bool coincide;
    std::string texto;
};

const std::string kA(64, 'a'), kB(64, 'b'), kC(64, 'c');

class GuardadoSinCompletarTest : public ::testing::TestWithParam<CasoSinCompletar> {};

TEST_P(GuardadoSinCompletarTest, SeLeeComoTal) {
    const CasoSinCompletar& c = GetParam();
    const VeredictoAuditoria v = Verifica(LeeRegistro(Cadena(c.eventos), Sha256Falso), c.enDisco);
    EXPECT_EQ(v.coincide, c.coincide);
    EXPECT_EQ(TextoVeredicto(v), c.texto);
}

INSTANTIATE_TEST_SUITE_P(
    Registros, GuardadoSinCompletarTest,
    ::testing::Values(
        CasoSinCompletar{"el_archivo_es_el_anterior",
                         {Evento(kAccionCreado, {}, kA), Evento(kAccionGuardado, {}, kB)}, kA, true,
                         "Verificación: el registro está íntegro; el guardado del evento 2 no se completó y el "
                         "estudio es la versión anterior a él."},
        CasoSinCompletar{"ya_anotado",
                         {Evento(kAccionCreado, {}, kA), Evento(kAccionGuardado, {}, kB),
                          Evento(kAccionGuardadoNoCompletado, {}, kA)},
                         kA, true,
                         "Verificación: el registro está íntegro y el estudio es el de su último guardado (evento 3)."},
        CasoSinCompletar{"un_guardado_seguido_de_otros_eventos_se_hizo",
                         {Evento(kAccionCreado, {}, kA), Evento(kAccionGuardado, {}, kB), Evento(kAccionAbierto)}, kA,
                         false,
                         "Verificación: no coincide en el evento 2: el estudio no es el del último guardado "
                         "registrado (evento 2)."},
        CasoSinCompletar{"otro_contenido_no_es_un_corte",
                         {Evento(kAccionCreado, {}, kA), Evento(kAccionGuardado, {}, kB)}, kC, false,
                         "Verificación: no coincide en el evento 2: el estudio no es el del último guardado "
                         "registrado (evento 2)."},
        CasoSinCompletar{"cambios_de_fuera_no_son_un_guardado",
                         {Evento(kAccionCreado, {}, kA), Evento(kAccionCambiosFuera, {}, kB)}, kA, false,
                         "Verificación: no coincide en el evento 2: el estudio no es el del último guardado "
                         "registrado (evento 2)."}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(VersionRegistrada, UnGuardadoNoCompletadoVuelveALaVersionAnterior) {
    std::vector<EventoAuditoria> eventos = CreadoYCorregido();
    eventos.push_back(Evento(kAccionGuardado, {{"Dato[1,2]", "99.5", "98"}}));
    eventos.push_back(Evento(kAccionGuardadoNoCompletado));
    EXPECT_EQ(VersionRegistrada(eventos)->at("Dato[1,2]"), "99.5");
}

}  // namespace
