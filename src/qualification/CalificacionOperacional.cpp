/*
 * Runs the program's calculations, study file and printed pages on built-in reference data and
 * records one case for each comparison. CalificacionOperacional goes through kGrupos in order; a
 * group reads its data, calls the routines held in ProgramaCalificado and adds its cases through
 * the shared Contexto, which numbers them and writes straight into the result. The Caso... helpers
 * that return a case decide whether it passes, while some groups fill in the case themselves. An
 * exception that leaves a group becomes a failed case, so the remaining groups still run. The
 * whole passes only if there is at least one case and none failed.
 */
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

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

using Racional = boost::multiprecision::cpp_rational;
using Entero = boost::multiprecision::cpp_int;

// Fixed, so that the figures and expected texts do not depend on the decimal separator a user
// works with.
constexpr char kSeparador = '.';

// CasoNumero uses this text for show and compares the doubles, but CasosAnalisisAmpliado compares
// these very texts, so the 15 digits are part of that check.
std::string Numero(double v) { return FormatoGeneral(v, 15, kSeparador); }

// A decimal text as the exact rational number it names.
Racional RacionalDeDecimal(const std::string& texto) {
    // Drops the point and divides by the power of ten it stood for: "-12.5" becomes 125 / 10 with
    // the sign put back, that is -25/2. No double is involved, so nothing is rounded.
    const bool negativo = !texto.empty() && texto[0] == '-';
    const std::string digitos = negativo ? texto.substr(1) : texto;
    const std::size_t punto = digitos.find('.');
    const std::string entero = digitos.substr(0, punto);
    const std::string fraccion = punto == std::string::npos ? std::string() : digitos.substr(punto + 1);
    // The whole part may not be empty, and a second point, an exponent or a plus sign counts as a
    // foreign character. The exception ends the calling group.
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
    // A relative tolerance is scaled by the expected value: 1E-10 with 200 expected allows 2E-8.
    // With 0 expected it allows nothing, so such a value needs an absolute tolerance.
    const double limite = relativa ? tolerancia * std::fabs(esperado) : tolerancia;
    // The limit itself still passes, which lets a tolerance of 0 mean exact equality. An infinite
    // or NaN result fails whatever the limit.
    c.pasa = std::isfinite(obtenido) && std::fabs(obtenido - esperado) <= limite;
    if (!c.pasa) c.detalle = "diferencia " + FormatoGeneral(obtenido - esperado, 6, kSeparador);
    return c;
}

// Stands for a comparison that could not be made. It does not set pasa, so it relies on a new
// CasoCalificacion starting out as not passed.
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
    // The first column is the initial one and is not counted as a condition. There must be at
    // least one column, and its length gives the number of replicates for the whole study.
    e.Condiciones = std::to_string(columnas.size() - 1);
    e.Replicas = std::to_string(columnas.front().size());
    // The counts are accepted before the values go in. Columns are numbered from 0, with 0 the
    // initial one, while rows start at 1.
    e.AceptaReplicaciones();
    for (std::size_t c = 0; c < columnas.size(); ++c)
        for (std::size_t r = 0; r < columnas[c].size(); ++r)
            e.PonDato(static_cast<int>(c), static_cast<int>(r + 1), columnas[c][r]);
    return e;
}

// The records keep their order in the data, which matters: EstudioDeColumnas takes the first as
// the initial column.
std::vector<std::vector<std::string>> Grupos(const DatosReferencia& datos, const std::string& clave) {
    std::vector<std::vector<std::string>> grupos;
    for (const RegistroReferencia* r : datos.Todos(clave))
        grupos.push_back(r->valores);
    return grupos;
}

// Why each kind of tolerance is what it is: one line the report shows.
constexpr const char* kJustificaCertificado =
    "valores certificados a 15 cifras; una suma en doble precisión conserva unas 14";
// These texts repeat tolerances that are set elsewhere, in the calls below or in the reference
// data. Changing a tolerance means changing its sentence too, or the report will give a reason for
// another number.
constexpr const char* kJustificaExacto = "entero o valor exacto: no admite diferencia";
constexpr const char* kJustificaBinario =
    "exacto racional de los binarios leídos; el doble pierde pocas unidades de 1E-15";
constexpr const char* kJustificaDecimal =
    "los decimales 1000000000000.x se leen al 2^-13 más cercano: quedan unas 3 cifras";
constexpr const char* kJustificaSeisDecimales = "publicado con 6 decimales: media unidad del último";
constexpr const char* kJustificaCuadratura =
    "referencia por cuadratura independiente a 1E-12; el programa concuerda a 1E-12";
constexpr const char* kJustificaTabla = "la tabla impresa redondea a 2 decimales";
constexpr const char* kJustificaFrontera = "celda a 1.3E-6 del límite de redondeo: media unidad de 0.01";
constexpr const char* kJustificaTextos = "textos: idénticos";
constexpr const char* kJustificaDosDecimales = "publicado con 2 decimales";
constexpr const char* kJustificaRoyston = "publicado con 5 (W) y 6 (p) decimales: media unidad del último";
constexpr const char* kJustificaR =
    "AS R94 en R y aquí, en doble: concuerdan a 1E-14; detecta la 5.ª cifra de una constante";
constexpr const char* kJustificaGear =
    "F exacta 5679/3329 (publicada 1.705910, redondeada); el doble conserva 1E-14";
constexpr const char* kJustificaEstudio =
    "exactos (racionales) y por cuadratura a 1E-12; el cálculo en doble conserva 1E-12";
constexpr const char* kJustificaAlternativas =
    "referencias independientes (cuenta exacta con fracciones, cuadratura adaptativa de mpmath); el cálculo en doble conserva 1E-9";
constexpr const char* kJustificaPagina = "la hoja carta imprimible: 8 por 10.5 pulgadas";

// What the groups share during one run. It holds references, so the program and the result must
// outlive it. The counters last for the whole run, so functions using the same prefix continue one
// series: CasosAnclajes carries on the "DU" numbers of CasosDunnett.
struct Contexto {
    const ProgramaCalificado& programa;
    ResultadoOperacional& resultado;
    std::vector<std::pair<std::string, int>> numeros = {};  // cases so far of each prefix
    // Adds a case with the next ID of its prefix ("SW" gives OQ-SW-01, OQ-SW-02, ...).
    void Agrega(const std::string& prefijo, CasoCalificacion c, std::string justificacion) {
        // The list is short, so a plain search will do. The pointer is used at once, before
        // another insertion could move the vector's elements.
        int* n = nullptr;
        for (auto& [p, cuenta] : numeros)
            if (p == prefijo) n = &cuenta;
        if (!n) n = &numeros.emplace_back(prefijo, 0).second;
        ++*n;
        // Pads to two digits: 9 gives "09" and 10 gives "10". The number follows the order of the
        // calls, so a case inserted in the middle shifts the IDs after it.
        c.id = "OQ-" + prefijo + "-" + (*n < 10 ? "0" : "") + std::to_string(*n);
        c.justificacion = std::move(justificacion);
        resultado.casos.push_back(std::move(c));
    }
    // The name must be the same text the cases carry in their fuente, since that is what ties a
    // case to its citation.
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
    // The certified value is the expected one, and the tolerance is relative because the size of a
    // mean square depends on the data.
    ctx.Agrega("SR", CasoNumero("SiRstv: cuadrado medio del error (certificado)", fuente, datos.Numero("cm_dentro"),
                                res.CMError, 1e-10, true), kJustificaCertificado);
    ctx.Agrega("SR", CasoNumero("SiRstv: grados de libertad del error (certificado)", fuente,
                                datos.Numero("gl_dentro"), res.GLError, 0, false), kJustificaExacto);
    // One size serves for all groups, so the between-groups formula below holds only while the
    // instruments have equally many values.
    const double n = static_cast<double>(grupos.front().size());
    double sumaEntre = 0;
    for (std::size_t j = 0; j < grupos.size(); ++j) {
        // The mean is summed as fractions from the decimal texts and turned into a double at the
        // end, so the expected value carries a single rounding.
        Racional suma = 0;
        for (const std::string& v : grupos[j])
            suma += RacionalDeDecimal(v);
        const std::string nombre = "SiRstv: media del instrumento " + std::to_string(j + 1) + " (exacta)";
        ctx.Agrega("SR", CasoNumero(nombre, fuente, Doble(suma / Racional(grupos[j].size())), res.Media[j], 1e-10,
                                    true), kJustificaBinario);
        sumaEntre += (res.Media[j] - res.PromedioTotal) * (res.Media[j] - res.PromedioTotal);
    }
    // The between-groups mean square is put together here from the means and the grand mean the
    // program returned: n times the sum of squared deviations, over the groups less one. An error
    // in either of those figures therefore shows up in this case.
    const double cmEntre = n * sumaEntre / static_cast<double>(grupos.size() - 1);
    ctx.Agrega("SR", CasoNumero("SiRstv: cuadrado medio entre instrumentos (certificado)", fuente,
                                datos.Numero("cm_entre"), cmEntre, 1e-10, true), kJustificaCertificado);
}

// The mean square error of decimal values, or of the doubles they read as, exactly.
Racional CuadradoMedioExacto(const std::vector<std::vector<Racional>>& grupos) {
    // Adds the squared deviations of each group from its own mean and divides by the values less
    // the groups. For {1, 2, 3} and {2, 4, 6} that is (2 + 8) / (6 - 2) = 5/2. There must be more
    // values than groups, and no group may be empty, or a division by zero follows.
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

// Computes the exact answer twice, from the doubles the texts are read as and from the decimals
// themselves. The first tells how well the program calculates, the second how much was already
// lost in reading, which is why their tolerances are so far apart.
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
    // Against the values the program really received, just its own arithmetic can cause a
    // difference, so the limit is strict.
    ctx.Agrega("SM", CasoNumero("13 cifras: CME frente al exacto de los binarios leídos", fuente,
                                Doble(CuadradoMedioExacto(binarios)), res.CMError, 1e-10, true), kJustificaBinario);
    // The decimals 1000000000000.x are read to the nearest 2^-13 (1.2E-4): a
    // difference of 0.1 keeps about three digits.
    const double decimal = Doble(CuadradoMedioExacto(decimales));
    // The figure taken from the data appears only in the case's name; the expected value is the
    // one computed above from the decimals.
    CasoCalificacion c = CasoNumero("13 cifras: CME frente al exacto decimal (" +
                                        datos.Texto("cm_dentro_decimal") + ")",
                                    fuente, decimal, res.CMError, 1e-3, true);
    ctx.Agrega("SM", std::move(c), kJustificaDecimal);
}

// Finds the row of the printed table that serves a study: the largest tabulated value not above
// gl. If 10, 12 and 15 were tabulated, 14 would give 12. The list must be in ascending order,
// because the last match wins.
int GradosDeTabla(int gl, const std::vector<double>& tabulados) {
    int r = gl;  // below the first tabulated df the table holds the exact value at the study's df
    for (double t : tabulados)
        if (t <= gl) r = static_cast<int>(t);
    return r;
}

// c(k, ν) at the anchors typed from the independent quadrature: one case per ν.
void CasosAnclajes(Contexto& ctx, const DatosReferencia& datos) {
    const std::string fuente = "Cuadratura independiente";
    ctx.Fuente(fuente, datos.Texto("fuente_anclajes"));
    const double tolerancia = datos.Numero("tolerancia_anclajes");
    // Collects the different degrees of freedom in the order they first appear, so each gets one
    // case however many values of k it has.
    std::vector<int> grados;
    for (const RegistroReferencia* r : datos.Todos("anclaje"))
        if (std::find(grados.begin(), grados.end(), std::stoi(r->valores.at(1))) == grados.end())
            grados.push_back(std::stoi(r->valores.at(1)));
    for (int gl : grados) {
        CasoCalificacion c;
        c.fuente = fuente;
        c.tolerancia = FormatoGeneral(tolerancia, 6, kSeparador);
        int cuantos = 0, iguales = 0;
        for (const RegistroReferencia* r : datos.Todos("anclaje")) {
            // An anchor holds k, the degrees of freedom and the expected value, in that order.
            const std::vector<double> v = DatosReferencia::Numeros(*r);
            if (static_cast<int>(v[1]) != gl) continue;
            ++cuantos;
            const int k = static_cast<int>(v[0]);
            const double obtenido = ctx.programa.valorExacto(k, gl);
            // A NaN also lands in the failing branch, because its comparison is false. The detail
            // keeps just the first mismatch, while the count tells how many values agreed.
            if (std::fabs(obtenido - v[2]) <= tolerancia) {
                ++iguales;
            } else if (c.detalle.empty()) {
                c.detalle = "c(" + std::to_string(k) + ", " + std::to_string(gl) + ") = " + Numero(obtenido) +
                            " frente a " + r->valores[2];
            }
        }
        c.nombre = "t de Dunnett exacta c(k, " + std::to_string(gl) + "), " + std::to_string(cuantos) + " valores de k";
        c.esperado = std::to_string(cuantos) + " valores";
        c.obtenido = std::to_string(iguales) + " de " + std::to_string(cuantos);
        // A case without any anchor would otherwise pass with 0 of 0.
        c.pasa = cuantos > 0 && iguales == cuantos;
        ctx.Agrega("DU", std::move(c), kJustificaCuadratura);
    }
}

void CasosDunnett(Contexto& ctx) {
    const DatosReferencia datos(kDatosDunnett);
    const std::string fuente = "Dunnett (1955)";
    ctx.Fuente(fuente, datos.Texto("fuente"));
    // Each published value brings its own tolerance as the fourth number of its record.
    for (const RegistroReferencia* r : datos.Todos("valor")) {
        const std::vector<double> v = DatosReferencia::Numeros(*r);
        const int k = static_cast<int>(v[0]), gl = static_cast<int>(v[1]);
        ctx.Agrega("DU", CasoNumero("t de Dunnett exacta c(" + r->valores[0] + ", " + r->valores[1] + ")", fuente,
                                    v[2], ctx.programa.valorExacto(k, gl), v[3], false),
                   kJustificaSeisDecimales);
    }
    const std::string student = "t de Student, mpmath";
    ctx.Fuente(student, datos.Texto("fuente_student"));
    // With a single comparison Dunnett's distribution reduces to Student's t, which gives a check
    // on the same routine from a different theory.
    for (const RegistroReferencia* r : datos.Todos("student")) {
        const std::vector<double> v = DatosReferencia::Numeros(*r);
        const int gl = static_cast<int>(v[0]);
        ctx.Agrega("DU", CasoNumero("t de Dunnett exacta con k = 1, " + std::to_string(gl) + " gl = t de Student",
                                    student, v[1], ctx.programa.valorExacto(1, gl), 1e-9, false),
                   kJustificaCuadratura);
    }
    CasosAnclajes(ctx, datos);
    // Every printed cell: the exact value at the table's df, rounded to two
    // decimals; the documented boundary cells within 0.005 of it.
    const std::vector<double> tabulados = DatosReferencia::Numeros(datos.Uno("gl_tabulados"));
    // The boundary cells are kept as pairs of k and n, not of k and degrees of freedom.
    std::vector<std::pair<int, int>> fronteras;
    for (const RegistroReferencia* r : datos.Todos("frontera"))
        fronteras.emplace_back(std::stoi(r->valores[0]), std::stoi(r->valores[1]));
    auto esFrontera = [&](int k, int n) {
        for (const auto& f : fronteras)
            if (f.first == k && f.second == n) return true;
        return false;
    };
    // Goes through k and n from 2 to 10, nine cells to a case and 81 in all. A failing case lists
    // each of its wrong cells, not just the first.
    for (int k = 2; k <= 10; ++k) {
        CasoCalificacion c;
        c.nombre = "Tabla de Dunnett, k = " + std::to_string(k) + ", n = 2 a 10";
        c.fuente = fuente;
        c.tolerancia = "2 decimales";
        c.pasa = true;
        int iguales = 0;
        for (int n = 2; n <= 10; ++n) {
            // The error degrees of freedom of k + 1 columns with n values each: k = 3 and n = 4
            // give 4 · 3 = 12.
            const int gl = (k + 1) * (n - 1);
            // The exact value is taken at the degrees of freedom of the table row, but the cell is
            // asked for with those of the study. This way the program's choice of row is tested
            // along with the cell.
            const double exacto = ctx.programa.valorExacto(k, GradosDeTabla(gl, tabulados));
            const double celda = ctx.programa.celdaTabla(k, gl);
            const double redondeado = std::round(exacto * 100) / 100;
            // An ordinary cell must be the exact value rounded to two decimals; 1E-9 just absorbs
            // how doubles store such numbers. Next to a rounding limit either neighbour may have
            // been printed, so there the cell has to lie within half a unit of 0.01, plus 1E-5 of
            // slack.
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
        ctx.Agrega("DT", std::move(c), kJustificaTabla);
    }
    // The boundary cells already counted above appear again one by one, so that the report shows
    // their printed and exact figures side by side.
    for (const auto& [k, n] : fronteras) {
        const int gl = (k + 1) * (n - 1);
        const int glTabla = GradosDeTabla(gl, tabulados);
        CasoCalificacion c = CasoNumero("Celda frontera k = " + std::to_string(k) + ", n = " + std::to_string(n) +
                                            " (a " + std::to_string(glTabla) + " gl): impresa frente a exacta",
                                        fuente, ctx.programa.valorExacto(k, glTabla), ctx.programa.celdaTabla(k, gl),
                                        0.005 + 1e-5, false);
        ctx.Agrega("DT", std::move(c), kJustificaFrontera);
    }
}

// The worked example as a study.
Estudio EstudioEjemploDe(const DatosReferencia& datos) {
    // CasosEjemplo, CasoArchivo and CasosPaginas all build their study here, so a change to the
    // example data reaches the three of them.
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
    // Counts equal texts at equal positions, as far as the shorter list goes.
    for (std::size_t i = 0; i < std::min(esperados.size(), obtenidos.size()); ++i)
        if (esperados[i] == obtenidos[i]) ++iguales;
    c.obtenido = std::to_string(iguales) + " de " + std::to_string(obtenidos.size()) + " iguales";
    // Compares the whole lists, so a difference in length fails too. With "a", "b" expected and
    // only "a" obtained, the count reads "1 de 1 iguales", yet the case fails and names text 2.
    c.pasa = esperados == obtenidos;
    // Runs to the end of the longer list, with "<nada>" standing in for a text one side lacks, and
    // stops at the first difference.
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
    // The two lists are compared by position, so both must be filled in the same order: the means
    // table, the deviations table, then the memo.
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
    ctx.Agrega("EJ", CasoTextos("Ejemplo: cifras de la ventana de resultados", fuente, esperados, obtenidos),
               kJustificaTextos);

    std::vector<std::string> informe;
    for (const RegistroReferencia* r : datos.Todos("informe"))
        informe.push_back(r->valores.at(0));
    // The report is made in two parts, and the reference holds them as one run of lines, so part B
    // has to follow part A.
    std::vector<std::string> lineas = InformeParteA(e);
    const std::vector<std::string> parteB = InformeParteB(e, res, kSeparador);
    lineas.insert(lineas.end(), parteB.begin(), parteB.end());
    ctx.Agrega("EJ", CasoTextos("Ejemplo: texto del informe", fuente, informe, lineas), kJustificaTextos);
}

// W and p of each sample against R's shapiro.test: every branch of the algorithm.
void CasosMuestrasShapiroWilk(Contexto& ctx, const DatosReferencia& sw) {
    const std::string fuente = "R shapiro.test";
    ctx.Fuente(fuente, sw.Texto("fuente_r"));
    // W is compared with an absolute tolerance and p with a relative one, since p can be very
    // small and an absolute limit would then accept nearly anything.
    const double tolW = sw.Numero("tolerancia_w"), tolP = sw.Numero("tolerancia_p");
    for (const RegistroReferencia* m : sw.Todos("muestra")) {
        const std::string nombre = m->valores.at(0);
        // Samples and expected values are separate records joined by the name in their first
        // field. If a name were repeated among the expected ones, the last would count.
        const RegistroReferencia* esperado = nullptr;
        for (const RegistroReferencia* e : sw.Todos("esperado"))
            if (e->valores.at(0) == nombre) esperado = e;
        // A sample without its pair is an error in the reference data. The exception ends the
        // group, but the cases already added stay in the result.
        if (!esperado) throw std::runtime_error("Falta el valor esperado de la muestra " + nombre);
        std::vector<double> valores;
        for (std::size_t i = 1; i < m->valores.size(); ++i)
            valores.push_back(NumeroDeReferencia(m->valores[i]));
        // "%s" marks the place where con puts "W", "p" or both, so the names of a sample's cases
        // differ in nothing else.
        const std::string titulo = "Shapiro–Wilk %s, " + std::to_string(valores.size()) + " valores (" + nombre + ")";
        auto con = [&titulo](const char* que) {
            std::string t = titulo;
            return t.replace(t.find("%s"), 2, que);
        };
        const PruebaSupuesto p = ctx.programa.shapiroWilk(valores);
        // Both values are needed before either is read. If one is absent, the sample gives one
        // failed case with the program's reason, and the loop goes on.
        if (!p.estadistico || !p.p) {
            ctx.Agrega("SW", CasoFallido(con("W y p"), fuente, p.motivo), "");
            continue;
        }
        ctx.Agrega("SW", CasoNumero(con("W"), fuente, NumeroDeReferencia(esperado->valores.at(1)), *p.estadistico,
                                    tolW, false), kJustificaR);
        ctx.Agrega("SW", CasoNumero(con("p"), fuente, NumeroDeReferencia(esperado->valores.at(2)), *p.p, tolP, true),
                   kJustificaR);
    }
}

void CasosSupuestos(Contexto& ctx) {
    const DatosReferencia sw(kDatosShapiroWilk);
    const std::string fuente = "Shapiro y Wilk (1965)", royston = "Royston (1995)";
    ctx.Fuente(fuente, sw.Texto("fuente"));
    ctx.Fuente(royston, sw.Texto("fuente_royston"));
    const PruebaSupuesto p = ctx.programa.shapiroWilk(DatosReferencia::Numeros(sw.Uno("valores")));
    if (!p.estadistico || !p.p) {
        ctx.Agrega("SW", CasoFallido("Shapiro–Wilk, pesos de 11 hombres", fuente, p.motivo), "");
    } else {
        // The same W is held against two sources: the value published with two decimals, and the
        // more precise one of the later algorithm. Each has its own tolerance from the data, so
        // the second comparison can catch errors the first is too coarse to see.
        ctx.Agrega("SW", CasoNumero("Shapiro–Wilk W, pesos de 11 hombres (publicado)", fuente,
                                    sw.Numero("w_publicado"), *p.estadistico, sw.Numero("tolerancia_w_publicado"),
                                    false), kJustificaDosDecimales);
        ctx.Agrega("SW", CasoNumero("Shapiro–Wilk W, pesos de 11 hombres (AS R94)", royston, sw.Numero("w_royston"),
                                    *p.estadistico, sw.Numero("tolerancia_w_royston"), false), kJustificaRoyston);
        ctx.Agrega("SW", CasoNumero("Shapiro–Wilk p, pesos de 11 hombres (AS R94)", royston, sw.Numero("p_royston"),
                                    *p.p, sw.Numero("tolerancia_p_royston"), false), kJustificaRoyston);
    }
    CasosMuestrasShapiroWilk(ctx, sw);
    const DatosReferencia gear(kDatosGear);
    const std::string nist = "NIST e-Handbook GEAR";
    ctx.Fuente(nist, gear.Texto("fuente"));
    std::vector<std::vector<double>> grupos;
    for (const RegistroReferencia* r : gear.Todos("grupo"))
        grupos.push_back(DatosReferencia::Numeros(*r));
    const PruebaSupuesto bf = ctx.programa.brownForsythe(grupos);
    if (!bf.estadistico || !bf.p) {
        ctx.Agrega("BF", CasoFallido("Brown–Forsythe, 10 lotes de engranes", nist, bf.motivo), "");
        // Leaves the function, so a check added after this point would be skipped whenever
        // Brown–Forsythe gives no value.
        return;
    }
    ctx.Agrega("BF", CasoNumero("Brown–Forsythe F, 10 lotes de engranes", nist, gear.Numero("estadistico_completo"),
                                *bf.estadistico, gear.Numero("tolerancia_completo"), true),
               kJustificaGear);
    // The degrees of freedom in the name are those of 10 groups with 100 values in total: 10 - 1 =
    // 9 and 100 - 10 = 90.
    ctx.Agrega("BF", CasoNumero("Brown–Forsythe p, 10 lotes de engranes, F(9, 90)", nist, gear.Numero("p"), *bf.p,
                                gear.Numero("tolerancia_p"), true),
               "cola de F exacta por mpmath a 30 cifras; la de Boost en doble conserva 1E-14");
}

// A case comparing two texts.
CasoCalificacion CasoTexto(std::string nombre, std::string fuente, const std::string& esperado,
                           const std::string& obtenido) {
    CasoCalificacion c;
    c.nombre = std::move(nombre);
    c.fuente = std::move(fuente);
    c.esperado = esperado;
    c.obtenido = obtenido;
    c.tolerancia = "igual";
    c.pasa = esperado == obtenido;
    if (!c.pasa) c.detalle = "se esperaba '" + esperado + "' y se obtuvo '" + obtenido + "'";
    return c;
}

// The condition a reference line names (1-based), or an error that fails its group.
const CondicionAmpliada& CondicionDe(const AnalisisAmpliado& a, const std::string& numero) {
    // The number is tested before 1 is taken from it, because 0 - 1 would wrap round to a huge
    // index. The returned reference points into the analysis, which must stay alive while it is
    // used.
    const std::size_t j = std::stoul(numero);
    if (j < 1 || j > a.resultados.size()) throw std::runtime_error("condición " + numero + " fuera del estudio");
    return a.resultados[j - 1];
}

// Steel's test of a study: its form, and per condition the rank sum (exact)
// and the adjusted p-value.
void CasosSteel(Contexto& ctx, const DatosReferencia& datos, const AnalisisAmpliado& a, const std::string& clave,
                const std::string& forma) {
    const std::string fuente = "Steel (1959)";
    // The form is checked before the numbers, as the exact and the large-sample p-values come from
    // different calculations and a wrong form would explain their differences.
    const std::string obtenida = a.formaSteel == FormaSteel::Exacta ? "exacta" : "muestra grande";
    ctx.Agrega("ST", CasoTexto("Steel: forma " + forma + " por la regla de los repartos", fuente, forma, obtenida),
               kJustificaTextos);
    for (const RegistroReferencia* r : datos.Todos(clave)) {
        // A record holds the condition, its rank sum and the adjusted p-value.
        const std::vector<double> v = DatosReferencia::Numeros(*r);
        const ComparacionSteel& c = CondicionDe(a, r->valores.at(0)).steel;
        const std::string cond = " (" + forma + "), condición " + r->valores[0];
        // Whole or half ranks add up without rounding in a double, so no difference is allowed.
        ctx.Agrega("ST", CasoNumero("Steel: suma de rangos" + cond, fuente, v.at(1), c.sumaRangos, 0, false),
                   kJustificaExacto);
        ctx.Agrega("ST", CasoNumero("Steel: p ajustado" + cond, fuente, v.at(2), c.pAjustado,
                                    datos.Numero("tolerancia"), false),
                   kJustificaAlternativas);
    }
}

// The figures of the extended analysis (what estabilidad --analisis writes for
// the study), each against its exact or independently computed value.
void CasosFigurasAnalisis(Contexto& ctx, const DatosReferencia& datos, const AnalisisAmpliado& a) {
    const std::string fuente = "Estudio de referencia";
    const double tol = datos.Numero("tolerancia");
    ctx.Agrega("AA", CasoNumero("Ampliado: t exacta c(3, 12)", fuente, datos.Numero("t_exacta"), a.tExacta,
                                tol, false), kJustificaEstudio);
    const double margen = datos.Numero("margen");
    for (const RegistroReferencia* r : datos.Todos("condicion")) {
        // The record starts with the condition, followed by the six figures in the order of the
        // table below: percentage, the two exact limits, the same limits in percent, and the
        // adjusted p-value.
        const std::vector<double> v = DatosReferencia::Numeros(*r);
        const std::size_t j = static_cast<std::size_t>(v[0]);
        if (j < 1 || j > a.resultados.size()) throw std::runtime_error("condición " + r->valores[0] + " fuera del estudio");
        const CondicionAmpliada& c = a.resultados[j - 1];
        const std::string cond = "condición " + r->valores[0];
        // The figures are optional, so the plain and the optional ones go through one loop. One
        // without a value becomes a failed case and is not dereferenced.
        const struct {
            const char* que;
            std::optional<double> obtenido;
            double esperado;
        } figuras[] = {{"% de la inicial", c.porcentajeInicial, v[1]}, {"LIC exacto", c.licExacto, v[2]},
                       {"LSC exacto", c.lscExacto, v[3]},             {"LIC exacto en %", c.licPorcentaje, v[4]},
                       {"LSC exacto en %", c.lscPorcentaje, v[5]},    {"p ajustado", c.pAjustado, v[6]}};
        for (const auto& f : figuras) {
            const std::string nombre = std::string("Ampliado: ") + f.que + ", " + cond;
            if (!f.obtenido)
                ctx.Agrega("AA", CasoFallido(nombre, fuente, "sin valor"), kJustificaEstudio);
            else
                ctx.Agrega("AA", CasoNumero(nombre, fuente, f.esperado, *f.obtenido, tol, true), kJustificaEstudio);
        }
    }
    // These records hold just a condition and its adjusted p-value, apart from the full rows
    // above.
    for (const RegistroReferencia* r : datos.Todos("p_ajustado")) {
        const std::size_t j = std::stoul(r->valores.at(0));
        if (j < 1 || j > a.resultados.size()) throw std::runtime_error("condición " + r->valores[0] + " fuera del estudio");
        const std::string nombre = "Ampliado: p ajustado, condición " + r->valores[0];
        const auto& p = a.resultados[j - 1].pAjustado;
        if (!p)
            ctx.Agrega("AA", CasoFallido(nombre, fuente, "sin valor"), kJustificaEstudio);
        else
            ctx.Agrega("AA", CasoNumero(nombre, fuente, NumeroDeReferencia(r->valores.at(1)), *p, tol, true),
                       kJustificaEstudio);
    }
    for (const RegistroReferencia* r : datos.Todos("equivalencia")) {
        const std::size_t j = std::stoul(r->valores.at(0));
        if (j < 1 || j > a.resultados.size()) throw std::runtime_error("condición " + r->valores[0] + " fuera del estudio");
        // The margin is used as a number for the calculation and as the original text in the
        // case's name. When there is no verdict the text "null" is compared, so the data can also
        // expect that outcome.
        const auto e = Equivalencia(a.resultados[j - 1], margen);
        ctx.Agrega("AA",
                   CasoTexto("Ampliado: equivalencia, margen " + datos.Texto("margen") + " %, condición " +
                                 r->valores[0],
                             fuente, r->valores.at(1), e ? TextoEquivalencia(*e) : "null"),
                   kJustificaTextos);
    }
}

// Figures that have no value for a study, and the notes that say why.
void CasosNulos(Contexto& ctx, const DatosReferencia& datos) {
    const std::string fuente = "Estudio de referencia";
    const AnalisisAmpliado a = ctx.programa.analiza(EstudioDeColumnas(Grupos(datos, "cero")), kSeparador);
    // Per condition: % of the initial, the exact limits in %, the equivalence;
    // then the CV of the initial column and of condition 2 (mean 0).
    std::vector<std::pair<std::string, bool>> valores;
    // Four figures per condition and two coefficients of variation: a study with 3 conditions is
    // expected to give 3 · 4 + 2 = 14 without a value.
    for (const CondicionAmpliada& c : a.resultados) {
        valores.emplace_back("% de la inicial de " + c.titulo, c.porcentajeInicial.has_value());
        valores.emplace_back("LIC en % de " + c.titulo, c.licPorcentaje.has_value());
        valores.emplace_back("LSC en % de " + c.titulo, c.lscPorcentaje.has_value());
        valores.emplace_back("equivalencia de " + c.titulo, Equivalencia(c, datos.Numero("margen")).has_value());
    }
    valores.emplace_back("CV de " + a.tituloInicial, a.cvInicial.has_value());
    // Condition 2 is at index 1. With a single condition at() would throw and end the group.
    valores.emplace_back("CV de la condición 2", a.resultados.at(1).cv.has_value());
    CasoCalificacion nulos;
    nulos.nombre = "Media inicial 0: porcentajes, equivalencia y CV sin valor (null)";
    nulos.fuente = fuente;
    nulos.esperado = std::to_string(valores.size()) + " null";
    nulos.tolerancia = "igual";
    // The case passes only if nothing has a value; the loop below names the first figure that
    // does.
    const auto sinValor = std::count_if(valores.begin(), valores.end(), [](const auto& v) { return !v.second; });
    nulos.obtenido = std::to_string(sinValor) + " null";
    nulos.pasa = sinValor == static_cast<long>(valores.size());
    for (const auto& [que, tiene] : valores)
        if (tiene && nulos.detalle.empty()) nulos.detalle = que + " tiene valor";
    ctx.Agrega("NU", std::move(nulos), kJustificaTextos);
    // Having no value is half of the requirement: the analysis must also explain it, with these
    // notes word for word and in this order.
    std::vector<std::string> notas;
    for (const RegistroReferencia* r : datos.Todos("nota_cero"))
        notas.push_back(r->valores.at(0));
    CasoCalificacion c = CasoTextos("Media inicial 0: las notas que lo explican", fuente, notas, a.notas);
    ctx.Agrega("NU", std::move(c), kJustificaTextos);
}

// A study the program must refuse, with its exact message.
void CasoError(Contexto& ctx, const std::string& nombre, const std::string& esperado,
               const std::function<void()>& ejecuta) {
    // This text remains if the routine returns normally, so a study that is wrongly accepted fails
    // with a readable result.
    std::string obtenido = "sin error";
    try {
        ejecuta();
    } catch (const ErrorEstabilidad& e) {
        obtenido = e.what();
    }
    ctx.Agrega("ER", CasoTexto(nombre, "Mensajes del programa", esperado, obtenido), kJustificaTextos);
}

void CasosErrores(Contexto& ctx, const DatosReferencia& datos) {
    ctx.Fuente("Mensajes del programa",
               "Mensajes documentados del programa: desbordamiento, subdesbordamiento y estudio incompleto");
    // The key serves twice: it selects the columns of the study and, after "mensaje_", the message
    // expected for it.
    for (const char* clave : {"desborde", "subdesborde"}) {
        const Estudio e = EstudioDeColumnas(Grupos(datos, clave));
        const bool desborde = std::string(clave) == "desborde";
        CasoError(ctx, desborde ? "Error: valores cuyos cuadrados desbordan" : "Error: diferencias que subdesbordan",
                  datos.Uno(std::string("mensaje_") + clave).valores.at(0), [&] { ctx.programa.calcula(e, kSeparador); });
    }
    const Estudio incompleto = EstudioDeColumnas(Grupos(datos, "incompleto"));
    // An incomplete study is refused by the review of the input, which returns its message instead
    // of throwing, so CasoError is not used here.
    const ResultadoCaptura r = ctx.programa.revisaCaptura(incompleto);
    ctx.Agrega("ER", CasoTexto("Error: estudio con una celda vacía", "Mensajes del programa",
                               datos.Uno("mensaje_incompleto").valores.at(0), r.aprobado ? "aprobado" : r.mensaje),
               kJustificaTextos);
}

void CasosAnalisisAmpliado(Contexto& ctx) {
    const DatosReferencia datos(kDatosAnalisisAmpliado);
    ctx.Fuente("Estudio de referencia", datos.Texto("fuente"));
    // The same study is analysed twice, once written with a decimal point and once with a comma.
    // The reference figures are checked on the first, and the second only has to agree with it.
    const AnalisisAmpliado punto = ctx.programa.analiza(EstudioDeColumnas(Grupos(datos, "estudio")), '.');
    CasosFigurasAnalisis(ctx, datos, punto);
    const AnalisisAmpliado coma = ctx.programa.analiza(EstudioDeColumnas(Grupos(datos, "estudio_coma")), ',');
    std::vector<std::string> dePunto, deComa;
    for (const auto* a : {&punto, &coma}) {
        auto& lista = a == &punto ? dePunto : deComa;
        lista.push_back(Numero(a->cme));
        lista.push_back(Numero(a->tExacta));
        for (const CondicionAmpliada& c : a->resultados)
            for (double v : {c.media, c.diferencia, c.licExacto, c.lscExacto, c.pAjustado.value_or(-1)})
                lista.push_back(Numero(v));
    }
    ctx.Agrega("AA", CasoTextos("Ampliado: el estudio con coma decimal da las mismas cifras", "Estudio de referencia",
                                dePunto, deComa),
               kJustificaTextos);
    // Both calls reuse this group's data and its registered source, so they belong after the
    // Fuente call above.
    CasosNulos(ctx, datos);
    CasosErrores(ctx, datos);
}

// The comparisons beside Dunnett's: the unequal-variance one against an
// independent quadrature of its defining integral, Steel's test against a
// count of every deal (exact form) and an independent quadrature of the
// normal maximum (large-sample form).
void CasosAlternativas(Contexto& ctx) {
    const DatosReferencia datos(kDatosAlternativas);
    const std::string hasler = "Hasler y Hothorn (2008)", steel = "Steel (1959)";
    ctx.Fuente(hasler, datos.Texto("fuente_varianzas"));
    ctx.Fuente(steel, datos.Texto("fuente_steel"));
    const AnalisisAmpliado a = ctx.programa.analiza(EstudioDeColumnas(Grupos(datos, "estudio")), kSeparador);
    const double tol = datos.Numero("tolerancia");
    for (const RegistroReferencia* r : datos.Todos("desigual")) {
        // The record holds the condition, the degrees of freedom, the critical value and the
        // adjusted p-value.
        const std::vector<double> v = DatosReferencia::Numeros(*r);
        const ComparacionVarianzasDesiguales& d = CondicionDe(a, r->valores.at(0)).desigual;
        const std::string cond = ", condición " + r->valores[0];
        const struct {
            const char* que;
            std::optional<double> obtenido;
            double esperado;
        } figuras[] = {{"gl de Satterthwaite", d.gl, v.at(1)},
                       {"valor crítico", d.valorCritico, v.at(2)},
                       {"p ajustado", d.pAjustado, v.at(3)}};
        // A figure without a value fails on its own, and the other figures of the condition are
        // still compared.
        for (const auto& f : figuras) {
            const std::string nombre = std::string("Varianzas desiguales: ") + f.que + cond;
            ctx.Agrega("VD",
                       f.obtenido ? CasoNumero(nombre, hasler, f.esperado, *f.obtenido, tol, false)
                                  : CasoFallido(nombre, hasler, "sin valor"),
                       kJustificaAlternativas);
        }
    }
    // Two studies are needed to reach both forms of the test: the first is expected to be counted
    // exactly, the larger one to use the large-sample form.
    CasosSteel(ctx, datos, a, "steel", "exacta");
    // The analysis is a temporary; it lives until this call ends, which is long enough for the
    // references CasosSteel takes from it.
    CasosSteel(ctx, datos,
               ctx.programa.analiza(EstudioDeColumnas(Grupos(datos, "estudio_grande")), kSeparador),
               "steel_grande", "muestra grande");
}

// The bytes of the example's study file, as its layout gives them: one value a
// line, Windows-1252, CR LF.
std::string BytesEjemplo(const Estudio& e) {
    // Converts just the characters U+00C0 to U+00FF, which cover the Spanish accented letters and
    // ñ. "é" is C3 A9 in UTF-8, and A9 + 40 gives E9, its Windows-1252 byte. Other bytes are
    // copied unchanged.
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
    // Adds the line end after the last value too, so the file ends with CR LF.
    auto linea = [&](const std::string& t) { b += cp1252(t) + "\r\n"; };
    linea(e.Metodo);
    linea(e.Analista);
    linea(e.Fecha);
    linea(e.Condiciones);
    linea(e.Replicas);
    // The order is fixed: five identification lines, the column titles, the sample titles, then
    // the cells column by column. With 3 columns and 4 rows that makes 5 + 3 + 4 + 12 = 24 lines.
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
    // These bytes are built without EscribeArchivoEstudio, so an error in that routine cannot hide
    // in the expected value.
    const std::string esperados = BytesEjemplo(e);
    const std::string escritos = EscribeArchivoEstudio(e);
    Estudio leido = LeeArchivoEstudio(escritos);
    // The expected bytes hold no file name, so it is copied over for the two studies to agree in
    // that field as well.
    leido.NombreArchivo = e.NombreArchivo;
    const std::string reescritos = EscribeArchivoEstudio(leido);
    CasoCalificacion c;
    c.nombre = "Archivo de estudio: escribir, leer y volver a escribir el ejemplo";
    c.fuente = fuente;
    c.esperado = std::to_string(esperados.size()) + " bytes";
    c.obtenido = std::to_string(escritos.size()) + " y " + std::to_string(reescritos.size()) + " bytes";
    c.tolerancia = "byte a byte";
    // Compares the fields and the sizes directly, and through BytesEjemplo the sample titles and
    // every cell too.
    const bool estudioIgual = leido.Metodo == e.Metodo && leido.Analista == e.Analista && leido.Fecha == e.Fecha &&
                              leido.Condiciones == e.Condiciones && leido.Replicas == e.Replicas &&
                              leido.TitulosColumna == e.TitulosColumna && leido.ColumnasDatos() == e.ColumnasDatos() &&
                              leido.RenglonesDatos() == e.RenglonesDatos() && BytesEjemplo(leido) == esperados;
    c.pasa = escritos == esperados && reescritos == esperados && estudioIgual;
    // The detail names the earliest stage that went wrong: writing, then reading, then writing
    // again. The last branch is reached only when the first two were right.
    if (escritos != esperados)
        c.detalle = "los bytes escritos no son los del formato";
    else if (!estudioIgual)
        c.detalle = "el estudio leído no es el escrito";
    else if (!c.pasa)
        c.detalle = "la segunda escritura difiere de la primera";
    ctx.Agrega("AR", std::move(c), "formato fijo del archivo: byte a byte");
}

// Texts every page of the example must show: for the results page the
// verdicts (as the layout writes them) and titles, for the general-information
// page the study's texts and every cell.
std::vector<std::string> TextosDePagina(PaginaImpresion pagina, DisenoImpresion diseno, const Estudio& e) {
    std::vector<std::string> textos = {kTextoVersion, "CondTiemp1", "CondTiemp2"};
    // The two layouts write the verdicts differently, the laser one in ordinary letters and the
    // other in capitals, so the layout decides which texts are sought.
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
        // Only the results pages need the calculation; the information pages are drawn from the
        // study alone.
        if (p.pagina == PaginaImpresion::Resultados) preparada.resultados = ctx.programa.calcula(e, kSeparador);
        // The page is drawn on a canvas that records its texts and jobs, so the checks below need
        // no printer.
        ImprimePagina(lienzo, p.diseno, preparada, e, AjustesImpresion{}, kSeparador);
        const std::vector<std::string> buscados = TextosDePagina(p.pagina, p.diseno, e);
        CasoCalificacion c;
        c.nombre = p.nombre;
        c.fuente = fuente;
        c.tolerancia = "dentro de la hoja";
        c.esperado = std::to_string(buscados.size()) + " textos, 1 trabajo";
        std::size_t hallados = 0;
        // A text counts as found when it is part of a recorded one, because a page may print a
        // label and its value together.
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
            // Sideways the full width of the text must fit on the page; downwards just its y
            // position is tested.
            const bool dentro = t.x >= 0 && t.y >= 0 && t.x + lienzo.AnchoTexto(t.texto) <= lienzo.AnchoPagina() &&
                                t.y < alto;
            if (!dentro && c.detalle.empty())
                c.detalle = "el texto '" + t.texto + "' sale de la hoja (" + std::to_string(t.x) + ", " +
                            std::to_string(t.y) + ")";
        }
        // Exactly one job must have been started and finished, and none aborted.
        const bool unTrabajo = lienzo.TrabajosComenzados() == 1 && lienzo.TrabajosTerminados() == 1 &&
                               lienzo.TrabajosAbortados() == 0;
        if (!unTrabajo && c.detalle.empty()) c.detalle = "la página no es un trabajo completo";
        c.obtenido = std::to_string(hallados) + " textos, " + std::to_string(lienzo.TrabajosTerminados()) +
                     " trabajo" + (lienzo.TrabajosTerminados() == 1 ? "" : "s");
        // There is no separate flag: each check above reports by writing detalle, and the first
        // one to fail keeps it. A new check that left it empty could not fail the case.
        c.pasa = c.detalle.empty();
        ctx.Agrega("PG", std::move(c), kJustificaPagina);
    }
}

using Grupo = void (*)(Contexto&);
// The order here is the order of execution and of the report. The name and source are used for the
// failed case when a group throws. A new group needs just a row, since the number of steps is
// taken from the table's size.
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
    {CasosAnalisisAmpliado, "Análisis ampliado", "Estudio de referencia"},
    {CasosAlternativas, "Varianzas desiguales y rangos de Steel", "Hasler y Hothorn (2008)"},
    {CasoArchivo, "Archivo de estudio", "Formato .w06"},
    {CasosPaginas, "Páginas impresas", "Ejemplo resuelto"},
};

}  // namespace

// Connects the checks to the program's real routines. They are reached through fields, so the same
// cases can also be run against another set of functions.
ProgramaCalificado ProgramaInstalado() {
    ProgramaCalificado p;
    p.calcula = CalculaEstabilidad;
    // The printed table is read by (k, n); its cell at error df gl is that of
    // n = gl / (k + 1) + 1, and there is none for other df.
    p.celdaTabla = [](int k, int gl) {
        // With k = 3, gl = 12 gives n = 12 / 4 + 1 = 4, while 13 is not a multiple of 4 and has no
        // cell. The test on k comes first and also rules out k = -1, where the remainder would
        // divide by zero. A missing cell is returned as 0.
        if (k < 1 || gl % (k + 1) != 0) return 0.0;
        return ValorTablaDunnett(k, gl / (k + 1) + 1).value_or(0.0);
    };
    p.valorExacto = dunnett::ValorCritico5;
    p.shapiroWilk = [](std::vector<double> valores) { return ShapiroWilk(std::move(valores)); };
    p.brownForsythe = [](const std::vector<std::vector<double>>& g) { return BrownForsythe(g); };
    p.analiza = CalculaAnalisisAmpliado;
    p.revisaCaptura = RevisaCaptura;
    return p;
}

std::string_view RequisitosOperacionales() { return kDatosRequisitos; }

bool ResultadoOperacional::Pasa() const {
    // A run without cases has proved nothing, so it does not pass.
    if (casos.empty()) return false;
    for (const CasoCalificacion& c : casos)
        if (!c.pasa) return false;
    return true;
}

int PasosOperacionales() { return static_cast<int>(std::size(kGrupos)); }

ResultadoOperacional CalificacionOperacional(const ProgramaCalificado& programa,
                                             const std::function<void(int, int)>& avance) {
    ResultadoOperacional resultado;
    // The context writes into resultado directly, so cases added before a group stops are kept.
    Contexto ctx{programa, resultado};
    int hechos = 0;
    for (const auto& g : kGrupos) {
        // A routine that stops with an error fails its group's case; the others still run.
        try {
            g.ejecuta(ctx);
        } catch (const std::exception& e) {
            // The failed case gets the prefix "GR" and so does not disturb the numbering of the
            // group that stopped. It carries no justification, as no tolerance was applied.
            ctx.Agrega("GR", CasoFallido(g.nombre, g.fuente, e.what()), "");
        }
        // Reported after each group, failed ones included, from 1 of 9 to 9 of 9. The call is
        // outside the try, so an exception thrown by avance ends the whole run.
        if (avance) avance(++hechos, PasosOperacionales());
    }
    return resultado;
}
