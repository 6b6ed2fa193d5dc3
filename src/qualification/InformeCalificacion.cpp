#include "qualification/InformeCalificacion.h"

#include "printing/Lienzo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

std::vector<std::string> Encabezado(const Calificacion& c) {
    const DatosEquipo& e = c.equipo;
    return {kTituloCalificacion,
            "Programa: " + e.version + ", revisión " + e.revision,
            "Fecha y hora: " + c.fechaHora,
            "Equipo: " + e.equipo + "    Usuario: " + e.usuario,
            "Sistema operativo: " + e.sistema + "    Qt: " + e.qt};
}

std::vector<std::string> BloqueInstalacion(const ResultadoInstalacion& r) {
    std::vector<std::string> l = {"CALIFICACIÓN DE LA INSTALACIÓN (IQ)", "Carpeta del programa: " + r.carpeta};
    if (!r.error.empty()) l.push_back("Error: " + r.error);
    l.push_back("Archivos del manifiesto: " + std::to_string(r.archivos) +
                "; correctos: " + std::to_string(r.correctos));
    l.push_back("Faltan: " + Lista(r.faltantes));
    l.push_back("Modificados: " + Lista(r.modificados));
    l.push_back("Sobran: " + Lista(r.sobrantes));
    if (!r.delInstalador.empty()) l.push_back("Escritos por el instalador: " + Lista(r.delInstalador));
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
constexpr int kTamanoNotas = 5;    // points: the justifications and the sources under it
constexpr int kRenglonNotas = 42;  // their lines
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

class Pagina {
public:
    explicit Pagina(Lienzo& lienzo) : lienzo_(lienzo) {}
    void Linea(const std::string& texto, int tamano = 7) {
        lienzo_.PonTamanoFuente(tamano);
        lienzo_.EscribeTexto(kBorde, y_, Ajusta(lienzo_, std::string(PrefijoCaracteres(texto, kCaracteresLinea)),
                                                kAncho - 2 * kBorde));
        y_ += tamano > 7 ? kRenglon * 2 : tamano < 7 ? kRenglonNotas : kRenglon;
    }
    // A row of the table: each cell at its column, cut to the column's width.
    void Fila(const std::vector<std::string>& celdas, const std::vector<std::pair<int, int>>& columnas) {
        lienzo_.PonTamanoFuente(kTamanoTabla);
        for (std::size_t i = 0; i < celdas.size() && i < columnas.size(); ++i)
            lienzo_.EscribeTexto(columnas[i].first, y_, Ajusta(lienzo_, celdas[i], columnas[i].second));
        y_ += kRenglonTabla;
    }
    // What went wrong in a case, under its name.
    void Detalle(const std::string& texto, int x) {
        lienzo_.PonTamanoFuente(kTamanoTabla);
        lienzo_.EscribeTexto(x, y_, Ajusta(lienzo_, "   " + texto, kAncho - kBorde - x));
        y_ += kRenglonTabla;
    }
    void Regla() {
        lienzo_.MueveA(kBorde, y_ + kRenglon / 3);
        lienzo_.LineaA(kAncho - kBorde, y_ + kRenglon / 3);
        y_ += kRenglon;
    }
    // Short lines in two columns, down the left half and then the right.
    void DosColumnas(const std::vector<std::string>& lineas) {
        lienzo_.PonTamanoFuente(kTamanoNotas);
        const std::size_t mitad = (lineas.size() + 1) / 2;
        const int medio = (kAncho - 2 * kBorde) / 2;
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            const int x = i < mitad ? kBorde : kBorde + medio + kSeparacionColumnas;
            lienzo_.EscribeTexto(x, y_ + static_cast<int>(i % mitad) * kRenglonNotas,
                                 Ajusta(lienzo_, lineas[i], medio - kSeparacionColumnas));
        }
        y_ += static_cast<int>(mitad) * kRenglonNotas;
    }
    void Salto() { y_ += kRenglon / 2; }

private:
    Lienzo& lienzo_;
    int y_ = kBorde;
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

std::vector<std::string> LineasInformeCalificacion(const Calificacion& c) {
    std::vector<std::string> l = Encabezado(c);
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
    for (const std::string& t : Justificaciones(c.operacion.casos))
        l.push_back(t);
    if (!Justificaciones(c.operacion.casos).empty()) l.push_back("");
    l.push_back("Fuentes:");
    for (const FuenteCalificacion& f : c.operacion.fuentes)
        l.push_back(f.nombre + ": " + f.cita);
    l.push_back("");
    l.push_back(std::string("DICTAMEN: ") + TextoVeredictoCalificacion(c.Pasa()));
    l.push_back("");
    for (const std::string& t : Firmas())
        l.push_back(t);
    return l;
}

void ImprimeInformeCalificacion(Lienzo& lienzo, const Calificacion& c) {
    lienzo.PonResolucion(kResolucion);
    lienzo.PonAnchoPagina(kAncho);
    lienzo.ComienzaDocumento();
    lienzo.PonNombreFuente("ARIAL");
    lienzo.PonPasoFuente(PasoFuente::Variable);
    Pagina p(lienzo);
    const std::vector<std::string> encabezado = Encabezado(c);
    p.Linea(encabezado.front(), 12);
    for (std::size_t i = 1; i < encabezado.size(); ++i)
        p.Linea(encabezado[i]);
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
    p.Fila(filas.front(), columnas);
    for (std::size_t i = 0; i < c.operacion.casos.size(); ++i) {
        p.Fila(filas[i + 1], columnas);
        if (!c.operacion.casos[i].detalle.empty()) p.Detalle(c.operacion.casos[i].detalle, columnas[kColumnaCaso].first);
    }
    p.Linea("OQ: " + std::string(TextoVeredictoCalificacion(c.operacion.Pasa())) + " (" +
            std::to_string(c.operacion.casos.size()) + " casos)");
    p.Regla();
    const std::vector<std::string> justificaciones = Justificaciones(c.operacion.casos);
    if (!justificaciones.empty()) {
        p.Linea(justificaciones.front(), kTamanoNotas);
        p.DosColumnas({justificaciones.begin() + 1, justificaciones.end()});
    }
    p.Linea("Fuentes:", kTamanoNotas);
    for (const FuenteCalificacion& f : c.operacion.fuentes)
        p.Linea(f.nombre + ": " + f.cita, kTamanoNotas);
    p.Regla();
    p.Linea(std::string("DICTAMEN: ") + TextoVeredictoCalificacion(c.Pasa()), 12);
    p.Salto();
    for (const std::string& t : Firmas()) {
        p.Salto();
        p.Linea(t, 9);
    }
    lienzo.TerminaDocumento();
}
