// The changed-on-disk decision.
#include "base/HuellaArchivo.h"

#include <gtest/gtest.h>

namespace {

TEST(HuellaArchivo, CambioEnDisco) {
    const HuellaArchivo leida{120, 1000, "aa"};
    struct Caso {
        const char* nombre;
        std::optional<HuellaArchivo> recordada;
        std::optional<HuellaArchivo> actual;
        bool cambio;
    };
    const Caso casos[] = {
        {"igual", leida, leida, false},
        {"reescrito con los mismos bytes", leida, HuellaArchivo{120, 2000, "aa"}, false},
        {"otros bytes del mismo tamaño", leida, HuellaArchivo{120, 1000, "bb"}, true},
        {"otro tamaño", leida, HuellaArchivo{121, 1000, "aa"}, true},
        {"borrado", leida, std::nullopt, true},
        {"nada recordado", std::nullopt, leida, false},
        {"nada recordado ni en el disco", std::nullopt, std::nullopt, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CambioEnDisco(c.recordada, c.actual), c.cambio) << c.nombre;
}

TEST(HuellaArchivo, Pregunta) {
    EXPECT_EQ(PreguntaCambioEnDisco("C:\\lab\\e.w06"),
              "El archivo 'C:\\lab\\e.w06' cambió en el disco desde que se abrió o guardó (otro usuario u otro "
              "programa pudo modificarlo). ¿Reemplazarlo con su versión?");
}

}  // namespace
