#include "app/LineaAnalisis.h"

#include "analysis/AnalisisAmpliado.h"
#include "analysis/TextosAnalisis.h"
#include "app/LineaComandos.h"
#include "base/ArchivosPlataforma.h"
#include "base/Version.h"
#include "capture/ErrorEstabilidad.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace {

// One JSON object written in order. Numbers take the shortest form that reads
// back as the same double (std::to_chars), with '.' whatever the locale; texts
// are escaped by nlohmann::json, with the replacement character for bytes that
// are not UTF-8 (a path in another encoding) instead of stopping the output.
class Objeto {
public:
    Objeto& Texto(const char* clave, const std::string& valor) {
        return Crudo(clave,
                     nlohmann::json(valor).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    Objeto& Entero(const char* clave, long long valor) { return Crudo(clave, std::to_string(valor)); }
    Objeto& Numero(const char* clave, double valor) { return Crudo(clave, NumeroJson(valor)); }
    Objeto& Numero(const char* clave, const std::optional<double>& valor) {
        return Crudo(clave, valor ? NumeroJson(*valor) : "null");
    }
    Objeto& TextoONulo(const char* clave, const std::optional<std::string>& valor) {
        return valor ? Texto(clave, *valor) : Crudo(clave, "null");
    }
    Objeto& Crudo(const char* clave, const std::string& json) {
        texto_ += texto_.empty() ? "{" : ",";
        texto_ += '"';
        texto_ += clave;
        texto_ += "\":";
        texto_ += json;
        return *this;
    }
    std::string Fin() const { return texto_.empty() ? "{}" : texto_ + "}"; }

    static std::string NumeroJson(double v) {
        if (!std::isfinite(v)) return "null";
        char buffer[64];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, r.ptr);
    }

private:
    std::string texto_;
};

std::string ListaTextos(const std::vector<std::string>& textos) {
    std::string r = "[";
    for (std::size_t i = 0; i < textos.size(); ++i) {
        if (i) r += ',';
        r += nlohmann::json(textos[i]).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return r + "]";
}

using FuncionEquivalencia = std::optional<DictamenEquivalencia> (*)(const CondicionAmpliada&, double);

std::string JsonEquivalencia(const CondicionAmpliada& c, std::optional<double> margen,
                             FuncionEquivalencia equivalencia = Equivalencia) {
    const auto e = margen ? equivalencia(c, *margen) : std::nullopt;
    return e ? nlohmann::json(TextoEquivalencia(*e)).dump() : "null";
}

std::string JsonDesigual(const CondicionAmpliada& c, std::optional<double> margen) {
    const ComparacionVarianzasDesiguales& d = c.desigual;
    return Objeto()
        .Numero("error_estandar", d.errorEstandar)
        .Numero("gl", d.gl)
        .Numero("t", d.t)
        .Numero("valor_critico", d.valorCritico)
        .Numero("lic", d.lic)
        .Numero("lsc", d.lsc)
        .Numero("lic_porcentaje", c.licDesigualPorcentaje)
        .Numero("lsc_porcentaje", c.lscDesigualPorcentaje)
        .Numero("p_ajustado", d.pAjustado)
        .Texto("dictamen", TextoDictamen(c.dictamenDesigual))
        .Crudo("equivalencia", JsonEquivalencia(c, margen, EquivalenciaDesigual))
        .Fin();
}

std::string JsonSteel(const CondicionAmpliada& c) {
    return Objeto()
        .Numero("suma_rangos", c.steel.sumaRangos)
        .Numero("z", c.steel.z)
        .Numero("p_ajustado", c.steel.pAjustado)
        .Texto("dictamen", TextoDictamen(c.dictamenSteel))
        .Fin();
}

std::string JsonRepartos(const std::optional<std::uint64_t>& repartos) {
    return repartos ? std::to_string(*repartos) : "null";
}

// The fields that tie a line to the file's bytes and to the run: last in
// every line, success or error.
Objeto& ConOrigen(Objeto& objeto, const OrigenAnalisis& origen) {
    return objeto.TextoONulo("sha256", origen.sha256)
        .Texto("ruta_absoluta", origen.rutaAbsoluta)
        .Texto("hora_ejecucion", origen.horaEjecucion);
}

std::string RutaAbsoluta(const std::string& ruta) {
    std::error_code error;
    const std::filesystem::path absoluta = std::filesystem::absolute(RutaDesdeUtf8(ruta), error);
    return error ? ruta : Utf8DesdeRuta(absoluta.lexically_normal());
}

}  // namespace

std::string JsonAnalisis(const OrigenAnalisis& origen, const AnalisisAmpliado& a, std::optional<double> margen) {
    std::string resultados = "[";
    for (std::size_t i = 0; i < a.resultados.size(); ++i) {
        const CondicionAmpliada& c = a.resultados[i];
        if (i) resultados += ',';
        resultados +=
            Objeto()
                .Texto("titulo", c.titulo)
                .Numero("media", c.media)
                .Numero("porcentaje_inicial", c.porcentajeInicial)
                .Numero("diferencia", c.diferencia)
                .Numero("lic", c.lic)
                .Numero("lsc", c.lsc)
                .Texto("dictamen", TextoDictamen(c.dictamen))
                .Numero("lic_exacto", c.licExacto)
                .Numero("lsc_exacto", c.lscExacto)
                .Numero("lic_porcentaje", c.licPorcentaje)
                .Numero("lsc_porcentaje", c.lscPorcentaje)
                .Numero("p_ajustado", c.pAjustado)
                .Crudo("equivalencia", JsonEquivalencia(c, margen))
                .Numero("desviacion", c.desviacion)
                .Numero("cv", c.cv)
                .Texto("dictamen_exacto", TextoDictamen(c.dictamenExacto))
                .Crudo("varianzas_desiguales", JsonDesigual(c, margen))
                .Crudo("steel", JsonSteel(c))
                .Fin();
    }
    resultados += "]";
    const std::string inicial = Objeto()
                                    .Texto("titulo", a.tituloInicial)
                                    .Numero("media", a.mediaInicial)
                                    .Numero("desviacion", a.desviacionInicial)
                                    .Numero("cv", a.cvInicial)
                                    .Fin();
    std::vector<std::string> notas = a.notas;
    if (!margen) notas.push_back(kNotaSinMargen);
    Objeto objeto;
    objeto.Texto("archivo", origen.ruta)
        .Entero("condiciones", a.condiciones)
        .Entero("replicas", a.replicas)
        .Entero("gl", a.gl)
        .Numero("t_tabla", a.tTabla)
        .Numero("t_exacta", a.tExacta)
        .Numero("cme", a.cme)
        .Crudo("inicial", inicial)
        .Crudo("resultados", resultados)
        .Numero("shapiro_w", a.shapiro.estadistico)
        .Numero("shapiro_p", a.shapiro.p)
        .Numero("levene_p", a.levene.p)
        .Crudo("notas", ListaTextos(notas))
        .Numero("margen", margen)
        .Numero("alfa", kAlfa)
        .Texto("version", kTextoVersion)
        .Texto("metodo", a.metodo)
        .Texto("analista", a.analista)
        .Texto("fecha", a.fecha)
        .Numero("levene_f", a.levene.estadistico)
        .Entero("levene_gl1", a.leveneGl1)
        .Entero("levene_gl2", a.leveneGl2)
        .Entero("gl_tabla", a.glTabla)
        .Numero("brown_forsythe_f", a.levene.estadistico)
        .Numero("brown_forsythe_p", a.levene.p)
        .Entero("brown_forsythe_gl1", a.leveneGl1)
        .Entero("brown_forsythe_gl2", a.leveneGl2)
        .Texto("metodo_varianzas_desiguales", LineaMetodoVarianzas())
        .Texto("steel_forma", a.formaSteel == FormaSteel::Exacta ? "exacta" : "muestra grande")
        .Crudo("steel_repartos", JsonRepartos(a.repartosSteel))
        .Entero("steel_empates", a.empatesSteel)
        .Numero("steel_p_minimo", a.pMinimoSteel)
        .Texto("metodo_steel", LineaMetodoSteel(a, '.'))
        .Texto("lectura", ClaveMetodo(a.recomendado))
        .Texto("lectura_texto", LineaLectura(a, '.'));
    return ConOrigen(objeto, origen).Fin();
}

std::string JsonErrorAnalisis(const OrigenAnalisis& origen, const EstudioDeLinea& leido,
                              std::optional<double> margen, const std::string& mensaje) {
    auto campo = [&leido](const std::string& valor) {
        return leido.leido ? std::optional<std::string>(valor) : std::nullopt;
    };
    Objeto objeto;
    objeto.Texto("archivo", origen.ruta)
        .Texto("error", mensaje)
        .Numero("margen", margen)
        .Numero("alfa", kAlfa)
        .Texto("version", kTextoVersion)
        .TextoONulo("metodo", campo(leido.estudio.Metodo))
        .TextoONulo("analista", campo(leido.estudio.Analista))
        .TextoONulo("fecha", campo(leido.estudio.Fecha));
    return ConOrigen(objeto, origen).Fin();
}

int AnalizaArchivo(const std::string& ruta, const CorridaAnalisis& corrida, std::ostream& salida) {
    const EstudioDeLinea leido = LeeEstudioDeLinea(ruta, corrida.sha256);
    OrigenAnalisis origen{ruta, RutaAbsoluta(ruta), std::nullopt, corrida.horaEjecucion};
    if (!leido.sha256.empty()) origen.sha256 = leido.sha256;
    if (leido.estado != kSalidaBien) {
        salida << JsonErrorAnalisis(origen, leido, corrida.margen, leido.mensaje) << '\n';
        return leido.estado;
    }
    try {
        const AnalisisAmpliado analisis = CalculaAnalisisAmpliado(leido.estudio, corrida.separador);
        salida << JsonAnalisis(origen, analisis, corrida.margen) << '\n';
        return kSalidaBien;
    } catch (const ErrorEstabilidad& e) {
        salida << JsonErrorAnalisis(origen, leido, corrida.margen, e.ConPunto()) << '\n';
        return kSalidaError;
    }
}

int EjecutaAnalisis(const std::vector<std::string>& rutas, const CorridaAnalisis& corrida, std::ostream& salida,
                    std::ostream& errores) {
    int peor = kSalidaBien;
    for (const std::string& ruta : rutas) {
        peor = std::max(peor, AnalizaArchivo(ruta, corrida, salida));
        if (!salida) break;
    }
    salida.flush();
    if (!salida) {
        errores << "No se pudo escribir la salida.\n";
        return std::max(peor, kSalidaError);
    }
    return peor;
}
