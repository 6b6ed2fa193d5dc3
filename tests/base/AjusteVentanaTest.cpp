#include "base/AjusteVentana.h"

#include <gtest/gtest.h>

namespace {

TEST(AjusteVentana, DentroDeLaZona) {
    // The free area of a main window on 1920×1080 at 150 %: 1280×560 logical
    // pixels from (0, 0); a window of 990×640 wanted at (30, 30).
    const Caja zona{0, 0, 1280, 560};
    struct Caso {
        Caja deseada;
        int anchoMinimo, altoMinimo;
        Caja esperada;
    };
    const Caso casos[] = {
        // Too tall: as tall as the area, moved up to fit.
        {{30, 30, 990, 640}, 500, 400, {30, 0, 990, 560}},
        // Fits: unchanged.
        {{30, 30, 800, 400}, 500, 300, {30, 30, 800, 400}},
        // Too far right and down: moved back.
        {{700, 300, 800, 400}, 500, 300, {480, 160, 800, 400}},
        // Wider and taller than the area: the area itself.
        {{0, 0, 4000, 3000}, 500, 300, {0, 0, 1280, 560}},
        // A minimum larger than the area wins; the corner stays inside.
        {{100, 100, 800, 800}, 500, 700, {100, 0, 800, 700}},
        // A position before the area's start.
        {{-50, -20, 300, 200}, 100, 100, {0, 0, 300, 200}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AjustaEnZona(c.deseada, c.anchoMinimo, c.altoMinimo, zona), c.esperada)
            << c.deseada.x << "," << c.deseada.y << " " << c.deseada.ancho << "x" << c.deseada.alto;
    // An area that does not start at 0 (a second screen, a task bar at the left).
    EXPECT_EQ(AjustaEnZona({0, 0, 400, 300}, 100, 100, {1920, 40, 1280, 680}), (Caja{1920, 40, 400, 300}));
}

TEST(AjusteVentana, CentradaEnLaPantalla) {
    // The help window, 900×620, on a screen of 960×520 available at 200 %.
    EXPECT_EQ(CentraEnZona(900, 620, 400, 300, {0, 0, 960, 520}), (Caja{30, 0, 900, 520}));
    EXPECT_EQ(CentraEnZona(900, 620, 400, 300, {0, 0, 1920, 1040}), (Caja{510, 210, 900, 620}));
    EXPECT_EQ(CentraEnZona(900, 620, 400, 300, {100, 50, 300, 200}), (Caja{100, 50, 400, 300}));
}

}  // namespace
