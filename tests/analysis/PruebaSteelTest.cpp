/*
 * Checks CalculaPruebaSteel, which compares several conditions of equal size with one initial
 * column, against reference values computed outside the program. Small designs are held to
 * p-values counted over all ways of dealing the values into columns, larger ones to the tail of a
 * normal maximum. Fixed tables supply the data directly for the exact cases, while Genera rebuilds
 * it from a seed for the others. Both go through EnDecimas, so the data start as integers. The
 * remaining tests cover the choice between the two forms, the order of the p-values and the inputs
 * that must be refused.
 */
#include "analysis/PruebaSteel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Columnas = std::vector<std::vector<double>>;

// Values typed in tenths, as the reference scripts hold them.
Columnas EnDecimas(const std::vector<std::vector<int>>& decimas) {
    Columnas columnas;
    for (const auto& c : decimas) {
        columnas.emplace_back();
        // Equal integers divided by the same 10.0 give the same double, so values tied in the
        // tables stay tied exactly. Sums such as 0.1 + 0.2 would not keep that.
        for (int v : c)
            columnas.back().push_back(v / 10.0);
    }
    return columnas;
}

// The data generator that scripts/referencias/steel_normal.py reproduces: a
// 64-bit linear congruential sequence, value (in tenths) = (state >> 33) % rango
// + shift, shift 0 for the initial column and ((c % 5) − 2)·paso for condition c.
Columnas Genera(int k, int n, std::uint64_t rango, std::int64_t paso, std::uint64_t semilla) {
    // One state runs through all the columns and is never reset per column. Swapping the loops, or
    // drawing one value more or less, changes the data that follow and invalidates the expected
    // results.
    std::uint64_t estado = semilla;
    std::vector<std::vector<int>> decimas;
    for (int c = 0; c <= k; ++c) {
        // With paso 150000, conditions 1 to 5 are moved by −150000, 0, 150000, 300000 and −300000
        // tenths, and then the pattern repeats. The low ones can give negative values.
        const std::int64_t desplazamiento = c == 0 ? 0 : (c % 5 - 2) * paso;
        decimas.emplace_back();
        for (int r = 0; r < n; ++r) {
            // Unsigned arithmetic wraps modulo 2^64, which the sequence relies on; a signed state
            // would overflow with undefined behaviour.
            estado = estado * 6364136223846793005ULL + 1442695040888963407ULL;
            // The remainder is made signed before the shift is added, since a negative shift would
            // otherwise be converted to unsigned.
            decimas.back().push_back(
                static_cast<int>(static_cast<std::int64_t>((estado >> 33) % rango) + desplazamiento));
        }
    }
    return EnDecimas(decimas);
}

// One small study with its exact results. The vectors sumasRangos and p hold one entry per
// condition, so they are one shorter than decimas.
struct CasoExacto {
    const char* nombre;
    // The first row is the initial column and each later row is a condition, all of the same
    // length.
    std::vector<std::vector<int>> decimas;
    std::uint64_t arreglos;
    // Counts the values that share their number with another anywhere in the study. In
    // n2k2_empates, 100 appears three times and 101 twice, which gives 5; the single 99 is left
    // out.
    int empatados;
    // Sum of the condition's ranks when it is pooled with the initial column alone; ties take the
    // mean rank. In n2k2_empates, {101, 100} against {100, 100} ranks 4 and 2, which gives 6.
    std::vector<double> sumasRangos;
    // Share of deals whose largest |R − E| over all conditions reaches the one observed. In n2k2,
    // E = 5 and the first sum is 7, a distance of 2: each condition lies wholly to one side of the
    // initial column in 30 of the 90 deals, and both do in 14, so p = (30 + 30 − 14) / 90 = 23/45.
    std::vector<double> p;
    // The smallest p that any deal of these same values could give. It equals the observed p when
    // the data are already the most extreme deal, as in n2k2; in n2k2_empates it is 1/5 although
    // the observed values are 13/15 and 1.
    double pMinimo;
};

// Every labelled deal enumerated by brute force, p as exact fractions:
//   python3 scripts/referencias/steel_exacto.py
const CasoExacto kCasosExactos[] = {
    {"n2k2", {{101, 98}, {104, 106}, {95, 100}}, 90, 0, {7, 4}, {23.0 / 45, 13.0 / 15}, 23.0 / 45},
    {"n2k2_iguales", {{50, 50}, {50, 50}, {50, 50}}, 90, 6, {5, 5}, {1, 1}, 1},
    {"n2k2_empates", {{100, 100}, {101, 100}, {99, 101}}, 90, 5, {6, 5}, {13.0 / 15, 1}, 1.0 / 5},
    {"n3k2",
     {{998, 1003, 1001}, {1010, 1006, 1012}, {995, 999, 1000}},
     1680,
     0,
     {15, 8},
     {7.0 / 40, 17.0 / 28},
     7.0 / 40},
    {"n3k2_empates",
     {{998, 1001, 1001}, {1004, 1001, 1009}, {992, 998, 1000}},
     1680,
     5,
     {14, 7.5},
     {81.0 / 280, 341.0 / 840},
     3.0 / 28},
    {"n2k3",
     {{100, 103}, {107, 109}, {96, 101}, {102, 105}},
     2520,
     0,
     {7, 4, 6},
     {13.0 / 21, 197.0 / 210, 197.0 / 210},
     13.0 / 21},
    {"n2k3_empates",
     {{100, 102}, {102, 105}, {100, 97}, {105, 105}},
     2520,
     7,
     {6.5, 3.5, 7},
     {99.0 / 140, 99.0 / 140, 69.0 / 140},
     69.0 / 140},
    {"n4k2",
     {{1000, 1004, 998, 1002}, {1007, 1010, 1005, 1012}, {995, 1001, 997, 999}},
     34650,
     0,
     {26, 13},
     {919.0 / 17325, 129.0 / 385},
     919.0 / 17325},
    {"n4k2_empates",
     {{1000, 1002, 1000, 1003}, {1005, 1002, 1008, 1005}, {998, 1000, 997, 1002}},
     34650,
     8,
     {24.5, 13.5},
     {1873.0 / 17325, 2089.0 / 5775},
     89.0 / 3465},
    {"n2k4",
     {{100, 104}, {108, 111}, {97, 102}, {103, 106}, {93, 95}},
     113400,
     0,
     {7, 4, 6, 3},
     {1087.0 / 1575, 1523.0 / 1575, 1523.0 / 1575, 1087.0 / 1575},
     1087.0 / 1575},
    {"n2k4_empates",
     {{100, 102}, {104, 104}, {100, 99}, {102, 106}, {98, 100}},
     113400,
     7,
     {7, 3.5, 6.5, 3.5},
     {907.0 / 1575, 1201.0 / 1575, 1201.0 / 1575, 1201.0 / 1575},
     907.0 / 1575},
    {"n5k1_empates",
     {{500, 502, 503, 501, 499}, {504, 506, 503, 507, 502}},
     252,
     4,
     {38},
     {5.0 / 126},
     1.0 / 126},
    {"n10k1",
     {{1000, 1003, 1006, 1009, 1012, 1015, 1018, 1021, 1024, 1027},
      {1004, 1007, 1010, 1013, 1016, 1019, 1022, 1025, 1028, 1031}},
     184756,
     0,
     {119},
     {29099.0 / 92378},
     1.0 / 92378},
    {"n8k1_empates",
     {{500, 502, 502, 498, 505, 500, 501, 499}, {503, 502, 506, 500, 504, 507, 502, 505}},
     12870,
     9,
     {88.5},
     {191.0 / 6435},
     2.0 / 2145},
    {"n10k1_empates",
     {{1000, 1002, 1001, 1000, 1004, 999, 1002, 1003, 1001, 1000},
      {1002, 1005, 1003, 1001, 1006, 1004, 1002, 1007, 1003, 1005}},
     184756,
     17,
     {140.5},
     {29.0 / 5434},
     2.0 / 46189},
};

TEST(PruebaSteel, LaFormaExactaCuentaTodosLosRepartos) {
    for (const auto& caso : kCasosExactos) {
        SCOPED_TRACE(caso.nombre);
        const PruebaSteel prueba = CalculaPruebaSteel(EnDecimas(caso.decimas));
        EXPECT_EQ(prueba.forma, FormaSteel::Exacta);
        EXPECT_EQ(prueba.arreglos, caso.arreglos);
        EXPECT_EQ(prueba.valoresEmpatados, caso.empatados);
        // Fatal, because the next line dereferences the optional; the size check below is fatal
        // for the same reason, as it protects the indexing.
        ASSERT_TRUE(prueba.pMinimo.has_value());
        EXPECT_DOUBLE_EQ(*prueba.pMinimo, caso.pMinimo);
        ASSERT_EQ(prueba.comparaciones.size(), caso.p.size());
        for (std::size_t i = 0; i < caso.p.size(); ++i) {
            // Rank sums are multiples of one half, which a double holds exactly, so no tolerance
            // is needed. The p-values are rounded quotients and are allowed a few units in the
            // last place.
            EXPECT_EQ(prueba.comparaciones[i].sumaRangos, caso.sumasRangos[i]) << "condición " << i + 1;
            EXPECT_DOUBLE_EQ(prueba.comparaciones[i].pAjustado, caso.p[i]) << "condición " << i + 1;
        }
    }
}

// A generated study: the first five fields are the arguments of Genera, the rest the expected
// results. In these cases a rango of 1000000 leaves no ties, while one of 6 to 9 forces many.
struct CasoNormal {
    int k, n;
    std::uint64_t rango;
    std::int64_t paso;
    std::uint64_t semilla;
    int empatados;
    // (R − E) divided by the standard deviation, with no continuity correction. Without ties and
    // with n = 3 the variance is 9·7/12 = 5.25, so a rank sum of 8 against E = 10.5 gives
    // −2.5/√5.25 = −1.0911.
    std::vector<double> z;
    // Depends on k as well as on |z|: 3.0993 gives 0.0056 with three conditions and 0.0165 with
    // ten.
    std::vector<double> p;  // the large-sample p; not used when the design is exact
};

// Rank sums and tie-corrected variances as exact fractions, z and the normal
// maximum's tail by a 30-digit quadrature (mpmath):
//   python3 scripts/referencias/steel_normal.py
// Some of these tails agree with mvtnorm's (Rscript scripts/referencias/steel_mvtnorm.R)
// to 1e-12 (Miwa, k = 3) and to its own error of about 1e-7 (Genz–Bretz, k = 10, 20).
const CasoNormal kCasosNormales[] = {
    {2,
     3,
     1000000,
     150000,
     7,
     0,
     {-1.0910894511799619, 0.21821789023599238},
     {0.45244775182631231, 0.96708969679349556}},
    {2,
     3,
     6,
     2,
     8,
     4,
     {-0.88561488554009529, 0.88561488554009529},
     {0.58777648080733821, 0.58777648080733821}},
    {2,
     5,
     1000000,
     150000,
     11,
     0,
     {1.1489125293076057, -0.1044465935734187},
     {0.41403501519838882, 0.9922386369451111}},
    {2,
     10,
     8,
     2,
     12,
     27,
     {-1.2233623276100113, -0.7343225175278419},
     {0.36822017312436278, 0.68570733839887877}},
    {3,
     3,
     1000000,
     150000,
     13,
     0,
     {-1.5275252316519467, 1.0910894511799619, 0.65465367070797714},
     {0.30250313115582916, 0.57630930927719569, 0.86073376485960623}},
    {3,
     5,
     7,
     2,
     14,
     16,
     {-2.6516504294495532, -0.10707459153723745, 1.2255892319685423},
     {0.022375347326402158, 0.99917920331413443, 0.47874916242311013}},
    {3,
     10,
     1000000,
     150000,
     15,
     0,
     {-1.5874507866387544, -2.2677868380553634, -0.30237157840738178},
     {0.26590160149706206, 0.062024326860857148, 0.9820233545007982}},
    {10,
     2,
     1000000,
     150000,
     16,
     0,
     {-1.5491933384829668, -0.77459666924148338, 0.0, 0.77459666924148338, -1.5491933384829668, 0.0,
      -0.77459666924148338, 0.0, 0.77459666924148338, -1.5491933384829668},
     {0.61423379427627837, 0.99082353318502807, 1.0, 0.99082353318502807, 0.61423379427627837, 1.0,
      0.99082353318502807, 1.0, 0.99082353318502807, 0.61423379427627837}},
    {10,
     3,
     6,
     2,
     17,
     30,
     {-0.22140372138502382, 0.67419986246324209, 1.5275252316519467, 1.623086135160589, -1.7712297710801906,
      -1.1236664374387368, 0.47140452079103168, 1.1236664374387368, 1.7712297710801906, -1.7712297710801906},
     {0.99999985362301914, 0.99634785535864678, 0.61658338277400952, 0.54259799367793993, 0.4332398675491423,
      0.89206717235028276, 0.9998203609699136, 0.89206717235028276, 0.4332398675491423, 0.4332398675491423}},
    {10,
     5,
     1000000,
     150000,
     18,
     0,
     {-1.9844852778949554, -1.1489125293076057, 0.73112615501393092, 0.1044465935734187, -1.5666989036012805,
      -1.3578057164544431, -1.1489125293076057, 0.94001934216076833, 0.1044465935734187, -1.9844852778949554},
     {0.28894786946713106, 0.86988872224071688, 0.99224826757827314, 0.99999999989374051, 0.57234892047937822,
      0.73259916285265862, 0.86988872224071688, 0.95701921517364122, 0.99999999989374051,
      0.28894786946713106}},
    {10,
     10,
     1000000,
     200000,
     19,
     0,
     {-2.3433797326572088, 0.52915026221291812, 0.98270762982399079, 2.4189726272590543, -2.7969371002682815,
      -0.8315218406202999, -0.52915026221291812, 1.9654152596479816, 1.360672102833218, -3.401680257083045},
     {0.1319233644595617, 0.9993409196727628, 0.9390914325334751, 0.11031861368271596, 0.040905493426752165,
      0.97855473516283404, 0.9993409196727628, 0.29222249508303197, 0.71876540524828107,
      0.0059850968903776631}},
    {10,
     10,
     9,
     2,
     20,
     109,
     {-1.2538996920367951, -0.22894058858893561, 2.5506464085500513, 2.8192831579726278, -2.4373681213100794,
      -1.2168277243746122, 0.19071076855671149, 1.5210346554682652, 2.3594173843770812, -2.3567071182191135},
     {0.795375213055544, 0.99999971595963845, 0.079537057563669081, 0.038379644695965529, 0.10551568143389358,
      0.81996096656328593, 0.9999999521563417, 0.59559492018032841, 0.12708098268351016,
      0.12788930283324456}},
    {20,
     4,
     7,
     3,
     21,
     82,
     {-1.4608717744769438,
      0.0,
      1.479019945774904,
      2.1780670108181837,
      -2.1780670108181837,
      -0.87122680432727347,
      -1.3395162550220712,
      0.88741196746494241,
      2.1780670108181837,
      -2.1780670108181837,
      -1.3395162550220712,
      0.92898530592799851,
      0.74417569723448399,
      2.3232714782060626,
      -2.3094010767585031,
      -1.4433756729740644,
      0.0,
      2.1913076617154157,
      2.1913076617154157,
      -2.0706279240848656},
     {0.84085550843828351,
      1.0,
      0.82891054818585949,
      0.30759904274894021,
      0.30759904274894021,
      0.99883131894390828,
      0.90970028038028906,
      0.99852164593653787,
      0.30759904274894021,
      0.30759904274894021,
      0.90970028038028906,
      0.99739269091938946,
      0.9998656040382798,
      0.22905750338061387,
      0.23587414182348288,
      0.85199850127715006,
      1.0,
      0.29977650132975407,
      0.29977650132975407,
      0.37588884458908668}},
    {3,
     10,
     1000000,
     700000,
     22,
     0,
     {-3.5528660462867359, 0.75592894601845445, 3.0993086786756633},
     {0.0011158940952038211, 0.79506793643890175, 0.0055619349894725034}},
    {10,
     10,
     1000000,
     600000,
     23,
     0,
     {-3.0993086786756633, 0.52915026221291812, 3.401680257083045, 3.7796447300922723, -3.7796447300922723,
      -3.0993086786756633, 0.22677868380553634, 3.5528660462867359, 3.7796447300922723, -3.7796447300922723},
     {0.01646384969724917, 0.9993409196727628, 0.0059850968903776631, 0.0014685611514156906,
      0.0014685611514156906, 0.01646384969724917, 0.99999974094313458, 0.003475578997541599,
      0.0014685611514156906, 0.0014685611514156906}},
};

TEST(PruebaSteel, LaFormaDeMuestraGrandeSigueALaNormalEquicorrelacionada) {
    for (const auto& caso : kCasosNormales) {
        SCOPED_TRACE("k=" + std::to_string(caso.k) + " n=" + std::to_string(caso.n) +
                     " semilla=" + std::to_string(caso.semilla));
        const PruebaSteel prueba =
            CalculaPruebaSteel(Genera(caso.k, caso.n, caso.rango, caso.paso, caso.semilla));
        EXPECT_EQ(prueba.valoresEmpatados, caso.empatados);
        ASSERT_EQ(prueba.comparaciones.size(), caso.z.size());
        // (2, 3) has few enough deals for the exact form: z is still given.
        const bool exacta = caso.k == 2 && caso.n == 3;
        EXPECT_EQ(prueba.forma, exacta ? FormaSteel::Exacta : FormaSteel::MuestraGrande);
        // The smallest attainable p comes only with the exact form.
        EXPECT_EQ(prueba.pMinimo.has_value(), exacta);
        for (std::size_t i = 0; i < caso.z.size(); ++i) {
            EXPECT_NEAR(prueba.comparaciones[i].z, caso.z[i], 1e-13) << "condición " << i + 1;
            // The table holds the normal tail, which is far from the exact p in so small a design.
            // For k = 2, n = 3 without ties, a distance of 2.5 from E gives 0.452 here but 17/28 =
            // 0.607 in kCasosExactos.
            if (!exacta) {
                EXPECT_NEAR(prueba.comparaciones[i].pAjustado, caso.p[i], 1e-11) << "condición " << i + 1;
            }
        }
    }
}

TEST(PruebaSteel, ElNumeroDeRepartosEligeLaForma) {
    // ((k + 1)n)! / (n!)^(k+1), from Python's integers: math.factorial.
    const struct {
        int k, n;
        // Empty when the count does not fit in 64 bits. For k = 3, n = 9 it is 36!/(9!)^4, about
        // 2.15e19, just over the limit of about 1.84e19.
        std::optional<std::uint64_t> arreglos;
        FormaSteel forma;
    } casos[] = {
        {1, 10, 184756, FormaSteel::Exacta},  // the largest exact design
        {4, 2, 113400, FormaSteel::Exacta},
        {3, 3, 369600, FormaSteel::MuestraGrande},  // the smallest one beyond
        {2, 5, 756756, FormaSteel::MuestraGrande},
        {5, 2, 7484400, FormaSteel::MuestraGrande},
        {3, 8, 99561092450391000ULL, FormaSteel::MuestraGrande},  // 32!/(8!)^4 still fits in 64 bits
        {3, 9, std::nullopt, FormaSteel::MuestraGrande},
        {10, 2, 548828480360160000ULL, FormaSteel::MuestraGrande},  // 22!/2^11
        {11, 2, std::nullopt, FormaSteel::MuestraGrande},
        {20, 10, std::nullopt, FormaSteel::MuestraGrande},
    };
    for (const auto& caso : casos) {
        // The count depends on k and n alone, so any valid data would serve.
        const PruebaSteel prueba = CalculaPruebaSteel(Genera(caso.k, caso.n, 1000, 100, 5));
        EXPECT_EQ(prueba.arreglos, caso.arreglos) << "k=" << caso.k << " n=" << caso.n;
        EXPECT_EQ(prueba.forma, caso.forma) << "k=" << caso.k << " n=" << caso.n;
    }
}

TEST(PruebaSteel, ElPValorBajaCuandoCreceElEstadistico) {
    // Within one study p depends on |Rᵢ − E| (exact form) or |zᵢ| (large
    // sample) alone, and never rises with it.
    for (const auto& [k, n] : {std::pair{2, 4}, {4, 2}, {3, 3}, {10, 10}, {20, 10}}) {
        // The first two designs take the exact form and the other three the large-sample one, so
        // both orderings are exercised.
        const PruebaSteel prueba = CalculaPruebaSteel(Genera(k, n, 100, 60, 99));
        // Mean rank (2n + 1)/2 of the 2n pooled values, times the n values of the condition: 18
        // for n = 4.
        const double esperanza = n * (2 * n + 1) / 2.0;
        // The two measures are not interchangeable: each z is divided by the deviation of its own
        // pair, so with ties two equal |R − E| can give different |z|.
        auto estadistico = [&](const ComparacionSteel& c) {
            return prueba.forma == FormaSteel::Exacta ? std::fabs(c.sumaRangos - esperanza) : std::fabs(c.z);
        };
        int paresDistintos = 0;
        for (const auto& a : prueba.comparaciones)
            for (const auto& b : prueba.comparaciones) {
                // The loops visit each pair in both orders, so every unequal pair enters this
                // branch exactly once.
                if (estadistico(a) < estadistico(b)) {
                    ++paresDistintos;
                    EXPECT_GE(a.pAjustado, b.pAjustado) << k << "x" << n;
                } else if (estadistico(a) == estadistico(b)) {
                    // Compared without tolerance: conditions equally far from the centre, on
                    // either side, must share the same p.
                    EXPECT_EQ(a.pAjustado, b.pAjustado) << k << "x" << n;
                }
            }
        // The data spread the statistics, so the comparison above has pairs to order.
        EXPECT_GT(paresDistintos, 0) << k << "x" << n;
    }
}

TEST(PruebaSteel, RechazaLoQueNoEsUnEstudio) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A valid column of the smallest accepted size, so that most cases break a single rule. The
    // accepted limits are 1 to 20 conditions and 2 to 10 values per column.
    const std::vector<double> dos{1, 2};
    const struct {
        const char* que;
        // The initial column counts too: 22 columns make 21 conditions, one too many.
        Columnas columnas;
    } casos[] = {
        {"sin columnas", {}},
        {"sin condiciones", {dos}},
        {"21 condiciones", Columnas(22, dos)},
        {"un valor por columna", {{1}, {2}}},
        {"11 valores por columna", Columnas(2, std::vector<double>(11, 1.0))},
        {"columnas desiguales", {dos, dos, {1, 2, 3}}},
        {"columna vacía", {dos, {}}},
        {"NaN", {dos, {1, nan}}},
        {"infinito", {{inf, 1}, dos}},
        {"menos infinito", {dos, dos, {-inf, 1}}},
    };
    for (const auto& caso : casos)
        EXPECT_THROW(CalculaPruebaSteel(caso.columnas), std::invalid_argument) << caso.que;
}

}  // namespace
