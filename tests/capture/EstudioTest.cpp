/*
 * Checks the study's data matrix, its titles and the grid view made from them. The counts of
 * conditions and replicates are kept as typed text, and the matrix follows them only when
 * AceptaReplicaciones runs. Cells are text too, converted to a number on each request. Columns
 * start at 0 with the initial one, while rows start at 1.
 */
#include "capture/ErrorConversion.h"
#include "capture/Estudio.h"

#include <gtest/gtest.h>

namespace {

TEST(Estudio, UnEstudioNuevoTieneTresPorTresYCeldasVacias) {
    const Estudio e;
    EXPECT_EQ(e.Condiciones, "3");
    EXPECT_EQ(e.Replicas, "3");
    // One initial column plus three conditions.
    EXPECT_EQ(e.ColumnasDatos(), 4);
    EXPECT_EQ(e.RenglonesDatos(), 3);
    EXPECT_EQ(e.TitulosColumna,
              (std::vector<std::string>{"Inicial ", "CondTiemp1", "CondTiemp2", "CondTiemp3"}));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(e.TituloMuestra(r), "Muestra " + std::to_string(r));
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(e.Dato(c, r), "");
    EXPECT_EQ(e.NombreArchivo, "Nuevo");
    EXPECT_FALSE(e.Modificado);
    EXPECT_EQ(e.Metodo, "");
}

TEST(Estudio, AceptaDiezPorDiez) {
    Estudio e;
    e.Condiciones = "10";
    e.Replicas = "10";
    e.AceptaReplicaciones();
    EXPECT_EQ(e.ColumnasDatos(), 11);
    EXPECT_EQ(e.RenglonesDatos(), 10);
    EXPECT_EQ(e.TitulosColumna.back(), "CondTiemp10");
    EXPECT_EQ(e.TituloMuestra(10), "Muestra 10");
}

TEST(Estudio, AceptarMasChicoConservaLasCeldasDentro) {
    Estudio e;
    // Each cell gets a text of its own, for example "21" for column 2, row 1, so a cell that moved
    // would show.
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r <= 3; ++r)
            e.PonDato(c, r, std::to_string(c * 10 + r));
    e.Condiciones = "2";
    e.Replicas = "2";
    e.AceptaReplicaciones();
    ASSERT_EQ(e.ColumnasDatos(), 3);
    ASSERT_EQ(e.RenglonesDatos(), 2);
    for (int c = 0; c <= 2; ++c)
        for (int r = 1; r <= 2; ++r)
            EXPECT_EQ(e.Dato(c, r), std::to_string(c * 10 + r));
    EXPECT_EQ(e.Dato(3, 1), "");  // outside the matrix
    e.Condiciones = "3";
    e.Replicas = "3";
    e.AceptaReplicaciones();
    // This cell held "33" before the matrix shrank. Growing again does not bring it back, because
    // shrinking discards what falls outside.
    EXPECT_EQ(e.Dato(3, 3), "");  // cells the new bounds add are empty
    EXPECT_EQ(e.Dato(1, 1), "11");
}

// Accepting does not check the range: 15 conditions give 15 + 1 = 16 columns.
TEST(Estudio, UnaCuentaFueraDeRangoSeAceptaSinRevisar) {
    Estudio e;
    e.Condiciones = "15";
    e.AceptaReplicaciones();
    EXPECT_EQ(e.ColumnasDatos(), 16);
}

TEST(Estudio, UnaCuentaNegativaCuentaComoCero) {
    Estudio e;
    e.Condiciones = "-5";
    e.Replicas = "-1";
    e.AceptaReplicaciones();
    // Not even the initial column remains: -5 + 1 is below zero and is held at 0.
    EXPECT_EQ(e.ColumnasDatos(), 0);
    EXPECT_EQ(e.RenglonesDatos(), 0);
    EXPECT_EQ(e.Dato(0, 1), "");
}

TEST(Estudio, ReplicasNoNumericasNoCambianNada) {
    Estudio e;
    e.PonDato(0, 1, "5");
    e.Condiciones = "4";
    e.Replicas = "x";
    // Copied after the texts are edited, so the comparison shows that the failed call itself
    // changed nothing, although the conditions text "4" was valid.
    const Estudio antes = e;
    EXPECT_THROW(e.AceptaReplicaciones(), ErrorConversion);
    EXPECT_EQ(e, antes);
}

// The replicates are converted and applied before the conditions are read. When the conditions
// then fail, the new row count stays while the columns remain as they were.
TEST(Estudio, CondicionesNoNumericasDejanLosRenglonesNuevos) {
    Estudio e;
    e.Replicas = "4";
    e.Condiciones = "a";
    try {
        e.AceptaReplicaciones();
        FAIL();
    } catch (const ErrorConversion& err) {
        EXPECT_STREQ(err.what(), "'a' is not a valid integer value");
    }
    EXPECT_EQ(e.RenglonesDatos(), 4);
    EXPECT_EQ(e.ColumnasDatos(), 4);
    EXPECT_EQ(e.TituloMuestra(3), "Muestra 3");
    // The fourth row exists but has no title yet, because the error came first.
    EXPECT_EQ(e.TituloMuestra(4), "");
    EXPECT_EQ(e.TitulosColumna[3], "CondTiemp3");
}

TEST(Estudio, LasCuentasSeLeenDelTextoTecleado) {
    Estudio e;
    e.Condiciones = " 4";
    EXPECT_EQ(e.NumeroCondiciones(), 4);
    e.Condiciones = "4 ";
    EXPECT_THROW(e.NumeroCondiciones(), ErrorConversion);
    e.Condiciones = "03";
    EXPECT_EQ(e.NumeroCondiciones(), 3);
    // Reading the count leaves the typed text as it was, leading zero included.
    EXPECT_EQ(e.Condiciones, "03");
}

TEST(Estudio, CambiarLaCuentaSinAceptarDejaLaMatriz) {
    Estudio e;
    e.Condiciones = "5";
    EXPECT_EQ(e.ColumnasDatos(), 4);
}

TEST(Estudio, ValorDatoConvierteCadaVez) {
    Estudio e;
    e.PonDato(0, 1, " 12.5 ");
    EXPECT_EQ(e.ValorDato(0, 1, '.'), 12.5);
    e.PonDato(0, 1, "   ");
    EXPECT_THROW(e.ValorDato(0, 1, '.'), ErrorConversion);
    e.PonDato(0, 1, "1,5");
    EXPECT_THROW(e.ValorDato(0, 1, '.'), ErrorConversion);
    // The same stored text that failed with a point is valid with a comma: the separator belongs
    // to the call, not to the cell.
    EXPECT_EQ(e.ValorDato(0, 1, ','), 1.5);
}

// Every cell of the grid's layout, on a study whose titles and data are all
// different texts, so that a shifted row or column shows.
TEST(Estudio, CeldaRejillaPonTitulosYDatosEnSuLugar) {
    Estudio e;
    // The first argument counts the initial column, unlike the Condiciones text.
    e.Dimensiona(3, 2);  // initial column and two conditions, two replicates
    e.TitulosColumna = {"Inicial ", "Mes 3", "Mes 6"};
    e.PonTituloMuestra(1, "Lote A");
    e.PonTituloMuestra(2, "Lote B");
    for (int c = 0; c < 3; ++c)
        for (int r = 1; r <= 2; ++r)
            e.PonDato(c, r, std::to_string(10 * c + r));
    // Grid row 0 holds the column titles and grid column 0 the sample titles, so grid column g
    // shows data column g - 1. For example, g = 2, r = 1 shows Dato(1, 1), which is "11".
    const char* const esperada[3][4] = {
        // g = 0      1           2        3
        {"", "Inicial ", "Mes 3", "Mes 6"},  // r = 0
        {"Lote A", "1", "11", "21"},         // r = 1
        {"Lote B", "2", "12", "22"},         // r = 2
    };
    for (int r = 0; r < 3; ++r)
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(CeldaRejilla(e, g, r), esperada[r][g]) << g << "," << r;
}

TEST(Estudio, CeldaRejillaFueraDeLaMatrizEsVacia) {
    Estudio e;
    // Fills the whole matrix, so that a read which slipped back inside would return "x" instead of
    // an empty text.
    for (int c = 0; c < 4; ++c)
        for (int r = 1; r <= 3; ++r)
            e.PonDato(c, r, "x");
    // A new study's grid runs from 0 to 4 across and 0 to 3 down. These cells step past each edge,
    // including the title row and the title column.
    const struct {
        int g, r;
    } fuera[] = {{-1, 0}, {0, -1}, {-1, 1}, {1, -1}, {5, 0}, {5, 1}, {0, 4}, {1, 4}, {4, 4}};
    for (const auto& celda : fuera)
        EXPECT_EQ(CeldaRejilla(e, celda.g, celda.r), "") << celda.g << "," << celda.r;
    // The last cell inside still reads.
    EXPECT_EQ(CeldaRejilla(e, 4, 3), "x");
    EXPECT_EQ(CeldaRejilla(e, 4, 0), "CondTiemp3");
    EXPECT_EQ(CeldaRejilla(e, 0, 3), "Muestra 3");
}

}  // namespace
