/*
 * Checks how a study's saved state and fingerprint are worked out and then shown. DatosDe gathers
 * both from the study and its services, NombreConDatos adds the state to the displayed name, and
 * DetallesConDatos adds both to an event's details.
 */
#include "capture/DatosMostrados.h"

#include "capture/Estudio.h"
#include "capture/Servicios.h"

#include <gtest/gtest.h>

namespace {

using Detalles = DetallesEvento;

TEST(DatosMostrados, SinGuardarCuandoElEstudioNuncaSeGuardoOCambioDesdeSuArchivo) {
    struct Caso {
        std::string nombre;
        bool modificado;
        bool sinGuardar;
        std::string linea;  // the study's name as a page shows it
    };
    // A study still named kNombreNuevo counts as unsaved even when unmodified; for other names the
    // modified flag decides. "Nuevo.w06" shows that the whole name is compared, not its beginning.
    const Caso casos[] = {
        {"/ruta/lote.w06", false, false, "/ruta/lote.w06"},
        {"/ruta/lote.w06", true, true, "/ruta/lote.w06 (datos sin guardar)"},
        {"C:\\Datos\\lote 24-117.w06", true, true, "C:\\Datos\\lote 24-117.w06 (datos sin guardar)"},
        {kNombreNuevo, false, true, "Nuevo (datos sin guardar)"},
        {kNombreNuevo, true, true, "Nuevo (datos sin guardar)"},
        {"Nuevo.w06", false, false, "Nuevo.w06"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre + (c.modificado ? " modificado" : ""));
        EXPECT_EQ(DatosSinGuardar(c.nombre, c.modificado), c.sinGuardar);
        EXPECT_EQ(NombreConDatos(c.nombre, DatosSinGuardar(c.nombre, c.modificado)), c.linea);
    }
}

TEST(DatosMostrados, LosDetallesDelEventoSiguenALosSuyosConElEstadoYLaHuella) {
    const std::string huella(64, 'a');
    struct Caso {
        Detalles propios;
        DatosMostrados datos;
        Detalles esperados;
    };
    // The event's own details keep their order and come first, followed by the state and the
    // fingerprint. An empty fingerprint is still listed, with an empty value.
    const Caso casos[] = {
        {{}, {false, huella}, {{"datos", "guardados"}, {"sha256_mostrado", huella}}},
        {{{"página", "Análisis ampliado"}, {"formato", "PDF"}},
         {true, "0f"},
         {{"página", "Análisis ampliado"}, {"formato", "PDF"}, {"datos", "sin guardar"}, {"sha256_mostrado", "0f"}}},
        {{{"margen", "2 %"}}, {true, ""}, {{"margen", "2 %"}, {"datos", "sin guardar"}, {"sha256_mostrado", ""}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DetallesConDatos(c.propios, c.datos), c.esperados);
}

TEST(DatosMostrados, LaHuellaEsLaDelEscritorDeLosServiciosDelEstudioComoSeMuestra) {
    Estudio estudio;
    estudio.NombreArchivo = "/ruta/lote.w06";
    estudio.Metodo = "Valoración";
    Servicios servicios;
    // With no fingerprint function set in the services, the result is an empty text and not an
    // error.
    EXPECT_EQ(DatosDe(servicios, estudio).sha256, "");
    EXPECT_FALSE(DatosDe(servicios, estudio).sinGuardar);
    servicios.sha256Estudio = [](const Estudio& e) { return "huella de " + e.Metodo; };
    estudio.Modificado = true;
    const DatosMostrados datos = DatosDe(servicios, estudio);
    EXPECT_TRUE(datos.sinGuardar);
    EXPECT_EQ(datos.sha256, "huella de Valoración");
}

}  // namespace
