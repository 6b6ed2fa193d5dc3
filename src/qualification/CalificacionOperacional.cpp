#include "qualification/CalificacionOperacional.h"

#include "analysis/DistribucionDunnett.h"
#include "analysis/TablaDunnett.h"
#include "base/FormatoGeneral.h"
#include "base/Version.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "printing/ImprimePagina.h"
#include "printing/LienzoRegistro.h"
#include "qualification/DatosIncrustados.h"
#include "qualification/DatosReferencia.h"
#include "results/LineasInforme.h"
#include "results/TextosResultados.h"
#include "studyfile/ArchivoEstudio.h"

#include <boost/math/distributions/students_t.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

using Racional = boost::multiprecision::cpp_rational;
using Entero = boost::multiprecision::cpp_int;

constexpr char kSeparador = '.';

std::string Numero(double v) { return FormatoGeneral(v, 15, kSeparador); }

// A decimal text as the exact rational number it names.
Racional RacionalDeDecimal(const std::string& texto) {
    const bool negativo = !texto.empty() && texto[0] == '-';
    const std::string digitos = negativo ? texto.substr(1) : texto;
    const std::size_t punto = digitos.find('.');
    const std::string entero = digitos.substr(0, punto);
    const std::string fraccion = punto == std::string::npos ? std::string() : digitos.substr(punto + 1);
    if (entero.empty() || (entero + fraccion).find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("'" + texto + "' no es un decimal");
    Racional r(Entero(entero + fraccion), boost::multiprecision::pow(Entero(10), fraccion.size()));
    return negativo ? Racional(-r) : r;
}

double Doble(const Racional& r) { return r.convert_to<double>(); }

// A case comparing a number, with a relative or an absolute tolerance.
CasoCalificacion CasoNumero(std::string nombre, std::string fuente, double esperado, double obtenido,
                            double tolerancia, bool relativa) {
    CasoCalificacion c;
    c.nombre = std::move(nombre);
    c.fuente = std::move(fuente);
    c.esperado = Numero(esperado);
    c.obtenido = Numero(obtenido);
    c.tolerancia = FormatoGeneral(tolerancia, 6, kSeparador) + (relativa ? " rel." : "");
    const double limite = relativa ? tolerancia * std::fabs(esperado) : tolerancia;
    c.pasa = std::isfinite(obtenido) && std::fabs(obtenido - esperado) <= limite;
    if (!c.pasa) c.detalle = "diferencia " + FormatoGeneral(obtenido - esperado, 6, kSeparador);
    return c;
}

CasoCalificacion CasoFallido(std::string nombre, std::string fuente, const std::string& motivo) {
    CasoCalificacion c;
    c.nombre = std::move(nombre);
    c.fuente = std::move(fuente);
    c.esperado = "-";
    c.obtenido = "error: " + motivo;
    c.tolerancia = "-";
    c.detalle = motivo;
    return c;
}

// A study from its columns of decimal texts (the initial one first).
Estudio EstudioDeColumnas(const std::vector<std::vector<std::string>>& columnas) {
    Estudio e;
    e.Condiciones = std::to_string(columnas.size() - 1);
    e.Replicas = std::to_string(columnas.front().size());
    e.AceptaReplicaciones();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        for (std::size_t r = 0; r < columnas[c].size(); ++r)
            e.PonDato(static_cast<int>(c), static_cast<int>(r + 1), columnas[c][r]);
    return e;
}

std::vector<std::vector<std::string>> Grupos(const DatosReferencia& datos, const std::string& clave) {
    std::vector<std::vector<std::string>> grupos;
    for (const RegistroReferencia* r : datos.Todos(clave))
        grupos.push_back(r->valores);
    return grupos;
}

struct Contexto {
    const ProgramaCalificado& programa;
    ResultadoOperacional& resultado;
    void Agrega(CasoCalificacion c) { resultado.casos.push_back(std::move(c)); }
    void Fuente(std::string nombre, std::string cita) {
        resultado.fuentes.push_back({std::move(nombre), std::move(cita)});
    }
};

// NIST StRD SiRstv as a study: instrument 1 initial, 2 to 5 conditions.
void CasosSiRstv(Contexto& ctx) {
    const DatosReferencia datos(kDatosSiRstv);
    const std::string fuente = "NIST StRD SiRstv";
    ctx.Fuente(fuente, datos.Texto("fuente"));
    const auto grupos = Grupos(datos, "grupo");
    const ResultadosEstabilidad res = ctx.programa.calcula(EstudioDeColumnas(grupos), kSeparador);
    ctx.Agrega(CasoNumero("SiRstv: cuadrado medio del error (certificado)", fuente, datos.Numero("cm_dentro"),
                          res.CMError, 1e-10, true));
    ctx.Agrega(CasoNumero("SiRstv: grados de libertad del error (certificado)", fuente,
                          datos.Numero("gl_dentro"), res.GLError, 0, false));
    const double n = static_cast<double>(grupos.front().size());
    double sumaEntre = 0;
    for (std::size_t j = 0; j < grupos.size(); ++j) {
        Racional suma = 0;
        for (const std::string& v : grupos[j])
            suma += RacionalDeDecimal(v);
        const std::string nombre = "SiRstv: media del instrumento " + std::to_string(j + 1) + " (exacta)";
        ctx.Agrega(CasoNumero(nombre, fuente, Doble(suma / Racional(grupos[j].size())), res.Media[j], 1e-10,
                              true));
        sumaEntre += (res.Media[j] - res.PromedioTotal) * (res.Media[j] - res.PromedioTotal);
    }
    const double cmEntre = n * sumaEntre / static_cast<double>(grupos.size() - 1);
    ctx.Agrega(CasoNumero("SiRstv: cuadrado medio entre instrumentos (certificado)", fuente,
                          datos.Numero("cm_entre"), cmEntre, 1e-10, true));
}

// The mean square error of decimal values, or of the doubles they read as, exactly.
Racional CuadradoMedioExacto(const std::vector<std::vector<Racional>>& grupos) {
    Racional suma = 0;
    std::size_t valores = 0;
    for (const auto& g : grupos) {
        Racional media = 0;
        for (const Racional& x : g)
            media += x;
        media /= Racional(g.size());
        for (const Racional& x : g)
            suma += (x - media) * (x - media);
        valores += g.size();
    }
    return suma / Racional(valores - grupos.size());
}

void CasosTreceDigitos(Contexto& ctx) {
    const DatosReferencia datos(kDatosTreceDigitos);
    const std::string fuente = "13 cifras (SmLs07)";
    ctx.Fuente(fuente, datos.Texto("fuente"));
    const auto grupos = Grupos(datos, "grupo");
    std::vector<std::vector<Racional>> binarios, decimales;
    for (const auto& g : grupos) {
        binarios.emplace_back();
        decimales.emplace_back();
        for (const std::string& v : g) {
            binarios.back().push_back(Racional(NumeroDeReferencia(v)));  // exact value of the double
            decimales.back().push_back(RacionalDeDecimal(v));
        }
    }
    const ResultadosEstabilidad res = ctx.programa.calcula(EstudioDeColumnas(grupos), kSeparador);
    ctx.Agrega(CasoNumero("13 cifras: CME frente al exacto de los binarios leídos", fuente,
                          Doble(CuadradoMedioExacto(binarios)), res.CMError, 1e-10, true));
    // The decimals 1000000000000.x are read to the nearest 2^-13 (1.2E-4): a
    // difference of 0.1 keeps about three digits.
    const double decimal = Doble(CuadradoMedioExacto(decimales));
    CasoCalificacion c = CasoNumero("13 cifras: CME frente al exacto decimal (" +
                                        datos.Texto("cm_dentro_decimal") + ")",
                                    fuente, decimal, res.CMError, 1e-3, true);
    ctx.Agrega(std::move(c));
}

int GradosDeTabla(int gl, const std::vector<double>& tabulados) {
    int r = gl;  // below the first tabulated df the table holds the exact value at the study's df
    for (double t : tabulados)
        if (t <= gl) r = static_cast<int>(t);
    return r;
}

void CasosDunnett(Contexto& ctx) {
    const DatosReferencia datos(kDatosDunnett);
    const std::string fuente = "Dunnett (1955)";
    ctx.Fuente(fuente, datos.Texto("fuente"));
    for (const RegistroReferencia* r : datos.Todos("valor")) {
        const std::vector<double> v = DatosReferencia::Numeros(*r);
        const int k = static_cast<int>(v[0]), gl = static_cast<int>(v[1]);
        ctx.Agrega(CasoNumero("t de Dunnett exacta c(" + r->valores[0] + ", " + r->valores[1] + ")", fuente, v[2],
                              ctx.programa.valorExacto(k, gl), v[3], false));
    }
    const std::string student = "t de Student, Boost.Math";
    ctx.Fuente(student, "Cuantil 97.5 % de la t de Student, Boost.Math students_t_distribution");
    const std::vector<double> gradosStudent = DatosReferencia::Numeros(datos.Uno("student"));
    for (std::size_t i = 1; i < gradosStudent.size(); ++i) {
        const int gl = static_cast<int>(gradosStudent[i]);
        const boost::math::students_t_distribution<double> t(gl);
        ctx.Agrega(CasoNumero("t de Dunnett exacta con k = 1, " + std::to_string(gl) + " gl = t de Student",
                              student, boost::math::quantile(boost::math::complement(t, 0.025)),
                              ctx.programa.valorExacto(1, gl), 1e-9, false));
    }
    // Every printed cell: the exact value at the table's df, rounded to two
    // decimals; the documented boundary cells within 0.005 of it.
    const std::vector<double> tabulados = DatosReferencia::Numeros(datos.Uno("gl_tabulados"));
    std::vector<std::pair<int, int>> fronteras;
    for (const RegistroReferencia* r : datos.Todos("frontera"))
        fronteras.emplace_back(std::stoi(r->valores[0]), std::stoi(r->valores[1]));
    auto esFrontera = [&](int k, int n) {
        for (const auto& f : fronteras)
            if (f.first == k && f.second == n) return true;
        return false;
    };
    for (int k = 2; k <= 10; ++k) {
        CasoCalificacion c;
        c.nombre = "Tabla de Dunnett, k = " + std::to_string(k) + ", n = 2 a 10";
        c.fuente = fuente;
        c.tolerancia = "2 decimales";
        c.pasa = true;
        int iguales = 0;
        for (int n = 2; n <= 10; ++n) {
            const int gl = (k + 1) * (n - 1);
            const double exacto = ctx.programa.valorExacto(k, GradosDeTabla(gl, tabulados));
            const double celda = ctx.programa.celdaTabla(k, gl);
            const double redondeado = std::round(exacto * 100) / 100;
            const bool bien = esFrontera(k, n) ? std::fabs(celda - exacto) <= 0.005 + 1e-5
                                               : std::fabs(celda - redondeado) < 1e-9;
            if (bien) {
                ++iguales;
            } else {
                c.pasa = false;
                c.detalle += (c.detalle.empty() ? "" : "; ") + std::string("celda k = ") + std::to_string(k) +
                             ", n = " + std::to_string(n) + " (gl " + std::to_string(gl) + "): " +
                             FormatoGeneral(celda, 6, kSeparador) + " frente a " +
                             FormatoGeneral(exacto, 8, kSeparador);
            }
        }
        c.esperado = "9 celdas = exacta";
        c.obtenido = std::to_string(iguales) + " de 9";
        ctx.Agrega(std::move(c));
    }
    for (const auto& [k, n] : fronteras) {
        const int gl = (k + 1) * (n - 1);
        const int glTabla = GradosDeTabla(gl, tabulados);
        CasoCalificacion c = CasoNumero("Celda frontera k = " + std::to_string(k) + ", n = " + std::to_string(n) +
                                            " (a " + std::to_string(glTabla) + " gl): impresa frente a exacta",
                                        fuente, ctx.programa.valorExacto(k, glTabla), ctx.programa.celdaTabla(k, gl),
                                        0.005 + 1e-5, false);
        ctx.Agrega(std::move(c));
    }
}

// The worked example as a study.
Estudio EstudioEjemploDe(const DatosReferencia& datos) {
    Estudio e = EstudioDeColumnas(Grupos(datos, "columna"));
    e.Metodo = datos.Uno("metodo").valores.at(0);
    e.Analista = datos.Uno("analista").valores.at(0);
    e.Fecha = datos.Uno("fecha").valores.at(0);
    return e;
}

// Compares two lists of texts; the first difference as the detail.
CasoCalificacion CasoTextos(std::string nombre, std::string fuente, const std::vector<std::string>& esperados,
                            const std::vector<std::string>& obtenidos) {
    CasoCalificacion c;
    c.nombre = std::move(nombre);
    c.fuente = std::move(fuente);
    c.esperado = std::to_string(esperados.size()) + " textos";
    c.tolerancia = "byte a byte";
    std::size_t iguales = 0;
    for (std::size_t i = 0; i < std::min(esperados.size(), obtenidos.size()); ++i)
        if (esperados[i] == obtenidos[i]) ++iguales;
    c.obtenido = std::to_string(iguales) + " de " + std::to_string(obtenidos.size()) + " iguales";
    c.pasa = esperados == obtenidos;
    for (std::size_t i = 0; !c.pasa && i < std::max(esperados.size(), obtenidos.size()); ++i) {
        const std::string e = i < esperados.size() ? esperados[i] : "<nada>";
        const std::string o = i < obtenidos.size() ? obtenidos[i] : "<nada>";
        if (e != o) {
            c.detalle = "texto " + std::to_string(i + 1) + ": se esperaba '" + e + "' y se obtuvo '" + o + "'";
            break;
        }
    }
    return c;
}

void CasosEjemplo(Contexto& ctx) {
    const DatosReferencia datos(kDatosEjemplo);
    const std::string fuente = "Ejemplo resuelto";
    ctx.Fuente(fuente, datos.Texto("fuente"));
    const Estudio e = EstudioEjemploDe(datos);
    const ResultadosEstabilidad res = ctx.programa.calcula(e, kSeparador);
    const TextosResultados textos = TextosVentanaResultados(e, res, kSeparador);
    std::vector<std::string> esperados, obtenidos;
    for (const char* clave : {"medias", "desviaciones"})
        for (const RegistroReferencia* r : datos.Todos(clave))
            esperados.insert(esperados.end(), r->valores.begin(), r->valores.end());
    for (const auto* tabla : {&textos.Dunet, &textos.Interv})
        for (std::size_t f = 1; f < tabla->size(); ++f)  // row 0: the column titles
            obtenidos.insert(obtenidos.end(), (*tabla)[f].begin(), (*tabla)[f].end());
    for (const RegistroReferencia* r : datos.Todos("memo"))
        esperados.push_back(r->valores.at(0));
    obtenidos.insert(obtenidos.end(), textos.Memo.begin(), textos.Memo.end());
    ctx.Agrega(CasoTextos("Ejemplo: cifras de la ventana de resultados", fuente, esperados, obtenidos));

    std::vector<std::string> informe;
    for (const RegistroReferencia* r : datos.Todos("informe"))
        informe.push_back(r->valores.at(0));
    std::vector<std::string> lineas = InformeParteA(e);
    const std::vector<std::string> parteB = InformeParteB(e, res, kSeparador);
    lineas.insert(lineas.end(), parteB.begin(), parteB.end());
    ctx.Agrega(CasoTextos("Ejemplo: texto del informe", fuente, informe, lineas));
}

void CasosSupuestos(Contexto& ctx) {
    const DatosReferencia sw(kDatosShapiroWilk);
    const std::string fuente = "Shapiro y Wilk (1965)", royston = "Royston (1995)";
    ctx.Fuente(fuente, sw.Texto("fuente"));
    ctx.Fuente(royston, sw.Texto("fuente_royston"));
    const PruebaSupuesto p = ctx.programa.shapiroWilk(DatosReferencia::Numeros(sw.Uno("valores")));
    if (!p.estadistico || !p.p) {
        ctx.Agrega(CasoFallido("Shapiro–Wilk, pesos de 11 hombres", fuente, p.motivo));
    } else {
        ctx.Agrega(CasoNumero("Shapiro–Wilk W, pesos de 11 hombres (publicado)", fuente, sw.Numero("w_publicado"),
                              *p.estadistico, sw.Numero("tolerancia_w_publicado"), false));
        ctx.Agrega(CasoNumero("Shapiro–Wilk W, pesos de 11 hombres (AS R94)", royston, sw.Numero("w_royston"),
                              *p.estadistico, sw.Numero("tolerancia_w_royston"), false));
        ctx.Agrega(CasoNumero("Shapiro–Wilk p, pesos de 11 hombres (AS R94)", royston, sw.Numero("p_royston"),
                              *p.p, sw.Numero("tolerancia_p_royston"), false));
    }
    const DatosReferencia gear(kDatosGear);
    const std::string nist = "NIST e-Handbook GEAR";
    ctx.Fuente(nist, gear.Texto("fuente"));
    std::vector<std::vector<double>> grupos;
    for (const RegistroReferencia* r : gear.Todos("grupo"))
        grupos.push_back(DatosReferencia::Numeros(*r));
    const PruebaSupuesto bf = ctx.programa.brownForsythe(grupos);
    if (!bf.estadistico)
        ctx.Agrega(CasoFallido("Brown–Forsythe, 10 lotes de engranes", nist, bf.motivo));
    else
        ctx.Agrega(CasoNumero("Brown–Forsythe F, 10 lotes de engranes", nist, gear.Numero("estadistico"),
                              *bf.estadistico, gear.Numero("tolerancia"), false));
}

// The bytes of the example's study file, as its layout gives them: one value a
// line, Windows-1252, CR LF.
std::string BytesEjemplo(const Estudio& e) {
    auto cp1252 = [](std::string t) {
        std::string r;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            if (c == 0xC3 && i + 1 < t.size()) {  // two-byte UTF-8 of U+00C0..U+00FF
                r += static_cast<char>(static_cast<unsigned char>(t[++i]) + 0x40);
            } else {
                r += t[i];
            }
        }
        return r;
    };
    std::string b;
    auto linea = [&](const std::string& t) { b += cp1252(t) + "\r\n"; };
    linea(e.Metodo);
    linea(e.Analista);
    linea(e.Fecha);
    linea(e.Condiciones);
    linea(e.Replicas);
    for (int c = 0; c < e.ColumnasDatos(); ++c)
        linea(e.TitulosColumna[c]);
    for (int r = 1; r <= e.RenglonesDatos(); ++r)
        linea(e.TituloMuestra(r));
    for (int c = 0; c < e.ColumnasDatos(); ++c)
        for (int r = 1; r <= e.RenglonesDatos(); ++r)
            linea(e.Dato(c, r));
    return b;
}

void CasoArchivo(Contexto& ctx) {
    const DatosReferencia datos(kDatosEjemplo);
    const std::string fuente = "Formato .w06";
    ctx.Fuente(fuente, "Formato del archivo de estudio: un valor por línea, Windows-1252, fin de línea CR LF");
    const Estudio e = EstudioEjemploDe(datos);
    const std::string esperados = BytesEjemplo(e);
    const std::string escritos = EscribeArchivoEstudio(e);
    Estudio leido = LeeArchivoEstudio(escritos);
    leido.NombreArchivo = e.NombreArchivo;
    const std::string reescritos = EscribeArchivoEstudio(leido);
    CasoCalificacion c;
    c.nombre = "Archivo de estudio: escribir, leer y volver a escribir el ejemplo";
    c.fuente = fuente;
    c.esperado = std::to_string(esperados.size()) + " bytes";
    c.obtenido = std::to_string(escritos.size()) + " y " + std::to_string(reescritos.size()) + " bytes";
    c.tolerancia = "byte a byte";
    const bool estudioIgual = leido.Metodo == e.Metodo && leido.Analista == e.Analista && leido.Fecha == e.Fecha &&
                              leido.Condiciones == e.Condiciones && leido.Replicas == e.Replicas &&
                              leido.TitulosColumna == e.TitulosColumna && leido.ColumnasDatos() == e.ColumnasDatos() &&
                              leido.RenglonesDatos() == e.RenglonesDatos() && BytesEjemplo(leido) == esperados;
    c.pasa = escritos == esperados && reescritos == esperados && estudioIgual;
    if (escritos != esperados)
        c.detalle = "los bytes escritos no son los del formato";
    else if (!estudioIgual)
        c.detalle = "el estudio leído no es el escrito";
    else if (!c.pasa)
        c.detalle = "la segunda escritura difiere de la primera";
    ctx.Agrega(std::move(c));
}

// Texts every page of the example must show: for the results page the
// verdicts (as the layout writes them) and titles, for the general-information
// page the study's texts and every cell.
std::vector<std::string> TextosDePagina(PaginaImpresion pagina, DisenoImpresion diseno, const Estudio& e) {
    std::vector<std::string> textos = {kTextoVersion, "CondTiemp1", "CondTiemp2"};
    if (pagina == PaginaImpresion::Resultados) {
        if (diseno == DisenoImpresion::Laser)
            textos.insert(textos.end(), {"La Muestra es Estable", "La Muestra es Inestable"});
        else
            textos.insert(textos.end(), {"LA MUESTRA ES ESTABLE", "LA MUESTRA ES INESTABLE"});
        return textos;
    }
    textos.insert(textos.end(), {e.Metodo, e.Analista, e.Fecha});
    for (int c = 0; c < e.ColumnasDatos(); ++c)
        for (int r = 1; r <= e.RenglonesDatos(); ++r)
            textos.push_back(e.Dato(c, r));
    return textos;
}

void CasosPaginas(Contexto& ctx) {
    const DatosReferencia datos(kDatosEjemplo);
    const std::string fuente = "Ejemplo resuelto";
    const Estudio e = EstudioEjemploDe(datos);
    const struct {
        PaginaImpresion pagina;
        DisenoImpresion diseno;
        const char* nombre;
    } kPaginas[] = {
        {PaginaImpresion::Informacion, DisenoImpresion::DeskJet, "Página de información general, DeskJet"},
        {PaginaImpresion::Informacion, DisenoImpresion::Laser, "Página de información general, láser"},
        {PaginaImpresion::Resultados, DisenoImpresion::DeskJet, "Página de resultados, DeskJet"},
        {PaginaImpresion::Resultados, DisenoImpresion::Laser, "Página de resultados, láser"},
    };
    for (const auto& p : kPaginas) {
        LienzoRegistro lienzo;
        PaginaPreparada preparada;
        preparada.pagina = p.pagina;
        if (p.pagina == PaginaImpresion::Resultados) preparada.resultados = ctx.programa.calcula(e, kSeparador);
        ImprimePagina(lienzo, p.diseno, preparada, e, AjustesImpresion{}, kSeparador);
        const std::vector<std::string> buscados = TextosDePagina(p.pagina, p.diseno, e);
        CasoCalificacion c;
        c.nombre = p.nombre;
        c.fuente = fuente;
        c.tolerancia = "dentro de la hoja";
        c.esperado = std::to_string(buscados.size()) + " textos, 1 trabajo";
        std::size_t hallados = 0;
        for (const std::string& b : buscados) {
            bool hallado = false;
            for (const TextoRegistrado& t : lienzo.Textos())
                hallado = hallado || t.texto.find(b) != std::string::npos;
            if (hallado)
                ++hallados;
            else if (c.detalle.empty())
                c.detalle = "falta el texto '" + b + "'";
        }
        // Letter paper: 8 by 10.5 inches printable.
        const int alto = lienzo.Resolucion() * 21 / 2;
        for (const TextoRegistrado& t : lienzo.Textos()) {
            const bool dentro = t.x >= 0 && t.y >= 0 && t.x + lienzo.AnchoTexto(t.texto) <= lienzo.AnchoPagina() &&
                                t.y < alto;
            if (!dentro && c.detalle.empty())
                c.detalle = "el texto '" + t.texto + "' sale de la hoja (" + std::to_string(t.x) + ", " +
                            std::to_string(t.y) + ")";
        }
        const bool unTrabajo = lienzo.TrabajosComenzados() == 1 && lienzo.TrabajosTerminados() == 1 &&
                               lienzo.TrabajosAbortados() == 0;
        if (!unTrabajo && c.detalle.empty()) c.detalle = "la página no es un trabajo completo";
        c.obtenido = std::to_string(hallados) + " textos, " + std::to_string(lienzo.TrabajosTerminados()) +
                     " trabajo" + (lienzo.TrabajosTerminados() == 1 ? "" : "s");
        c.pasa = c.detalle.empty();
        ctx.Agrega(std::move(c));
    }
}

using Grupo = void (*)(Contexto&);
constexpr struct {
    Grupo ejecuta;
    const char* nombre;
    const char* fuente;
} kGrupos[] = {
    {CasosSiRstv, "SiRstv", "NIST StRD SiRstv"},
    {CasosTreceDigitos, "13 cifras iniciales", "13 cifras (SmLs07)"},
    {CasosDunnett, "t de Dunnett", "Dunnett (1955)"},
    {CasosEjemplo, "Ejemplo resuelto", "Ejemplo resuelto"},
    {CasosSupuestos, "Shapiro–Wilk y Brown–Forsythe", "Shapiro y Wilk (1965)"},
    {CasoArchivo, "Archivo de estudio", "Formato .w06"},
    {CasosPaginas, "Páginas impresas", "Ejemplo resuelto"},
};

}  // namespace

ProgramaCalificado ProgramaInstalado() {
    ProgramaCalificado p;
    p.calcula = CalculaEstabilidad;
    // The printed table is read by (k, n); its cell at error df gl is that of
    // n = gl / (k + 1) + 1, and there is none for other df.
    p.celdaTabla = [](int k, int gl) {
        if (k < 1 || gl % (k + 1) != 0) return 0.0;
        return ValorTablaDunnett(k, gl / (k + 1) + 1).value_or(0.0);
    };
    p.valorExacto = dunnett::ValorCritico5;
    p.shapiroWilk = [](std::vector<double> valores) { return ShapiroWilk(std::move(valores)); };
    p.brownForsythe = BrownForsythe;
    return p;
}

bool ResultadoOperacional::Pasa() const {
    if (casos.empty()) return false;
    for (const CasoCalificacion& c : casos)
        if (!c.pasa) return false;
    return true;
}

int PasosOperacionales() { return static_cast<int>(std::size(kGrupos)); }

ResultadoOperacional CalificacionOperacional(const ProgramaCalificado& programa,
                                             const std::function<void(int, int)>& avance) {
    ResultadoOperacional resultado;
    Contexto ctx{programa, resultado};
    int hechos = 0;
    for (const auto& g : kGrupos) {
        // A routine that stops with an error fails its group's case; the others still run.
        try {
            g.ejecuta(ctx);
        } catch (const std::exception& e) {
            ctx.Agrega(CasoFallido(g.nombre, g.fuente, e.what()));
        }
        if (avance) avance(++hechos, PasosOperacionales());
    }
    return resultado;
}
