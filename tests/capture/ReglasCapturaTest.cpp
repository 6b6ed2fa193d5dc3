#include "capture/ErrorConversion.h"
#include "capture/Estudio.h"
#include "capture/ReglasCaptura.h"

#include <gtest/gtest.h>

namespace {
Estudio Lleno(int columnas, int renglones) {
    Estudio e;
    e.Condiciones = std::to_string(columnas - 1);
    e.Replicas = std::to_string(renglones);
    e.AceptaReplicaciones();
    for (int c = 0; c < columnas; ++c)
        for (int r = 1; r <= renglones; ++r)
            e.PonDato(c, r, std::to_string(100 + c + r));
    return e;
}
}  // namespace

TEST(RevisaCuenta, MensajesEnSuOrden) {
    struct Caso {
        CampoCuenta campo;
        const char* texto;
        std::optional<std::string> mensaje;
    };
    const Caso casos[] = {
        {CampoCuenta::Condiciones, "", kMensajeFaltaCondiciones},
        {CampoCuenta::Replicas, "", kMensajeFaltaReplicas},
        {CampoCuenta::Condiciones, "ab", kMensajeCuentaNoNumerica},
        {CampoCuenta::Replicas, "4 ", kMensajeCuentaNoNumerica},
        {CampoCuenta::Condiciones, "1", kMensajeRangoCondiciones},
        {CampoCuenta::Condiciones, "11", kMensajeRangoCondiciones},
        {CampoCuenta::Replicas, "-3", kMensajeRangoReplicas},
        {CampoCuenta::Condiciones, "2", std::nullopt},
        {CampoCuenta::Replicas, "10", std::nullopt},
        {CampoCuenta::Replicas, " 5", std::nullopt},
        {CampoCuenta::Condiciones, "$A", std::nullopt},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(RevisaCuenta(caso.campo, caso.texto), caso.mensaje) << caso.texto;
}

TEST(RevisaEntradaRejilla, ColumnasAntesQueRenglones) {
    Estudio e;
    EXPECT_FALSE(RevisaEntradaRejilla(e).has_value());
    e.Condiciones = "4";
    e.Replicas = "2";
    auto rechazo = RevisaEntradaRejilla(e);
    ASSERT_TRUE(rechazo.has_value());
    EXPECT_EQ(rechazo->mensaje, kMensajeColumnas);
    EXPECT_EQ(rechazo->foco, FocoCaptura::Condiciones);
    e.Condiciones = "3";
    rechazo = RevisaEntradaRejilla(e);
    ASSERT_TRUE(rechazo.has_value());
    EXPECT_EQ(rechazo->mensaje, kMensajeRenglones);
    EXPECT_EQ(rechazo->foco, FocoCaptura::Replicas);
}

TEST(RevisaEntradaRejilla, CuentaQueNoEsEnteroEsErrorDeConversion) {
    Estudio e;
    e.Condiciones = "x";
    EXPECT_THROW(RevisaEntradaRejilla(e), ErrorConversion);
}

TEST(RevisaSalidaRejilla, PrimeraCeldaEnOrdenDeColumnas) {
    Estudio e = Lleno(4, 3);
    EXPECT_FALSE(RevisaSalidaRejilla(e, '.').has_value());
    // (2,3) empty but (1,2) letters: the initial column is visited first.
    e.PonDato(1, 3, "");
    e.PonDato(0, 2, "abc");
    EXPECT_EQ(RevisaSalidaRejilla(e, '.'), kMensajeDatoNoNumerico);
    e.PonDato(0, 2, "7");
    EXPECT_EQ(RevisaSalidaRejilla(e, '.'), kMensajeFaltaDato);
}

TEST(RevisaSalidaRejilla, SeparadorDecimal) {
    Estudio e = Lleno(3, 2);
    e.PonDato(2, 2, "1,5");
    EXPECT_EQ(RevisaSalidaRejilla(e, '.'), kMensajeDatoNoNumerico);
    EXPECT_FALSE(RevisaSalidaRejilla(e, ',').has_value());
    e.PonDato(2, 2, " 12.5 ");
    EXPECT_FALSE(RevisaSalidaRejilla(e, '.').has_value());
    e.PonDato(2, 2, "   ");
    EXPECT_EQ(RevisaSalidaRejilla(e, '.'), kMensajeDatoNoNumerico);
}

TEST(ReglaTeclaRejilla, ConjuntosPorCelda) {
    // A 5 x 4 grid: data cells in columns 1..4, rows 1..3.
    EXPECT_FALSE(ReglaTeclaRejilla(2, 3, 5, 4).conjunto.has_value());
    EXPECT_FALSE(ReglaTeclaRejilla(2, 3, 5, 4).ultimaCelda);
    EXPECT_EQ(ReglaTeclaRejilla(4, 1, 5, 4).conjunto, ConjuntoOpciones::B);
    EXPECT_FALSE(ReglaTeclaRejilla(4, 1, 5, 4).ultimaCelda);
    EXPECT_EQ(ReglaTeclaRejilla(4, 3, 5, 4).conjunto, ConjuntoOpciones::C);
    EXPECT_TRUE(ReglaTeclaRejilla(4, 3, 5, 4).ultimaCelda);
}

TEST(OpcionesRejilla, LosCuatroConjuntos) {
    const OpcionesRejilla a = OpcionesDe(ConjuntoOpciones::A);
    EXPECT_TRUE(a.seleccionBloque && a.arrastreColumnas && a.tabEntreCeldas && a.edicion && a.lineas);
    for (ConjuntoOpciones c : {ConjuntoOpciones::B, ConjuntoOpciones::C, ConjuntoOpciones::D}) {
        const OpcionesRejilla o = OpcionesDe(c);
        EXPECT_FALSE(o.seleccionBloque);
        EXPECT_FALSE(o.arrastreColumnas);
        EXPECT_TRUE(o.edicion && o.lineas);
        EXPECT_EQ(o.tabEntreCeldas, c != ConjuntoOpciones::C);
    }
}

TEST(CeldaTrasEnter, BajaYPasaALaColumnaSiguiente) {
    struct Caso {
        PosicionCelda desde;
        int columnas, renglones;  // grid size, titles included
        PosicionCelda hacia;
    };
    const Caso casos[] = {
        {{1, 1}, 5, 4, {1, 2}},    // first cell: the one below
        {{2, 2}, 5, 4, {2, 3}},    // a middle cell
        {{1, 3}, 5, 4, {2, 1}},    // last row: top of the next column
        {{3, 3}, 5, 4, {4, 1}},    // last row of the column before the last
        {{4, 2}, 5, 4, {4, 3}},    // last column, not the last row
        {{4, 3}, 5, 4, {4, 3}},    // the last cell stays
        {{1, 10}, 12, 11, {2, 1}}, // 10 conditions, 10 replicates
        {{11, 10}, 12, 11, {11, 10}},
    };
    for (const Caso& caso : casos) {
        const PosicionCelda hacia = CeldaTrasEnter(caso.desde, caso.columnas, caso.renglones);
        EXPECT_EQ(hacia, caso.hacia) << "(" << caso.desde.columna << ", " << caso.desde.renglon << ") -> ("
                                     << hacia.columna << ", " << hacia.renglon << ")";
    }
}
