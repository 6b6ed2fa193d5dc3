// The measuring canvas a page runs on before it is drawn, and the one drawing
// that follows.
#include "capture/ErrorEstabilidad.h"
#include "printing/AyudaImpresion.h"
#include "printing/LienzoMedidor.h"
#include "printing/MarcoPagina.h"
#include "printing/PaginaDeskJet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using T = LlamadaLienzo::Tipo;

int Cuenta(const LienzoGrabador& l, T tipo) {
    const auto& ll = l.Llamadas();
    return static_cast<int>(
        std::count_if(ll.begin(), ll.end(), [&](const LlamadaLienzo& c) { return c.tipo == tipo; }));
}

TEST(LienzoMedidor, PasaLasMedidasYNoDibujaNiAbreTrabajo) {
    LienzoGrabador destino;
    LienzoMedidor m(destino);
    m.PonResolucion(600);
    m.PonNombreFuente("ARIAL");
    m.PonTamanoFuente(12);
    m.ComienzaDocumento();
    EXPECT_TRUE(m.Imprimiendo());
    EXPECT_FALSE(destino.Imprimiendo());
    EXPECT_EQ(m.AltoFuente(), destino.AltoFuente());
    EXPECT_EQ(m.TamanoFuente(), 12);
    EXPECT_EQ(m.AnchoTexto("Estabilidad"), destino.AnchoTexto("Estabilidad"));
    EXPECT_EQ(m.AnchoPagina(), destino.AnchoPagina());
    m.EscribeTexto(10, 20, "texto");
    m.MueveA(0, 0);
    m.LineaA(100, 0);
    m.Marca(5, 5, 2);
    m.PonAnchoPagina(99999);
    m.TerminaDocumento();
    EXPECT_FALSE(m.Imprimiendo());
    for (T tipo :
         {T::Comienza, T::Termina, T::Aborta, T::Texto, T::MueveA, T::LineaA, T::Marca, T::AnchoPagina})
        EXPECT_EQ(Cuenta(destino, tipo), 0) << static_cast<int>(tipo);
    EXPECT_EQ(destino.Resolucion(), 600);
    EXPECT_EQ(destino.AnchoPagina(), destino.AnchoImpreso());
}

TEST(LienzoMedidor, RegistraElBordeMasLejanoQuePideLaPagina) {
    LienzoGrabador destino;
    LienzoMedidor m(destino);
    EXPECT_EQ(m.Extension(), 0);
    m.Ocupa(120);
    m.Ocupa(3000);
    m.Ocupa(45);
    EXPECT_EQ(m.Extension(), 3000);
    // A drawing canvas ignores what a page asks for.
    destino.Ocupa(5000);
    EXPECT_EQ(destino.AnchoPagina(), destino.AnchoImpreso());
}

// A page wider than the printable width: measured, then drawn once, scaled;
// no job is begun and dropped on the way.
TEST(LienzoMedidor, UnaPaginaAnchaSeDibujaUnaSolaVez) {
    AjustesImpresion ajustes;
    ajustes.tipo = TipoImpresora::LaserJet;
    LienzoGrabador l;
    PaginaDeskJet::ImprimeInformacion(l, EstudioDePrueba(5, 3), ajustes);
    EXPECT_EQ(Cuenta(l, T::Comienza), 1);
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    EXPECT_EQ(l.TrabajosAbortados(), 0);
    ASSERT_EQ(Cuenta(l, T::AnchoPagina), 2);  // the wide page, then the printable width again
    EXPECT_FALSE(l.Imprimiendo());
}

// A page that fits is drawn once at the printable width.
TEST(LienzoMedidor, UnaPaginaQueCabeSeDibujaTalCual) {
    LienzoGrabador l;
    PaginaDeskJet::ImprimeInformacion(l, EstudioDePrueba(5, 3), AjustesImpresion{});
    EXPECT_EQ(Cuenta(l, T::Comienza), 1);
    EXPECT_EQ(Cuenta(l, T::AnchoPagina), 0);
    EXPECT_EQ(l.TrabajosTerminados(), 1);
}

// A page routine that fails while measured begins no job at all.
TEST(LienzoMedidor, UnFalloAlMedirNoComienzaTrabajo) {
    LienzoGrabador l;
    EXPECT_THROW(ImprimeAjustada(l,
                                 [](Lienzo& lienzo) {
                                     if (dynamic_cast<LienzoMedidor*>(&lienzo))
                                         throw ErrorEstabilidad("I/O error 28");
                                 }),
                 ErrorEstabilidad);
    EXPECT_EQ(Cuenta(l, T::Comienza), 0);
    EXPECT_EQ(Cuenta(l, T::AnchoPagina), 0);
}

}  // namespace
