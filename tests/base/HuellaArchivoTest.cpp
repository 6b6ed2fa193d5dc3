// The changed-on-disk decision.
#include "base/HuellaArchivo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Table-driven checks of the decision that a file changed on disk, of the question put to the
// user, and of the details shown below it. The decision compares a remembered fingerprint with the
// current one, either of which may be absent. A different size or a different last text counts as
// a change, while a different middle number alone (1000 against 2000) does not. With nothing
// remembered the answer is false, whether or not the file exists.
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

namespace {

// What the question about a changed file shows below it, by what is on disk.
TEST(HuellaArchivo, DetallesSegunLoQueHayEnElDisco) {
    struct Caso {
        ArchivoEnDisco enDisco;
        std::vector<std::string> diferencias;
        const char* empieza;
    };
    // For a readable study each difference goes on its own line, indented two spaces, with a blank
    // line after the last; an empty list gives the sentence about equal values instead.
    const Caso casos[] = {
        {ArchivoEnDisco::Estudio, {"Dato[0,1]: 100.9 → 100.2", "Analista: Eva → Ana"},
         "Al reemplazarlo, estos valores del disco pasan a los de su versión:\n  Dato[0,1]: 100.9 → 100.2\n  "
         "Analista: Eva → Ana\n\n"},
        {ArchivoEnDisco::Estudio, {}, "Su versión y la del disco tienen los mismos valores.\n\n"},
        {ArchivoEnDisco::Borrado, {}, "El archivo ya no está en el disco.\n\n"},
        {ArchivoEnDisco::Ilegible, {}, "El archivo del disco no es un estudio que el programa pueda leer"},
    };
    for (const Caso& c : casos) {
        const std::string texto = DetallesCambioEnDisco(c.enDisco, c.diferencias);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; text between the prefix and the closing sentence goes unchecked.
        EXPECT_EQ(texto.rfind(c.empieza, 0), 0u) << texto;
        EXPECT_TRUE(texto.ends_with("«Cancelar» no escribe nada.")) << texto;
    }
}

}  // namespace
