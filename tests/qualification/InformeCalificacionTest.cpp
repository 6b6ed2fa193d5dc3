#include "qualification/InformeCalificacion.h"

#include "printing/LienzoRegistro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

Calificacion Ejemplo(bool falla) {
    Calificacion c;
    c.equipo = {"Debian GNU/Linux 12", "6.4.2", "LAB-PC-07", "mlopez", "CORVEL v. w 3.1 (3.1)", "abc1234"};
    c.fechaHora = "2026-12-15 10:30:00";
    c.instalacion.carpeta = "C:/Programas/estabilidad";
    c.instalacion.archivos = 3;
    c.instalacion.correctos = falla ? 2 : 3;
    if (falla) c.instalacion.modificados = {"ayuda/contenido.html"};
    c.operacion.fuentes = {{"NIST StRD SiRstv", "NIST StRD ANOVA SiRstv (https://www.itl.nist.gov/)"}};
    CasoCalificacion caso{"SiRstv: cuadrado medio del error (certificado)",
                          "NIST StRD SiRstv",
                          "0.010831828",
                          "0.010831828",
                          "1E-10 rel.",
                          true,
                          ""};
    c.operacion.casos.push_back(caso);
    caso.nombre = "Tabla de Dunnett, k = 3, n = 2 a 10";
    caso.pasa = !falla;
    caso.detalle = falla ? "celda k = 3, n = 4 (gl 12): 2.69 frente a 2.6828701" : "";
    c.operacion.casos.push_back(caso);
    return c;
}

bool Contiene(const std::vector<std::string>& lineas, const std::string& texto) {
    return std::find(lineas.begin(), lineas.end(), texto) != lineas.end();
}

TEST(InformeCalificacion, TextoConEncabezadoBloquesDictamenYFirmas) {
    const std::vector<std::string> l = LineasInformeCalificacion(Ejemplo(false));
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], "CALIFICACIÓN DE LA INSTALACIÓN Y DE LA OPERACIÓN");
    for (const char* t : {"Programa: CORVEL v. w 3.1 (3.1), revisión abc1234", "Fecha y hora: 2026-12-15 10:30:00",
                          "Equipo: LAB-PC-07    Usuario: mlopez", "Sistema operativo: Debian GNU/Linux 12    Qt: 6.4.2",
                          "Carpeta del programa: C:/Programas/estabilidad", "Archivos del manifiesto: 3; correctos: 3",
                          "Modificados: ninguno", "IQ: PASA",
                          "PASA | SiRstv: cuadrado medio del error (certificado) | NIST StRD SiRstv | 0.010831828 | "
                          "0.010831828 | 1E-10 rel.",
                          "OQ: PASA (2 casos)", "NIST StRD SiRstv: NIST StRD ANOVA SiRstv (https://www.itl.nist.gov/)",
                          "DICTAMEN: PASA"})
        EXPECT_TRUE(Contiene(l, t)) << t;
    EXPECT_EQ(l[l.size() - 2].rfind("Ejecutado por: ", 0), 0u);
    EXPECT_EQ(l.back().rfind("Revisado por:  ", 0), 0u);
}

TEST(InformeCalificacion, UnaFallaNombraElCasoYElArchivo) {
    const Calificacion c = Ejemplo(true);
    EXPECT_FALSE(c.Pasa());
    const std::vector<std::string> l = LineasInformeCalificacion(c);
    for (const char* t : {"Modificados: ayuda/contenido.html", "IQ: FALLA", "OQ: FALLA (2 casos)", "DICTAMEN: FALLA",
                          "FALLA | Tabla de Dunnett, k = 3, n = 2 a 10 | NIST StRD SiRstv | 0.010831828 | "
                          "0.010831828 | 1E-10 rel. | celda k = 3, n = 4 (gl 12): 2.69 frente a 2.6828701"})
        EXPECT_TRUE(Contiene(l, t)) << t;
}

TEST(InformeCalificacion, MuchosArchivosSeCuentanEnVezDeListarse) {
    Calificacion c = Ejemplo(false);
    for (int i = 0; i < 10; ++i)
        c.instalacion.sobrantes.push_back("x" + std::to_string(i));
    EXPECT_TRUE(Contiene(LineasInformeCalificacion(c), "Sobran: x0, x1, x2, x3, x4, x5, x6, x7 y 2 más"));
    EXPECT_FALSE(c.Pasa());
}

TEST(InformeCalificacion, ElInstaladorSeNombraSoloCuandoDejoArchivos) {
    Calificacion c = Ejemplo(false);
    const std::vector<std::string> sin = LineasInformeCalificacion(c);
    EXPECT_TRUE(std::none_of(sin.begin(), sin.end(),
                             [](const std::string& l) { return l.rfind("Escritos por el instalador", 0) == 0; }));
    c.instalacion.delInstalador = {"desinstalar.exe"};
    EXPECT_TRUE(Contiene(LineasInformeCalificacion(c), "Escritos por el instalador: desinstalar.exe"));
    EXPECT_TRUE(c.Pasa());
}

TEST(InformeCalificacion, ElRegistroDelProgramaGuardaLosDictamenesYElPdf) {
    using Detalles = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(DetallesCalificacion(Ejemplo(true), "/lab/iq.pdf"),
              (Detalles{{"dictamen", "FALLA"},
                        {"IQ", "FALLA"},
                        {"OQ", "1 de 2 casos pasan"},
                        {"carpeta", "C:/Programas/estabilidad"},
                        {"informe PDF", "/lab/iq.pdf"}}));
    EXPECT_EQ(DetallesCalificacion(Ejemplo(false), "").size(), 4u);
    EXPECT_EQ(DetallesCalificacion(Ejemplo(false), "")[0], (std::pair<std::string, std::string>{"dictamen", "PASA"}));
}

TEST(InformeCalificacion, LaPaginaEsUnTrabajoConCadaTextoDentroDeLaHoja) {
    const Calificacion c = Ejemplo(true);
    LienzoRegistro lienzo;
    ImprimeInformeCalificacion(lienzo, c);
    EXPECT_EQ(lienzo.TrabajosComenzados(), 1);
    EXPECT_EQ(lienzo.TrabajosTerminados(), 1);
    EXPECT_EQ(lienzo.Resolucion(), 600);
    std::vector<std::string> textos;
    for (const TextoRegistrado& t : lienzo.Textos()) {
        textos.push_back(t.texto);
        EXPECT_GE(t.x, 0) << t.texto;
        EXPECT_LE(t.x + lienzo.AnchoTexto(t.texto), lienzo.AnchoPagina()) << t.texto;
        EXPECT_LT(t.y, 600 * 21 / 2) << t.texto;
    }
    for (const char* t : {"CALIFICACIÓN DE LA INSTALACIÓN Y DE LA OPERACIÓN", "IQ: FALLA", "DICTAMEN: FALLA",
                          "Modificados: ayuda/contenido.html", "FALLA", "   celda k = 3, n = 4 (gl 12): 2.69 frente a 2.6828701"})
        EXPECT_TRUE(Contiene(textos, t)) << t;
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(),
                            [](const std::string& t) { return t.rfind("Revisado por:", 0) == 0; }));
    // Texts go down the page in the order of the report.
    int y = -1;
    for (const TextoRegistrado& t : lienzo.Textos()) {
        EXPECT_GE(t.y, y) << t.texto;
        y = t.y;
    }
}

// A program trail that does not verify is said in the text and on the page,
// just before the verdict; one that does adds nothing.
TEST(InformeCalificacion, UnRegistroDelProgramaAlteradoSeDiceAntesDelDictamen) {
    const std::string linea =
        "Registro de auditoría del programa: no coincide en el evento 3: el evento 3 no encadena con el anterior.";
    for (const bool alterado : {false, true}) {
        Calificacion c = Ejemplo(false);
        if (alterado) c.registroPrograma = "no coincide en el evento 3: el evento 3 no encadena con el anterior";
        const std::vector<std::string> l = LineasInformeCalificacion(c);
        const auto dictamen = std::find(l.begin(), l.end(), "DICTAMEN: PASA");
        ASSERT_NE(dictamen, l.end());
        EXPECT_EQ(Contiene(l, linea), alterado);
        if (alterado) {
            EXPECT_EQ(*(dictamen - 2), linea);
        }
        LienzoRegistro lienzo;
        ImprimeInformeCalificacion(lienzo, c);
        std::vector<std::string> textos;
        for (const TextoRegistrado& t : lienzo.Textos()) textos.push_back(t.texto);
        EXPECT_EQ(Contiene(textos, linea), alterado);
    }
}

// Each requirement says whether every case it cites ran and passed: a failed
// or missing case fails its requirement; cases without IDs give no block.
TEST(InformeCalificacion, CadaRequisitoDiceSiSusCasosPasan) {
    auto renglon = [](const std::vector<std::string>& lineas, const std::string& inicio) {
        const auto l = std::find_if(lineas.begin(), lineas.end(),
                                    [&inicio](const std::string& t) { return t.rfind(inicio, 0) == 0; });
        return l == lineas.end() ? std::string() : *l;
    };
    Calificacion c = Ejemplo(false);
    EXPECT_EQ(renglon(LineasInformeCalificacion(c), "Requisitos y casos"), "");
    c.operacion.casos.clear();
    for (const char* id : {"OQ-AR-01", "OQ-ER-01", "OQ-ER-02", "OQ-ER-03"}) {
        CasoCalificacion caso;
        caso.id = id;
        caso.pasa = std::string(id) != "OQ-ER-02";
        c.operacion.casos.push_back(caso);
    }
    const std::vector<std::string> l = LineasInformeCalificacion(c);
    EXPECT_EQ(renglon(l, "Requisitos y casos"), "Requisitos y casos que los cubren:");
    EXPECT_EQ(renglon(l, "R-12 "), "R-12 PASA: Archivo de estudio .w06: escribir, leer y volver a escribir sin cambios "
                                   "(OQ-AR-01)");
    EXPECT_EQ(renglon(l, "R-11 ").rfind("R-11 FALLA: Errores:", 0), 0u) << renglon(l, "R-11 ");
    EXPECT_EQ(renglon(l, "R-01 ").rfind("R-01 FALLA: ", 0), 0u) << renglon(l, "R-01 ");  // its cases did not run
}

// A report longer than its sheet goes on over numbered pages: every text
// inside its page, the OQ table's heading again at the top of each page the
// table goes on to, "Página N de M" at the foot of each, the verdict and the
// signature lines together on the last.
TEST(InformeCalificacion, UnInformeLargoSigueEnPaginasNumeradas) {
    Calificacion c = Ejemplo(false);
    const CasoCalificacion modelo = c.operacion.casos.front();
    for (int i = 0; i < 150; ++i) {
        CasoCalificacion caso = modelo;
        caso.id = "OQ-XX-" + std::to_string(i + 1);
        c.operacion.casos.push_back(caso);
    }
    LienzoRegistro lienzo;
    ImprimeInformeCalificacion(lienzo, c);
    EXPECT_EQ(lienzo.TrabajosComenzados(), 1);
    EXPECT_EQ(lienzo.TrabajosTerminados(), 1);
    const int paginas = lienzo.Paginas();
    ASSERT_GE(paginas, 2);
    std::vector<int> pies(paginas + 1, 0), cabeceras(paginas + 1, 0);
    int paginaDictamen = 0, paginaRevisado = 0, ultimoCaso = 0;
    for (const TextoRegistrado& t : lienzo.Textos()) {
        ASSERT_GE(t.pagina, 1);
        ASSERT_LE(t.pagina, paginas);
        EXPECT_LE(t.y + lienzo.AltoFuente(), lienzo.AltoPagina()) << t.texto;
        if (t.texto == "Página " + std::to_string(t.pagina) + " de " + std::to_string(paginas)) ++pies[t.pagina];
        if (t.texto == "Tolerancia") ++cabeceras[t.pagina];
        if (t.texto.rfind("DICTAMEN:", 0) == 0) paginaDictamen = t.pagina;
        if (t.texto.rfind("Revisado por:", 0) == 0) paginaRevisado = t.pagina;
        if (t.texto == "OQ-XX-150") ultimoCaso = t.pagina;
    }
    for (int n = 1; n <= paginas; ++n)
        EXPECT_EQ(pies[n], 1) << "página " << n;
    ASSERT_GE(ultimoCaso, 2);
    for (int n = 1; n <= ultimoCaso; ++n)
        EXPECT_EQ(cabeceras[n], 1) << "página " << n;
    EXPECT_EQ(paginaDictamen, paginas);
    EXPECT_EQ(paginaRevisado, paginas);
}

}  // namespace
