#include "qualification/InformeCalificacion.h"

#include "printing/Lienzo.h"
#include "qualification/DatosReferencia.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

constexpr int kMaxNombres = 8;  // files named per list; the rest counted

std::string Lista(const std::vector<std::string>& nombres) {
    if (nombres.empty()) return "ninguno";
    std::string t;
    for (std::size_t i = 0; i < nombres.size() && i < kMaxNombres; ++i)
        t += (i ? ", " : "") + nombres[i];
    if (nombres.size() > kMaxNombres) t += " y " + std::to_string(nombres.size() - kMaxNombres) + " más";
    return t;
}

constexpr std::size_t kAnchoTexto = 110;  // characters of a line that lists names

// "titulo: a, b, c" over as many lines as it takes, the following ones indented.
void Envuelve(std::vector<std::string>& l, const std::string& titulo, const std::vector<std::string>& nombres) {
    std::string linea = titulo + ":";
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        const std::string pieza = " " + nombres[i] + (i + 1 < nombres.size() ? "," : "");
        if (linea.size() + pieza.size() > kAnchoTexto && linea.size() > titulo.size() + 1) {
            l.push_back(linea);
            linea = "   ";
        }
        linea += pieza;
    }
    l.push_back(nombres.empty() ? linea + " ninguna" : linea);
}

// The libraries from outside the program's folder, named by folder.
std::vector<std::string> BibliotecasNoCubiertas(const std::vector<std::string>& rutas) {
    std::map<std::string, std::vector<std::string>> porCarpeta;
    for (const std::string& r : rutas) {
        const std::size_t barra = r.find_last_of("/\\");
        porCarpeta[barra == std::string::npos ? "" : r.substr(0, barra)].push_back(r.substr(barra + 1));
    }
    std::vector<std::string> l = {"Bibliotecas del sistema no cubiertas por el manifiesto: " +
                                  std::to_string(rutas.size())};
    for (const auto& [carpeta, nombres] : porCarpeta)
        Envuelve(l, "  " + carpeta, nombres);
    return l;
}

std::vector<std::string> Encabezado(const Calificacion& c) {
    const DatosEquipo& e = c.equipo;
    const EntornoPrograma& p = c.entorno;
    std::vector<std::string> l = {
        kTituloCalificacion,
        "Programa: " + e.version + ", revisión " + e.revision,
        "Fecha y hora: " + c.fechaHora,
        "Equipo: " + e.equipo + "    Usuario: " + e.usuario,
        "Sistema operativo: " + e.sistema + "    Qt: " + e.qt,
        "Compilado con: " + p.compilador + "    Qt " + p.qtCompilado + "    Boost " + p.boost,
        "Bibliotecas de ejecución: C: " + p.bibliotecaC + "    C++: " + p.bibliotecaCxx};
    return l;
}

// What a passing installation check proves, and what it leaves to the reviewer.
constexpr const char* kAlcanceIQ[] = {
    "Alcance: prueba que los archivos entregados (no los ejecutables) son los fijados al compilar el programa,",
    "y que no falta ni sobra ninguno; no prueba los ejecutables, el manifiesto ni las bibliotecas del sistema.",
};

std::vector<std::string> BloqueInstalacion(const ResultadoInstalacion& r) {
    std::vector<std::string> l = {"CALIFICACIÓN DE LA INSTALACIÓN (IQ)", "Carpeta del programa: " + r.carpeta};
    if (!r.error.empty()) l.push_back("Error: " + r.error);
    l.push_back("Archivos del manifiesto: " + std::to_string(r.archivos) +
                "; correctos: " + std::to_string(r.correctos));
    l.push_back("Faltan: " + Lista(r.faltantes));
    l.push_back("Modificados: " + Lista(r.modificados));
    l.push_back("Sobran: " + Lista(r.sobrantes));
    l.push_back("Huellas fijadas en el programa: " + std::to_string(r.incorporadas) + " archivos");
    l.push_back("Líneas del manifiesto que no son las entregadas: " + Lista(r.manifiestoAlterado));
    if (!r.delInstalador.empty()) l.push_back("Escritos por el instalador: " + Lista(r.delInstalador));
    for (const EntradaManifiesto& e : r.aComparar)
        l.push_back("SHA-256 de " + e.ruta + ": " + (e.sha256.empty() ? "no se puede leer" : e.sha256));
    if (!r.aComparar.empty())
        l.push_back("Compare esas huellas con las de " + r.publicadas + " (acompaña a la entrega).");
    for (const char* t : kAlcanceIQ)
        l.push_back(t);
    l.push_back(std::string("IQ: ") + TextoVeredictoCalificacion(r.Pasa()));
    return l;
}

std::string LineaCaso(const CasoCalificacion& c) {
    std::string l = std::string(TextoVeredictoCalificacion(c.pasa)) + " | " + (c.id.empty() ? "" : c.id + " | ") +
                    c.nombre + " | " + c.fuente + " | " + c.esperado + " | " + c.obtenido + " | " + c.tolerancia;
    if (!c.detalle.empty()) l += " | " + c.detalle;
    return l;
}

// "OQ-SW-04 a OQ-SW-09": the IDs of a list, runs of one prefix with consecutive numbers joined.
std::string ListaIds(const std::vector<std::string>& ids) {
    auto prefijo = [](const std::string& id) { return id.substr(0, id.rfind('-') + 1); };
    auto numero = [](const std::string& id) { return std::atoi(id.c_str() + id.rfind('-') + 1); };
    std::string t;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t j = i;
        while (j + 1 < ids.size() && prefijo(ids[j + 1]) == prefijo(ids[i]) && numero(ids[j + 1]) == numero(ids[j]) + 1)
            ++j;
        t += (t.empty() ? "" : ", ") + ids[i] + (j > i ? (j == i + 1 ? ", " : " a ") + ids[j] : "");
        i = j + 1;
    }
    return t;
}

// One line per justification of a tolerance, with the cases it covers.
std::vector<std::string> Justificaciones(const std::vector<CasoCalificacion>& casos) {
    std::vector<std::pair<std::string, std::vector<std::string>>> grupos;
    for (const CasoCalificacion& c : casos) {
        if (c.justificacion.empty()) continue;
        auto it = std::find_if(grupos.begin(), grupos.end(), [&c](const auto& g) { return g.first == c.justificacion; });
        if (it == grupos.end()) it = grupos.insert(grupos.end(), {c.justificacion, {}});
        it->second.push_back(c.id);
    }
    std::vector<std::string> l;
    if (grupos.empty()) return l;
    l.push_back("Justificación de las tolerancias:");
    for (const auto& [texto, ids] : grupos)
        l.push_back(ListaIds(ids) + ": " + texto);
    return l;
}

// One line per requirement the OQ covers: PASA when every case it cites ran
// and passed, its text and those cases. Nothing for cases without IDs.
std::vector<std::string> Requisitos(const std::vector<CasoCalificacion>& casos) {
    std::vector<std::string> l;
    if (std::none_of(casos.begin(), casos.end(), [](const CasoCalificacion& c) { return !c.id.empty(); })) return l;
    l.push_back("Requisitos y casos que los cubren:");
    const DatosReferencia datos(RequisitosOperacionales());
    for (const RegistroReferencia* r : datos.Todos("requisito")) {
        if (r->valores.size() != 3) continue;
        std::istringstream lista(r->valores[2]);
        std::vector<std::string> ids;
        bool pasa = true;
        for (std::string id; lista >> id;) {
            ids.push_back(id);
            const auto caso =
                std::find_if(casos.begin(), casos.end(), [&id](const CasoCalificacion& c) { return c.id == id; });
            pasa = pasa && caso != casos.end() && caso->pasa;
        }
        l.push_back(r->valores[0] + " " + TextoVeredictoCalificacion(pasa && !ids.empty()) + ": " + r->valores[1] +
                    " (" + ListaIds(ids) + ")");
    }
    return l;
}

std::vector<std::string> Firmas() {
    return {"Ejecutado por: ______________________________    Fecha: ________________",
            "Revisado por:  ______________________________    Fecha: ________________"};
}

// The page: 600 dots per inch on a page 8 inches wide.
constexpr int kResolucion = 600;
constexpr int kAncho = 4800;
constexpr int kBorde = 120;
constexpr int kRenglon = 62;  // 7-point lines

constexpr int kCaracteresLinea = 150;
constexpr int kTamanoTabla = 6;    // points: the OQ table
constexpr int kRenglonTabla = 48;  // its lines
constexpr int kTamanoNotas = 6;    // points: the justifications and the sources under it
constexpr int kRenglonNotas = 48;  // their lines
constexpr int kSeparacionColumnas = 45;  // dots of blank between two columns (about 2 mm)
constexpr std::size_t kColumnaCaso = 2;  // where a failed case's detail starts
// The columns that give way when the table is too wide: case, source, expected, obtained.
constexpr std::size_t kColumnasFlexibles[] = {2, 3, 4, 5};
// Expected and obtained give way first, down to the width of a number at 15
// significant digits with its sign and exponent.
constexpr std::size_t kColumnasValores[] = {4, 5};
constexpr const char* kNumeroMasAncho = "-8.88888888888888E-308";

// The longest prefix of `texto` (whole UTF-8 characters), followed by "..."
// when cut, whose width on `lienzo` is at most `ancho`.
std::string Ajusta(const Lienzo& lienzo, const std::string& texto, int ancho) {
    if (lienzo.AnchoTexto(texto) <= ancho) return texto;
    std::string t = texto;
    while (!t.empty()) {
        do
            t.pop_back();
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80);
        if (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0xC0) t.pop_back();
        if (lienzo.AnchoTexto(t + "...") <= ancho) return t + "...";
    }
    return t;
}

// Where each column starts and how wide its texts may be: as wide as its
// widest text; when the whole does not fit the page, the flexible columns
// wider than a common limit are brought down to it (their texts cut).
std::vector<std::pair<int, int>> Columnas(const Lienzo& lienzo, const std::vector<std::vector<std::string>>& filas) {
    std::vector<int> anchos;
    for (const auto& f : filas)
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (anchos.size() <= i) anchos.push_back(0);
            anchos[i] = std::max(anchos[i], lienzo.AnchoTexto(f[i]));
        }
    int total = 0;
    for (int a : anchos)
        total += a + kSeparacionColumnas;
    const int disponible = kAncho - 2 * kBorde + kSeparacionColumnas;
    if (total > disponible)
        for (std::size_t i : kColumnasValores)
            if (i < anchos.size() && anchos[i] > lienzo.AnchoTexto(kNumeroMasAncho)) {
                total -= anchos[i] - lienzo.AnchoTexto(kNumeroMasAncho);
                anchos[i] = lienzo.AnchoTexto(kNumeroMasAncho);
            }
    for (int limite = kAncho; total > disponible && limite > 0; limite -= 10) {
        total = 0;
        for (std::size_t i = 0; i < anchos.size(); ++i) {
            if (std::find(std::begin(kColumnasFlexibles), std::end(kColumnasFlexibles), i) !=
                std::end(kColumnasFlexibles))
                anchos[i] = std::min(anchos[i], limite);
            total += anchos[i] + kSeparacionColumnas;
        }
    }
    std::vector<std::pair<int, int>> columnas;
    int x = kBorde;
    for (int a : anchos) {
        columnas.emplace_back(x, a);
        x += a + kSeparacionColumnas;
    }
    return columnas;
}

// The report's pages: each text goes below the last; what does not fit above
// the foot of the page goes to the next page (where the canvas has pages), the
// OQ table's heading again at its top. Every page ends with "Página N de M".
// Drawn twice: first counting the pages (`paginas` 0: nothing is drawn), then
// for real with their number known.
class Pagina {
public:
    Pagina(Lienzo& lienzo, int paginas)
        : lienzo_(lienzo), paginas_(paginas), alto_(lienzo.AltoPagina()) {}

    int Paginas() const { return pagina_; }

    void Linea(const std::string& texto, int tamano = 7) {
        // Below 7 points: the lines of the notes.
        const int alto = tamano > 7 ? kRenglon * 2 : tamano < 7 ? kRenglonNotas : kRenglon;
        Espacio(alto);
        lienzo_.PonTamanoFuente(tamano);
        Escribe(kBorde, y_, Ajusta(lienzo_, std::string(PrefijoCaracteres(texto, kCaracteresLinea)),
                                   kAncho - 2 * kBorde));
        y_ += alto;
    }
    // The table's heading: written now and again at the top of each page
    // the table goes on to, until FinTabla.
    void Cabecera(const std::vector<std::string>& celdas, const std::vector<std::pair<int, int>>& columnas) {
        Fila(celdas, columnas);
        cabecera_ = celdas;
        columnas_ = columnas;
    }
    void FinTabla() { cabecera_.clear(); }
    // A row of the table: each cell at its column, cut to the column's width.
    void Fila(const std::vector<std::string>& celdas, const std::vector<std::pair<int, int>>& columnas) {
        Espacio(kRenglonTabla);
        EscribeFila(celdas, columnas);
    }
    // What went wrong in a case, under its name.
    void Detalle(const std::string& texto, int x) {
        Espacio(kRenglonTabla);
        lienzo_.PonTamanoFuente(kTamanoTabla);
        Escribe(x, y_, Ajusta(lienzo_, "   " + texto, kAncho - kBorde - x));
        y_ += kRenglonTabla;
    }
    void Regla() {
        Espacio(kRenglon);
        if (paginas_ > 0) {
            lienzo_.MueveA(kBorde, y_ + kRenglon / 3);
            lienzo_.LineaA(kAncho - kBorde, y_ + kRenglon / 3);
        }
        y_ += kRenglon;
    }
    void Salto() { y_ += kRenglon / 2; }
    // Keeps the next `alto` together: a heading with what follows it.
    void Reserva(int alto) { Espacio(alto); }
    // The foot of the last page.
    void Termina() { Pie(); }

private:
    // Room for `alto` more below: when the page has no more, its foot and
    // the next page.
    void Espacio(int alto) {
        if (alto_ <= 0 || y_ == kBorde || y_ + alto <= alto_ - kBorde - kRenglon) return;
        Pie();
        if (paginas_ > 0 && !lienzo_.NuevaPagina()) return;
        ++pagina_;
        y_ = kBorde;
        if (!cabecera_.empty()) EscribeFila(cabecera_, columnas_);
    }
    void EscribeFila(const std::vector<std::string>& celdas, const std::vector<std::pair<int, int>>& columnas) {
        lienzo_.PonTamanoFuente(kTamanoTabla);
        for (std::size_t i = 0; i < celdas.size() && i < columnas.size(); ++i)
            Escribe(columnas[i].first, y_, Ajusta(lienzo_, celdas[i], columnas[i].second));
        y_ += kRenglonTabla;
    }
    void Pie() {
        if (paginas_ == 0) return;
        lienzo_.PonTamanoFuente(kTamanoNotas);
        const int y = alto_ > 0 ? std::max(y_, alto_ - kBorde - kRenglonNotas) : y_ + kRenglon;
        lienzo_.EscribeTexto(kBorde, y,
                             "Página " + std::to_string(pagina_) + " de " + std::to_string(paginas_));
    }
    void Escribe(int x, int y, const std::string& texto) {
        if (paginas_ > 0) lienzo_.EscribeTexto(x, y, texto);
    }

    Lienzo& lienzo_;
    const int paginas_;
    const int alto_;
    int pagina_ = 1;
    int y_ = kBorde;
    std::vector<std::string> cabecera_;
    std::vector<std::pair<int, int>> columnas_;
};

}  // namespace

const char* TextoVeredictoCalificacion(bool pasa) { return pasa ? "PASA" : "FALLA"; }

std::vector<std::pair<std::string, std::string>> DetallesCalificacion(const Calificacion& c, const std::string& pdf) {
    const std::vector<CasoCalificacion>& casos = c.operacion.casos;
    const auto pasan = std::count_if(casos.begin(), casos.end(), [](const CasoCalificacion& k) { return k.pasa; });
    std::vector<std::pair<std::string, std::string>> d = {
        {"dictamen", TextoVeredictoCalificacion(c.Pasa())},
        {"IQ", TextoVeredictoCalificacion(c.instalacion.Pasa())},
        {"OQ", std::to_string(pasan) + " de " + std::to_string(casos.size()) + " casos pasan"},
        {"carpeta", c.instalacion.carpeta},
    };
    if (!pdf.empty()) d.emplace_back("informe PDF", pdf);
    return d;
}

namespace {

std::string LineaRegistroPrograma(const std::string& falla) {
    return "Registro de auditoría del programa: " + falla + ".";
}

}  // namespace

std::vector<std::string> LineasInformeCalificacion(const Calificacion& c) {
    std::vector<std::string> l = Encabezado(c);
    for (const std::string& t : BibliotecasNoCubiertas(c.entorno.noCubiertas))
        l.push_back(t);
    l.push_back("");
    for (const std::string& t : BloqueInstalacion(c.instalacion))
        l.push_back(t);
    l.push_back("");
    l.push_back("CALIFICACIÓN DE LA OPERACIÓN (OQ)");
    l.push_back("Resultado | ID | Caso | Fuente | Esperado | Obtenido | Tolerancia");
    for (const CasoCalificacion& caso : c.operacion.casos)
        l.push_back(LineaCaso(caso));
    l.push_back("OQ: " + std::string(TextoVeredictoCalificacion(c.operacion.Pasa())) + " (" +
                std::to_string(c.operacion.casos.size()) + " casos)");
    l.push_back("");
    for (const std::string& t : Requisitos(c.operacion.casos))
        l.push_back(t);
    if (!Requisitos(c.operacion.casos).empty()) l.push_back("");
    for (const std::string& t : Justificaciones(c.operacion.casos))
        l.push_back(t);
    if (!Justificaciones(c.operacion.casos).empty()) l.push_back("");
    l.push_back("Fuentes:");
    for (const FuenteCalificacion& f : c.operacion.fuentes)
        l.push_back(f.nombre + ": " + f.cita);
    l.push_back("");
    if (!c.registroPrograma.empty()) {
        l.push_back(LineaRegistroPrograma(c.registroPrograma));
        l.push_back("");
    }
    l.push_back(std::string("DICTAMEN: ") + TextoVeredictoCalificacion(c.Pasa()));
    l.push_back("");
    for (const std::string& t : Firmas())
        l.push_back(t);
    return l;
}

namespace {

void DibujaInforme(Lienzo& lienzo, Pagina& p, const Calificacion& c) {
    const std::vector<std::string> encabezado = Encabezado(c);
    p.Linea(encabezado.front(), 12);
    for (std::size_t i = 1; i < encabezado.size(); ++i)
        p.Linea(encabezado[i]);
    for (const std::string& t : BibliotecasNoCubiertas(c.entorno.noCubiertas))
        p.Linea(t, 6);
    p.Regla();
    for (const std::string& t : BloqueInstalacion(c.instalacion))
        p.Linea(t);
    p.Regla();
    p.Linea("CALIFICACIÓN DE LA OPERACIÓN (OQ)");
    std::vector<std::vector<std::string>> filas = {{"Resultado", "ID", "Caso", "Fuente", "Esperado", "Obtenido",
                                                    "Tolerancia"}};
    for (const CasoCalificacion& caso : c.operacion.casos)
        filas.push_back({TextoVeredictoCalificacion(caso.pasa), caso.id, caso.nombre, caso.fuente, caso.esperado,
                         caso.obtenido, caso.tolerancia});
    lienzo.PonTamanoFuente(kTamanoTabla);
    const std::vector<std::pair<int, int>> columnas = Columnas(lienzo, filas);
    p.Cabecera(filas.front(), columnas);
    for (std::size_t i = 0; i < c.operacion.casos.size(); ++i) {
        p.Fila(filas[i + 1], columnas);
        if (!c.operacion.casos[i].detalle.empty()) p.Detalle(c.operacion.casos[i].detalle, columnas[kColumnaCaso].first);
    }
    p.FinTabla();
    p.Linea("OQ: " + std::string(TextoVeredictoCalificacion(c.operacion.Pasa())) + " (" +
            std::to_string(c.operacion.casos.size()) + " casos)");
    p.Regla();
    const std::vector<std::string> requisitos = Requisitos(c.operacion.casos);
    if (!requisitos.empty()) p.Reserva(kRenglonNotas * 4);
    for (const std::string& t : requisitos)
        p.Linea(t, kTamanoNotas);
    const std::vector<std::string> justificaciones = Justificaciones(c.operacion.casos);
    if (!justificaciones.empty()) {
        p.Reserva(kRenglonNotas * 4);
        for (const std::string& t : justificaciones)
            p.Linea(t, kTamanoNotas);
    }
    p.Reserva(kRenglonNotas * 4);
    p.Linea("Fuentes:", kTamanoNotas);
    for (const FuenteCalificacion& f : c.operacion.fuentes)
        p.Linea(f.nombre + ": " + f.cita, kTamanoNotas);
    p.Regla();
    if (!c.registroPrograma.empty()) p.Linea(LineaRegistroPrograma(c.registroPrograma));
    p.Reserva(kRenglon * 8);  // the verdict and the signatures on one page
    p.Linea(std::string("DICTAMEN: ") + TextoVeredictoCalificacion(c.Pasa()), 12);
    p.Salto();
    for (const std::string& t : Firmas()) {
        p.Salto();
        p.Linea(t, 9);
    }
}

}  // namespace

void ImprimeInformeCalificacion(Lienzo& lienzo, const Calificacion& c) {
    lienzo.PonResolucion(kResolucion);
    lienzo.PonAnchoPagina(kAncho);
    lienzo.ComienzaDocumento();
    lienzo.PonNombreFuente("ARIAL");
    lienzo.PonPasoFuente(PasoFuente::Variable);
    Pagina cuenta(lienzo, 0);
    DibujaInforme(lienzo, cuenta, c);
    Pagina p(lienzo, cuenta.Paginas());
    DibujaInforme(lienzo, p, c);
    p.Termina();
    lienzo.TerminaDocumento();
}
