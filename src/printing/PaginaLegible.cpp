#include "printing/PaginaLegible.h"

#include "printing/Lienzo.h"
#include "printing/MarcoPagina.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using Tipo = OperacionLienzo::Tipo;

constexpr const char* kPuntosSuspensivos = "…";

struct Fuente {
    std::string nombre;
    int tamano = 0;
    PasoFuente paso = PasoFuente::Predeterminado;
};

// A text of the draft, with the font it is drawn in and the room it has.
struct Pieza {
    std::size_t operacion = 0;  // its index in the draft
    Fuente fuente;
    int x = 0, y = 0, ancho = 0;
    int derecha = 0;        // where its room ends: the next text of its line or the edge
    bool vecina = false;    // whether a text follows it on its line
    bool centrada = false;  // wider than the page and centred on it
};

// What is drawn instead of a text that does not fit.
struct Arreglo {
    int tamano = 0;
    int x = 0;
    std::string texto;
    int nota = 0;  // its note, or 0
};

void PonFuente(Lienzo& l, const Fuente& f, int tamano) {
    l.PonNombreFuente(f.nombre);
    l.PonTamanoFuente(tamano);
    l.PonPasoFuente(f.paso);
}

std::size_t Caracteres(const std::string& texto) {
    std::size_t n = 0;
    for (unsigned char c : texto)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The first n characters of the text, without the blanks they end in.
std::string Prefijo(const std::string& texto, std::size_t n) {
    std::string p(PrefijoCaracteres(texto, n));
    while (!p.empty() && p.back() == ' ')
        p.pop_back();
    return p;
}

// The most characters of `texto` that, followed by `cola`, fit in `ancho`
// pixels in the current font (0 when not even the tail fits). Every character
// is at least a pixel wide, which bounds the search.
std::size_t CaracteresQueCaben(Lienzo& l, const std::string& texto, const std::string& cola, int ancho) {
    std::size_t bajo = 0;
    std::size_t alto = std::min(Caracteres(texto), static_cast<std::size_t>(std::max(ancho, 0)) + 16);
    while (bajo < alto) {
        const std::size_t medio = (bajo + alto + 1) / 2;
        if (l.AnchoTexto(Prefijo(texto, medio) + cola) <= ancho)
            bajo = medio;
        else
            alto = medio - 1;
    }
    return bajo;
}

// The text cut to `ancho` pixels, ending in "…" and `marca`.
std::string Corta(Lienzo& l, const std::string& texto, const std::string& marca, int ancho) {
    const std::string cola = kPuntosSuspensivos + marca;
    return Prefijo(texto, CaracteresQueCaben(l, texto, cola, ancho)) + cola;
}

std::vector<Pieza> Piezas(const std::vector<OperacionLienzo>& borrador, int anchoPagina) {
    std::vector<Pieza> piezas;
    Fuente fuente;
    for (std::size_t i = 0; i < borrador.size(); ++i) {
        const OperacionLienzo& o = borrador[i];
        if (o.tipo == Tipo::NombreFuente) fuente.nombre = o.texto;
        if (o.tipo == Tipo::TamanoFuente) fuente.tamano = o.valor;
        if (o.tipo == Tipo::PasoFuente) fuente.paso = static_cast<PasoFuente>(o.valor);
        if (o.tipo == Tipo::Texto && !o.texto.empty()) piezas.push_back({i, fuente, o.x, o.y, o.valor});
    }
    // Only a centred text wider than the page starts left of it.
    std::map<int, std::vector<Pieza*>> porRenglon;
    for (Pieza& p : piezas)
        porRenglon[p.y].push_back(&p);
    for (auto& [y, renglon] : porRenglon) {
        for (Pieza* p : renglon) {
            p->derecha = anchoPagina;
            p->centrada = p->x < 0;
            for (const Pieza* q : renglon)
                if (q->x > p->x && q->x <= p->derecha) {
                    p->derecha = q->x;
                    p->vecina = true;
                }
        }
    }
    return piezas;
}

bool Cabe(const Pieza& p) { return !p.centrada && p.x + p.ancho <= p.derecha; }

// The room a text that does not fit may take: up to a blank before the next
// text, or the whole width for a centred one.
int Disponible(Lienzo& l, const Pieza& p, int anchoPagina) {
    if (p.centrada) return anchoPagina;
    PonFuente(l, p.fuente, p.fuente.tamano);
    const int hueco = p.vecina ? l.AnchoTexto(" ") : 0;
    return p.derecha - p.x - hueco;
}

// The largest size below the text's own, down to `minimo`, at which it fits.
std::optional<int> TamanoQueCabe(Lienzo& l, const Pieza& p, const std::string& texto, int disponible,
                                 int minimo) {
    for (int tamano = p.fuente.tamano - 1; tamano >= minimo; --tamano) {
        PonFuente(l, p.fuente, tamano);
        // Longer than the room in characters: it cannot fit.
        const std::string_view parte = PrefijoCaracteres(texto, static_cast<std::size_t>(std::max(disponible, 0)) + 16);
        if (parte.size() == texto.size() && l.AnchoTexto(texto) <= disponible) return tamano;
    }
    return std::nullopt;
}

int XArreglo(const Pieza& p, int anchoPagina, int anchoTexto) {
    return p.centrada ? XCentrado(anchoPagina, anchoTexto) : p.x;
}

// The note's lines: "(n) " and the text, broken between words (inside a word
// too long for a line), the lines after the first indented by the mark; at
// most kRenglonesNota lines, the last ending in "…" when the text goes on.
std::vector<std::string> RenglonesNota(Lienzo& l, const std::string& texto, int ancho, int sangria) {
    std::vector<std::string> palabras;
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t fin = std::min(texto.find(' ', i), texto.size());
        if (fin > i) palabras.push_back(texto.substr(i, fin - i));
        i = fin + 1;
    }
    std::vector<std::string> renglones;
    std::string actual;
    auto limite = [&] { return renglones.empty() ? ancho : ancho - sangria; };
    bool sigue = false;  // text left over beyond the last line
    for (std::size_t w = 0; w < palabras.size() && !sigue; ++w) {
        std::string palabra = palabras[w];
        const std::string junto = actual.empty() ? palabra : actual + " " + palabra;
        if (l.AnchoTexto(junto) <= limite()) {
            actual = junto;
            continue;
        }
        if (!actual.empty()) renglones.push_back(std::exchange(actual, {}));
        while (!sigue && l.AnchoTexto(palabra) > limite()) {
            const std::size_t n = std::max<std::size_t>(1, CaracteresQueCaben(l, palabra, "", limite()));
            const std::size_t corte = PrefijoCaracteres(palabra, n).size();
            renglones.push_back(palabra.substr(0, corte));
            palabra.erase(0, corte);
            sigue = renglones.size() > static_cast<std::size_t>(kRenglonesNota);
        }
        actual = palabra;
        sigue = sigue || renglones.size() > static_cast<std::size_t>(kRenglonesNota);
    }
    if (!actual.empty()) renglones.push_back(actual);
    if (renglones.size() > static_cast<std::size_t>(kRenglonesNota)) {
        renglones.resize(kRenglonesNota);
        renglones.back() = Corta(l, renglones.back(), "", limite());
    }
    return renglones;
}

OperacionLienzo Operacion(Tipo tipo, int valor, std::string texto = {}) {
    return {tipo, 0, 0, valor, 0, std::move(texto)};
}

OperacionLienzo TextoEn(int x, int y, std::string texto) { return {Tipo::Texto, x, y, 0, 0, std::move(texto)}; }

// The lowest pixel the draft draws on.
int Abajo(const std::vector<OperacionLienzo>& borrador) {
    int abajo = 0;
    for (const OperacionLienzo& o : borrador) {
        if (o.tipo == Tipo::Texto && !o.texto.empty()) abajo = std::max(abajo, o.y + o.alto);
        if (o.tipo == Tipo::MueveA || o.tipo == Tipo::LineaA || o.tipo == Tipo::Marca)
            abajo = std::max(abajo, o.y + (o.tipo == Tipo::Marca ? o.valor : 0));
    }
    return abajo;
}

}  // namespace

std::string MarcaNota(int numero) { return "(" + std::to_string(numero) + ")"; }

PaginaLegible HazLegible(const std::vector<OperacionLienzo>& borrador, Lienzo& l, int tamanoMinimo) {
    const int anchoPagina = l.AnchoPagina();
    const std::vector<Pieza> piezas = Piezas(borrador, anchoPagina);

    // Texts that do not fit: drawn smaller, or cut (decided first, so that
    // their notes can be numbered in reading order).
    std::map<std::size_t, Arreglo> arreglos;  // by index in the draft
    std::vector<const Pieza*> cortadas;
    for (const Pieza& p : piezas) {
        if (Cabe(p)) continue;
        const int disponible = Disponible(l, p, anchoPagina);
        const std::string& texto = borrador[p.operacion].texto;
        if (const auto tamano = TamanoQueCabe(l, p, texto, disponible, tamanoMinimo)) {
            arreglos[p.operacion] = {*tamano, XArreglo(p, anchoPagina, l.AnchoTexto(texto)), texto, 0};
            continue;
        }
        cortadas.push_back(&p);
    }
    std::stable_sort(cortadas.begin(), cortadas.end(),
                     [](const Pieza* a, const Pieza* b) { return std::tie(a->y, a->x) < std::tie(b->y, b->x); });
    std::vector<std::string> notas;  // note n is notas[n - 1]
    for (const Pieza* p : cortadas) {
        const std::string& texto = borrador[p->operacion].texto;
        auto ya = std::find(notas.begin(), notas.end(), texto);
        if (ya == notas.end()) ya = notas.insert(notas.end(), texto);
        const int nota = static_cast<int>(ya - notas.begin()) + 1;
        const int disponible = Disponible(l, *p, anchoPagina);
        const int tamano = std::min(p->fuente.tamano, tamanoMinimo);
        PonFuente(l, p->fuente, tamano);
        const std::string cortado = Corta(l, texto, MarcaNota(nota), disponible);
        arreglos[p->operacion] = {tamano, XArreglo(*p, anchoPagina, l.AnchoTexto(cortado)), cortado, nota};
    }

    PaginaLegible r;
    r.notas = static_cast<int>(notas.size());
    Fuente fuente;
    for (std::size_t i = 0; i < borrador.size(); ++i) {
        const OperacionLienzo& o = borrador[i];
        if (o.tipo == Tipo::TamanoFuente) fuente.tamano = o.valor;
        const auto a = arreglos.find(i);
        if (a == arreglos.end()) {
            r.operaciones.push_back(o);
            continue;
        }
        r.operaciones.push_back(Operacion(Tipo::TamanoFuente, a->second.tamano));
        r.operaciones.push_back(TextoEn(a->second.x, o.y, a->second.texto));
        r.operaciones.push_back(Operacion(Tipo::TamanoFuente, fuente.tamano));
    }
    r.abajo = r.arribaNotas = Abajo(borrador);
    if (notas.empty()) return r;

    // The notes, under everything the page draws, from the left edge of its
    // texts, before the job ends.
    Fuente fuenteNota = cortadas.front()->fuente;
    fuenteNota.paso = PasoFuente::Predeterminado;
    PonFuente(l, fuenteNota, tamanoMinimo);
    const int alto = std::abs(l.AltoFuente());
    const int paso = std::max(1, alto * 6 / 5);
    int x0 = anchoPagina;
    for (const Pieza& p : piezas)
        if (!p.centrada) x0 = std::min(x0, std::max(p.x, 0));
    std::vector<OperacionLienzo> lineasNotas{Operacion(Tipo::NombreFuente, 0, fuenteNota.nombre),
                                             Operacion(Tipo::TamanoFuente, tamanoMinimo),
                                             Operacion(Tipo::PasoFuente, static_cast<int>(fuenteNota.paso))};
    int y = r.abajo + paso / 2;
    r.arribaNotas = y;
    for (std::size_t n = 0; n < notas.size(); ++n) {
        const std::string marca = MarcaNota(static_cast<int>(n) + 1) + " ";
        const int sangria = l.AnchoTexto(marca);
        const auto renglones = RenglonesNota(l, marca + notas[n], anchoPagina - x0, sangria);
        for (std::size_t j = 0; j < renglones.size(); ++j, y += paso)
            lineasNotas.push_back(TextoEn(j == 0 ? x0 : x0 + sangria, y, renglones[j]));
    }
    r.abajo = y - paso + alto;
    // Before the end of the job (the last one the draft ends).
    auto fin = std::find_if(r.operaciones.rbegin(), r.operaciones.rend(),
                            [](const OperacionLienzo& o) { return o.tipo == Tipo::Termina; });
    r.operaciones.insert(fin == r.operaciones.rend() ? r.operaciones.end() : std::prev(fin.base()),
                         lineasNotas.begin(), lineasNotas.end());
    return r;
}
