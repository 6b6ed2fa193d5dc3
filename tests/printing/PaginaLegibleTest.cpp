// Pages stay legible whatever the length of the study's titles: no two texts
// overlap, nothing passes the sheet, nothing is drawn below a readable size,
// and every whole title is on the page, in its place or as a note.
#include "printing/AyudaImpresion.h"
#include "printing/LienzoBorrador.h"
#include "printing/MarcoPagina.h"
#include "printing/PaginaDeskJet.h"
#include "printing/PaginaLaser.h"
#include "printing/PaginaLegible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// `largo` characters: the label, then words with accents.
std::string Titulo(const std::string& etiqueta, int largo) {
    const std::string relleno = " almacén acelerado ñandú 40 °C/75 % HR según método óptico";
    std::string t = etiqueta;
    while (CuentaCaracteres(t) < largo)
        t += relleno;
    return std::string(PrefijoCaracteres(t, static_cast<std::size_t>(largo)));
}

// A study of k conditions and n replicates whose column and row titles are
// all `largo` characters long.
Estudio EstudioConTitulos(int k, int n, int largo) {
    Estudio e = EstudioDePrueba(k, n);
    for (int c = 0; c <= k; ++c)
        e.TitulosColumna[c] = Titulo("C" + std::to_string(c), largo);
    for (int r = 1; r <= n; ++r)
        e.PonTituloMuestra(r, Titulo("M" + std::to_string(r), largo));
    return e;
}

struct Hoja {
    const char* nombre;
    double ancho, alto;  // printable inches: the sheet less a quarter-inch border
};
constexpr Hoja kHojas[] = {{"carta", 8.0, 10.5}, {"a4", 7.77, 11.19}, {"oficio", 8.0, 13.5}};

struct Pagina {
    bool laser, resultados;
};

void Imprime(LienzoGrabador& l, const Pagina& p, const Estudio& e, const AjustesImpresion& a) {
    const ResultadosEstabilidad r = ResultadosDePrueba(e.NumeroCondiciones());
    if (p.resultados && p.laser) PaginaLaser::ImprimeResultados(l, e, r, a, '.');
    if (p.resultados && !p.laser) PaginaDeskJet::ImprimeResultados(l, e, r, a, '.');
    if (!p.resultados && p.laser) PaginaLaser::ImprimeInformacion(l, e, a);
    if (!p.resultados && !p.laser) PaginaDeskJet::ImprimeInformacion(l, e, a);
}

// The page width of the last job: the one set for it, or the printable width.
int AnchoDelTrabajo(const LienzoGrabador& l) {
    int ancho = 0;
    for (const auto& c : l.Llamadas())
        if (c.tipo == LlamadaLienzo::Tipo::AnchoPagina) ancho = c.valor > 0 ? c.valor : ancho;
    return ancho > 0 ? ancho : l.AnchoImpreso();
}

struct Caja {
    int izquierda, arriba, derecha, abajo;
    std::string texto;
};

// What is wrong with the last page on `l`, one finding a line; empty when it
// is legible.
std::vector<std::string> Defectos(const LienzoGrabador& l, double altoPulgadas, const Estudio& e, bool resultados) {
    std::vector<std::string> defectos;
    const int ancho = AnchoDelTrabajo(l);
    const int alto = static_cast<int>(altoPulgadas * l.Resolucion() * ancho / l.AnchoImpreso());
    std::vector<Caja> cajas;
    for (const auto& t : l.Textos()) {
        if (t.texto.empty()) continue;
        const int h = AltoFuenteEnPixeles(t.tamano, l.Resolucion());
        cajas.push_back({t.x, t.y, t.x + CuentaCaracteres(t.texto) * h / 2, t.y + h, t.texto});
        // The size on the sheet, once the page is scaled to the printable width.
        if (t.tamano * l.AnchoImpreso() < kTamanoMinimoLegible * ancho)
            defectos.push_back("demasiado pequeño (" + std::to_string(t.tamano) + " pt): " + t.texto);
    }
    for (const Caja& c : cajas)
        if (c.izquierda < 0 || c.arriba < 0 || c.derecha > ancho || c.abajo > alto)
            defectos.push_back("fuera de la hoja: " + c.texto);
    for (std::size_t i = 0; i < cajas.size(); ++i)
        for (std::size_t j = i + 1; j < cajas.size(); ++j) {
            const Caja &a = cajas[i], &b = cajas[j];
            if (a.izquierda < b.derecha && b.izquierda < a.derecha && a.arriba < b.abajo && b.arriba < a.abajo)
                defectos.push_back("se encima: '" + a.texto + "' con '" + b.texto + "'");
        }
    // Every title whole, in its place or in a note; every cut text has its note.
    std::set<std::string> enteros;
    std::map<std::string, std::string> notas;  // mark -> whole text
    for (const Caja& c : cajas) {
        enteros.insert(c.texto);
        if (c.texto[0] == '(') {
            const auto fin = c.texto.find(") ");
            if (fin != std::string::npos) notas[c.texto.substr(0, fin + 1)] = c.texto.substr(fin + 2);
        }
    }
    std::set<std::string> enNotas;
    for (const auto& [marca, texto] : notas)
        enNotas.insert(texto);
    std::vector<std::string> titulos;
    for (int c = 1; c <= e.NumeroCondiciones(); ++c)
        titulos.push_back(e.TitulosColumna[c]);
    if (!resultados) {
        titulos.push_back(e.TitulosColumna[0]);
        for (int r = 1; r <= e.NumeroReplicas(); ++r)
            titulos.push_back(e.TituloMuestra(r));
    }
    for (const std::string& t : titulos)
        if (!enteros.count(t) && !enNotas.count(t)) defectos.push_back("falta el título: " + t);
    for (const Caja& c : cajas) {
        const auto puntos = c.texto.rfind("…(");
        if (puntos == std::string::npos || c.texto.back() != ')') continue;
        if (!notas.count(c.texto.substr(puntos + std::string("…").size())))
            defectos.push_back("sin nota: " + c.texto);
    }
    return defectos;
}

}  // namespace

// Titles of 8 to 60 characters, with accents, on both pages of both layouts,
// with both printer types, the three margins and the three sheets.
TEST(PaginaLegible, CualquierTituloQuedaLegibleYEntero) {
    const int largos[] = {8, 12, 16, 20, 40, 60};
    const Pagina paginas[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const int largo : largos)
        for (const Pagina& p : paginas)
            for (const TipoImpresora tipo : {TipoImpresora::DeskJet, TipoImpresora::LaserJet})
                for (const MargenImpresion margen :
                     {MargenImpresion::UnCm, MargenImpresion::UnoYMedioCm, MargenImpresion::DosCm})
                    for (const Hoja& hoja : kHojas)
                        for (const auto& [k, n] : {std::pair{10, 10}, std::pair{5, 3}}) {
                            const Estudio e = EstudioConTitulos(k, n, largo);
                            LienzoGrabador l(hoja.ancho, hoja.alto);
                            Imprime(l, p, e, {tipo, margen});
                            SCOPED_TRACE(std::to_string(largo) + " caracteres, " +
                                         (p.laser ? "laser" : "deskjet") + ", " +
                                         (p.resultados ? "resultados" : "información") + ", tipo " +
                                         std::to_string(static_cast<int>(tipo)) + ", margen " +
                                         std::to_string(static_cast<int>(margen)) + ", " + hoja.nombre +
                                         ", k " + std::to_string(k) + ", n " + std::to_string(n));
                            EXPECT_EQ(l.TrabajosTerminados(), 1);
                            const auto defectos = Defectos(l, hoja.alto, e, p.resultados);
                            EXPECT_TRUE(defectos.empty()) << defectos.size() << " defectos, el primero: "
                                                          << (defectos.empty() ? "" : defectos.front());
                        }
}

namespace {

using T = LlamadaLienzo::Tipo;

// A page at 300 dpi in a 10-point body (texts 42 pixels high, 21 pixels a
// character on the recording canvas): `textos` at (x, line), then a rule at
// y = 600 and the end of the job.
constexpr int kCentrado = -99999;  // x of a text centred on the page
struct Colocado {
    int x, renglon;
    std::string texto;
};
std::function<void(Lienzo&)> PaginaDe(std::vector<Colocado> textos) {
    return [textos](Lienzo& l) {
        l.PonResolucion(300);
        l.ComienzaDocumento();
        l.PonNombreFuente("ARIAL");
        l.PonTamanoFuente(10);
        l.PonPasoFuente(PasoFuente::Predeterminado);
        for (const Colocado& t : textos) {
            const int x = t.x == kCentrado ? XCentrado(l.AnchoPagina(), l.AnchoTexto(t.texto)) : t.x;
            l.EscribeTexto(x, t.renglon * 50, t.texto);
        }
        l.MueveA(0, 600);
        l.LineaA(l.AnchoPagina(), 600);
        l.TerminaDocumento();
    };
}

std::vector<LlamadaLienzo> LlamadasDelTrabajo(const LienzoGrabador& l) {
    const auto& ll = l.Llamadas();
    auto inicio = std::find_if(ll.rbegin(), ll.rend(), [](const LlamadaLienzo& c) { return c.tipo == T::Resolucion; });
    return {std::prev(inicio.base()), ll.end()};
}

}  // namespace

// A page whose texts fit is drawn call for call as its routine draws it.
TEST(PaginaLegible, UnaPaginaQueCabeSeDibujaTalCual) {
    LienzoGrabador directo, ajustado;
    const auto pagina = PaginaDe({{0, 1, "abc"}, {63, 1, "defgh"}, {2000, 2, std::string(19, 'x')}});
    pagina(directo);
    ImprimeAjustada(ajustado, pagina);
    const auto esperadas = directo.Llamadas();
    const auto obtenidas = LlamadasDelTrabajo(ajustado);
    ASSERT_EQ(obtenidas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(obtenidas[i].tipo, esperadas[i].tipo) << i;
        EXPECT_EQ(obtenidas[i].x, esperadas[i].x) << i;
        EXPECT_EQ(obtenidas[i].y, esperadas[i].y) << i;
        EXPECT_EQ(obtenidas[i].valor, esperadas[i].valor) << i;
        EXPECT_EQ(obtenidas[i].texto, esperadas[i].texto) << i;
    }
}

// A text that runs into the next one is drawn smaller, whole, in its place,
// leaving a blank before its neighbour; the body size comes back after it.
TEST(PaginaLegible, UnTextoQueSeEncimaSeAchica) {
    LienzoGrabador l;
    ImprimeAjustada(l, PaginaDe({{0, 1, "abcdef"}, {120, 1, "siguiente"}, {0, 2, "abajo"}}));
    // 120 - 21 = 99 pixels: 8 points (33 pixels high) gives 6 * 16.5 = 99.
    const auto textos = l.Textos();
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_EQ(textos[0].texto, "abcdef");
    EXPECT_EQ(textos[0].x, 0);
    EXPECT_EQ(textos[0].tamano, 8);
    EXPECT_EQ(textos[1].tamano, 10);
    EXPECT_EQ(textos[2].tamano, 10);
}

// What does not fit even at the readable size is cut with "…" and a mark, and
// its whole text is the note of that mark under the closing rule. Notes are
// numbered in reading order; a text cut twice has one note.
TEST(PaginaLegible, LoQueNoCabeSeCortaYVaEnteroAUnaNota) {
    const std::string largo1 = Titulo("Primero", 40), largo2 = Titulo("Segundo", 40);
    LienzoGrabador l;
    ImprimeAjustada(l, PaginaDe({{0, 3, largo2}, {300, 3, "x"}, {100, 1, largo1}, {400, 1, "y"},
                                 {0, 5, largo2}, {300, 5, "z"}}));
    // 300 - 21 = 279 pixels at 7 points (29 pixels high, 14 a character):
    // 19 characters, of which 4 are "…(n)".
    EXPECT_EQ(TextoEn(l, 100, 50), std::string(PrefijoCaracteres(largo1, 15)) + "…(1)");
    EXPECT_EQ(TextoEn(l, 0, 150), std::string(PrefijoCaracteres(largo2, 15)) + "…(2)");
    EXPECT_EQ(TextoEn(l, 0, 250), std::string(PrefijoCaracteres(largo2, 15)) + "…(2)");
    EXPECT_EQ(Busca(l, std::string(PrefijoCaracteres(largo2, 15)) + "…(2)").tamano, kTamanoMinimoLegible);
    const TextoGrabado nota1 = Busca(l, "(1) " + largo1), nota2 = Busca(l, "(2) " + largo2);
    EXPECT_EQ(nota1.x, 0);  // the left edge of the page's texts
    EXPECT_GT(nota1.y, 600);
    EXPECT_GT(nota2.y, nota1.y);
    EXPECT_EQ(nota2.tamano, kTamanoMinimoLegible);
    EXPECT_EQ(l.TrabajosTerminados(), 1);
    EXPECT_EQ(l.Llamadas().back().tipo, T::Termina);
}

// A centred text wider than the page (a long header) is fitted to the width
// and centred again.
TEST(PaginaLegible, UnTextoCentradoMasAnchoQueLaPaginaSeCentraDeNuevo) {
    LienzoGrabador l;
    const std::string ancho(150, 'E');  // 3150 pixels at 10 points on a 2400-pixel page
    ImprimeAjustada(l, PaginaDe({{kCentrado, 1, ancho}}));
    const auto textos = EnY(l, 50);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0].tamano, 7);  // 150 * 14.5 = 2175 pixels
    EXPECT_EQ(textos[0].texto, ancho);
    EXPECT_EQ(textos[0].x, (2400 - 150 * 29 / 2) / 2);
}

// A note longer than its lines allow is cut; its lines stay on the page.
TEST(PaginaLegible, UnaNotaMuyLargaSeCorta) {
    std::string enorme;
    for (int i = 0; i < 2000; ++i)
        enorme += "palabra ";
    LienzoGrabador l;
    ImprimeAjustada(l, PaginaDe({{0, 1, enorme}, {300, 1, "x"}}));
    std::vector<TextoGrabado> notas;
    for (const auto& t : l.Textos())
        if (t.y > 600) notas.push_back(t);
    ASSERT_EQ(notas.size(), static_cast<std::size_t>(kRenglonesNota));
    EXPECT_EQ(notas.front().texto.rfind("(1) palabra palabra", 0), 0u);
    EXPECT_EQ(notas.back().texto.substr(notas.back().texto.size() - std::string("…").size()), "…");
    for (const auto& t : notas)
        EXPECT_LE(t.x + CuentaCaracteres(t.texto) * 29 / 2, 2400) << t.texto;
}

// Notes that would pass the bottom of a short sheet make the page drawn
// wider, and so scaled down, until everything fits.
TEST(PaginaLegible, NotasQueNoCabenEnLaHojaLaAchican) {
    std::vector<Colocado> textos;
    for (int i = 0; i < 11; ++i) {
        textos.push_back({0, i, Titulo("Nota " + std::to_string(i), 60)});
        textos.push_back({300, i, "x"});
    }
    LienzoGrabador l(8.0, 2.5);  // 750 pixels high: the notes need more
    ImprimeAjustada(l, PaginaDe(textos));
    int ancho = 0;
    for (const auto& c : l.Llamadas())
        if (c.tipo == T::AnchoPagina && c.valor > 0) ancho = c.valor;
    ASSERT_GT(ancho, l.AnchoImpreso());
    const int alto = static_cast<int>(2.5 * 300 * ancho / l.AnchoImpreso());
    int abajo = 0;
    for (const auto& t : l.Textos())
        abajo = std::max(abajo, t.y + AltoFuenteEnPixeles(t.tamano, 300));
    EXPECT_LE(abajo, alto);
    EXPECT_EQ(l.AnchoPagina(), l.AnchoImpreso());  // the printable width again after the job
    for (int i = 0; i < 11; ++i)
        EXPECT_NE(Busca(l, "(" + std::to_string(i + 1) + ") " + Titulo("Nota " + std::to_string(i), 60)).y, -1) << i;
}

// The lab's name from the settings heads every page; one too wide for the
// sheet is fitted like any text, and its whole text is a note.
TEST(PaginaLegible, UnEncabezadoLargoSeAjustaALaHoja) {
    const std::string nombre = Titulo("Laboratorio", 200);
    const Estudio e = EstudioDePrueba(3, 3);
    for (const Pagina& p : {Pagina{false, false}, Pagina{false, true}, Pagina{true, false}, Pagina{true, true}}) {
        LienzoGrabador l;
        const ResultadosEstabilidad r = ResultadosDePrueba(3);
        if (p.laser && p.resultados) PaginaLaser::ImprimeResultados(l, e, r, {}, '.', nombre);
        if (p.laser && !p.resultados) PaginaLaser::ImprimeInformacion(l, e, {}, nombre);
        if (!p.laser && p.resultados) PaginaDeskJet::ImprimeResultados(l, e, r, {}, '.', nombre);
        if (!p.laser && !p.resultados) PaginaDeskJet::ImprimeInformacion(l, e, {}, nombre);
        SCOPED_TRACE(std::string(p.laser ? "laser" : "deskjet") + (p.resultados ? " resultados" : " información"));
        const auto defectos = Defectos(l, 10.5, e, p.resultados);
        EXPECT_TRUE(defectos.empty()) << defectos.front();
        const auto primera = EnY(l, 5 * (p.laser ? 100 : 50));
        ASSERT_EQ(primera.size(), 1u);
        EXPECT_EQ(primera[0].texto.rfind("Laboratorio almacén", 0), 0u) << primera[0].texto;
        EXPECT_EQ(primera[0].texto.substr(primera[0].texto.size() - 6), "…(1)");
        // The note, wider than the sheet too, goes on over the lines below it.
        const auto textos = l.Textos();
        std::string nota;
        for (std::size_t i = 0; i < textos.size(); ++i)
            if (textos[i].texto.rfind("(1) ", 0) == 0 || !nota.empty()) nota += (nota.empty() ? "" : " ") + textos[i].texto;
        EXPECT_EQ(nota, "(1) " + nombre);
        EXPECT_EQ(Busca(l, "Control de Calidad").tamano, 12);
    }
}
