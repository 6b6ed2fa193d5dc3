#include "qualification/InformeCalificacion.h"

#include "printing/Lienzo.h"

#include <algorithm>
#include <cmath>
#include <map>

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
    std::string l = std::string(TextoVeredictoCalificacion(c.pasa)) + " | " + c.nombre + " | " + c.fuente + " | " +
                    c.esperado + " | " + c.obtenido + " | " + c.tolerancia;
    if (!c.detalle.empty()) l += " | " + c.detalle;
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

struct Columna {
    int x;
    int caracteres;  // the most characters it shows
};
constexpr Columna kColumnas[] = {{kBorde, 6},         {kBorde + 210, 66},  {kBorde + 2160, 24},
                                 {kBorde + 2880, 20}, {kBorde + 3480, 20}, {kBorde + 4080, 20}};
constexpr int kCaracteresLinea = 150;

class Pagina {
public:
    explicit Pagina(Lienzo& lienzo) : lienzo_(lienzo) {}
    void Linea(const std::string& texto, int tamano = 7) {
        lienzo_.PonTamanoFuente(tamano);
        lienzo_.EscribeTexto(kBorde, y_, std::string(PrefijoCaracteres(texto, kCaracteresLinea)));
        y_ += tamano > 7 ? kRenglon * 2 : kRenglon * std::min(tamano, 7) / 7;
    }
    void Fila(const std::vector<std::string>& celdas) {
        lienzo_.PonTamanoFuente(7);
        for (std::size_t i = 0; i < celdas.size() && i < std::size(kColumnas); ++i)
            lienzo_.EscribeTexto(kColumnas[i].x, y_,
                                 std::string(PrefijoCaracteres(celdas[i], kColumnas[i].caracteres)));
        y_ += kRenglon;
    }
    // What went wrong in a case, under its name.
    void Detalle(const std::string& texto) {
        lienzo_.PonTamanoFuente(7);
        lienzo_.EscribeTexto(kColumnas[1].x, y_, "   " + std::string(PrefijoCaracteres(texto, kCaracteresLinea - 10)));
        y_ += kRenglon;
    }
    void Regla() {
        lienzo_.MueveA(kBorde, y_ + kRenglon / 3);
        lienzo_.LineaA(kAncho - kBorde, y_ + kRenglon / 3);
        y_ += kRenglon;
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
    for (const std::string& t : BibliotecasNoCubiertas(c.entorno.noCubiertas))
        l.push_back(t);
    l.push_back("");
    for (const std::string& t : BloqueInstalacion(c.instalacion))
        l.push_back(t);
    l.push_back("");
    l.push_back("CALIFICACIÓN DE LA OPERACIÓN (OQ)");
    l.push_back("Resultado | Caso | Fuente | Esperado | Obtenido | Tolerancia");
    for (const CasoCalificacion& caso : c.operacion.casos)
        l.push_back(LineaCaso(caso));
    l.push_back("OQ: " + std::string(TextoVeredictoCalificacion(c.operacion.Pasa())) + " (" +
                std::to_string(c.operacion.casos.size()) + " casos)");
    l.push_back("");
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
    for (const std::string& t : BibliotecasNoCubiertas(c.entorno.noCubiertas))
        p.Linea(t, 6);
    p.Regla();
    for (const std::string& t : BloqueInstalacion(c.instalacion))
        p.Linea(t);
    p.Regla();
    p.Linea("CALIFICACIÓN DE LA OPERACIÓN (OQ)");
    p.Fila({"Result.", "Caso", "Fuente", "Esperado", "Obtenido", "Tolerancia"});
    for (const CasoCalificacion& caso : c.operacion.casos) {
        p.Fila({TextoVeredictoCalificacion(caso.pasa), caso.nombre, caso.fuente, caso.esperado, caso.obtenido,
                caso.tolerancia});
        if (!caso.detalle.empty()) p.Detalle(caso.detalle);
    }
    p.Linea("OQ: " + std::string(TextoVeredictoCalificacion(c.operacion.Pasa())) + " (" +
            std::to_string(c.operacion.casos.size()) + " casos)");
    p.Regla();
    p.Linea("Fuentes:");
    for (const FuenteCalificacion& f : c.operacion.fuentes)
        p.Linea(f.nombre + ": " + f.cita);
    p.Regla();
    p.Linea(std::string("DICTAMEN: ") + TextoVeredictoCalificacion(c.Pasa()), 12);
    p.Salto();
    for (const std::string& t : Firmas()) {
        p.Salto();
        p.Linea(t, 9);
    }
    lienzo.TerminaDocumento();
}
