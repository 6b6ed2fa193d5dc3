#include "app/LineaComandos.h"

#include "base/Version.h"

#include "analysis/AnalisisAmpliado.h"
#include "analysis/CalculoEstabilidad.h"
#include "base/ArchivosPlataforma.h"
#include "base/GuardadoSeguro.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"
#include "results/LineasInforme.h"
#include "studyfile/ArchivoEstudio.h"
#include "studyfile/CopiaRecuperacion.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>

namespace {

// The words of the printing options and what each stands for.
template <typename Valor>
struct Palabra {
    const char* texto;
    Valor valor;
};
constexpr Palabra<PaginaImpresion> kPaginas[] = {{"informacion", PaginaImpresion::Informacion},
                                                 {"resultados", PaginaImpresion::Resultados}};
constexpr Palabra<DisenoImpresion> kFormatos[] = {{"deskjet", DisenoImpresion::DeskJet},
                                                  {"laser", DisenoImpresion::Laser}};
constexpr Palabra<TipoImpresora> kTiposImpresora[] = {{"deskjet", TipoImpresora::DeskJet},
                                                      {"laser", TipoImpresora::LaserJet}};
constexpr Palabra<MargenImpresion> kMargenes[] = {
    {"1", MargenImpresion::UnCm}, {"1.5", MargenImpresion::UnoYMedioCm}, {"2.0", MargenImpresion::DosCm}};

template <typename Valor, std::size_t N>
std::optional<Valor> Significado(const Palabra<Valor> (&palabras)[N], const std::string& texto) {
    for (const Palabra<Valor>& p : palabras)
        if (texto == p.texto) return p.valor;
    return std::nullopt;
}

OrdenLinea Error(std::string mensaje) {
    OrdenLinea o;
    o.tipo = OrdenLinea::Tipo::Error;
    o.mensaje = std::move(mensaje);
    return o;
}

constexpr Palabra<char> kSeparadores[] = {{"punto", '.'}, {"coma", ','}};

// --analisis takes one or more files, an optional margin and an optional
// decimal separator, and nothing else.
OrdenLinea OrdenAnalisis(OrdenLinea o, bool otroModo, const std::optional<std::string>& margen) {
    if (otroModo) return Error("Use --analisis sin --informe ni --imprimir.");
    if (o.formato || !o.pdf.empty())
        return Error("--formato, --pdf, --margen y --tipo-impresora van con --imprimir.");
    if (margen) {
        double valor = 0;
        const LecturaMargen lectura = LeeMargen(*margen, valor);
        if (lectura == LecturaMargen::NoEsNumero)
            return Error("Margen de aceptación no válido: '" + *margen +
                         "' no es un número (use un número mayor que 0).");
        if (lectura == LecturaMargen::NoPositivo)
            return Error("Margen de aceptación no válido: '" + *margen + "' (use un número mayor que 0).");
        o.margenAceptacion = valor;
    }
    if (o.archivos.empty()) return Error("Falta el archivo de estudio después de --analisis.");
    o.tipo = OrdenLinea::Tipo::Analisis;
    return o;
}

// --auditoria takes one file and --json, or --programa and --json, and nothing else.
OrdenLinea OrdenAuditoria(OrdenLinea o, bool otroModo) {
    if (otroModo || o.formato || !o.pdf.empty()) return Error("Use --auditoria solo con --json y un archivo.");
    if (o.programa && !o.archivos.empty()) return Error("Sobra el argumento '" + o.archivos.front() + "'.");
    if (o.programa) {
        o.tipo = OrdenLinea::Tipo::Auditoria;
        return o;
    }
    if (o.archivos.empty()) return Error("Falta el archivo de estudio después de --auditoria.");
    if (o.archivos.size() > 1) return Error("Sobra el argumento '" + o.archivos[1] + "'.");
    o.tipo = OrdenLinea::Tipo::Auditoria;
    return o;
}

// --calificacion takes an optional --pdf and nothing else.
OrdenLinea OrdenCalificacion(OrdenLinea o, bool otroModo, bool ajustesDados) {
    if (otroModo) return Error("Use --calificacion sin --informe, --imprimir ni --analisis.");
    if (o.formato || ajustesDados)
        return Error("--formato, --margen y --tipo-impresora van con --imprimir.");
    if (!o.archivos.empty()) return Error("Sobra el argumento '" + o.archivos.front() + "'.");
    o.tipo = OrdenLinea::Tipo::Calificacion;
    return o;
}

// --repositorio takes its action and the connection, and nothing else.
OrdenLinea OrdenRepositorio(const std::vector<std::string>& a, std::size_t i) {
    if (i != 0 || a.size() > 3) return Error("Use --repositorio solo, con su acción y la conexión.");
    if (a.size() < 2) return Error("Falta la acción después de --repositorio (crear, actualizar o comprobar).");
    const std::string& accion = a[1];
    if (accion != "crear" && accion != "actualizar" && accion != "comprobar")
        return Error("Acción desconocida: '" + accion + "' (use crear, actualizar o comprobar).");
    if (a.size() < 3) return Error("Falta la conexión al servidor después de --repositorio " + accion + ".");
    OrdenLinea o;
    o.tipo = OrdenLinea::Tipo::Repositorio;
    o.accionRepositorio = accion;
    o.conexion = a[2];
    return o;
}

}  // namespace

std::string TextoVersionLinea() {
    return std::string("estabilidad ") + kNumeroVersion + " (" + kTextoVersion + ")\n";
}

std::string TextoAyuda() {
    return "Uso:\n"
           "  estabilidad [ARCHIVO.w06]\n"
           "      Abre el programa (con el estudio indicado, si se da uno).\n"
           "  estabilidad --informe ARCHIVO.w06\n"
           "      Escribe en la salida estándar el informe del estudio.\n"
           "  estabilidad --imprimir informacion|resultados --formato deskjet|laser\n"
           "              [--tipo-impresora deskjet|laser] [--margen 1|1.5|2.0]\n"
           "              [--papel carta|a4|oficio] --pdf SALIDA.pdf ARCHIVO.w06\n"
           "      Escribe la página elegida como un PDF de una página, en la hoja indicada\n"
           "      (carta, A4 u oficio) o, si no se indica, en la que propone el diálogo de\n"
           "      impresión: la de la impresora predeterminada o, sin ella, la del país de\n"
           "      la configuración regional.\n"
           "  estabilidad --analisis [--margen-aceptacion P] [--separador-decimal punto|coma|local]\n"
           "              ARCHIVO.w06 [ARCHIVO.w06 ...]\n"
           "      Escribe el análisis ampliado de cada estudio, un objeto JSON por línea.\n"
           "      --separador-decimal dice cómo están escritos los decimales de los estudios\n"
           "      (local, el de la configuración regional, si no se indica).\n"
           "  estabilidad --auditoria [--json] ARCHIVO.w06\n"
           "      Escribe los eventos del registro de auditoría del estudio, uno por línea\n"
           "      (--json: un objeto JSON por línea), su verificación y sus firmas; estado 0\n"
           "      cuando el registro está íntegro, el estudio es el de su último guardado y\n"
           "      todas sus firmas están vigentes, 1 cuando no.\n"
           "  estabilidad --auditoria [--json] --programa\n"
           "      Lo mismo para el registro de auditoría del propio programa (el de las\n"
           "      calificaciones, en la carpeta de datos del usuario): estado 0 cuando está\n"
           "      íntegro, 1 cuando no.\n"
           "  estabilidad --calificacion [--pdf INFORME.pdf]\n"
           "      Califica la instalación (archivos contra su manifiesto) y la operación\n"
           "      (casos de respuesta conocida); escribe el informe en la salida estándar\n"
           "      y, con --pdf, como PDF. Estado 0 si todo pasa, 1 si algo falla.\n"
           "  estabilidad --repositorio crear|actualizar|comprobar \"CONEXIÓN\"\n"
           "      Para el administrador del servidor de registros del laboratorio\n"
           "      (PostgreSQL): crea su esquema y sus roles, lo pone al día con el de este\n"
           "      programa, o comprueba que su historia está completa y que nadie puede\n"
           "      cambiarla (estado 0 si todo está bien, 1 si no). CONEXIÓN es una cadena\n"
           "      de conexión de libpq (\"host=... dbname=... sslmode=require\").\n"
           "  estabilidad --help\n"
           "      Muestra esta ayuda.\n"
           "  estabilidad --version\n"
           "      Muestra la versión del programa.\n"
           "\n"
           "El separador decimal es el de la configuración regional del usuario\n"
           "(LC_ALL, LC_NUMERIC o LANG); en la configuración C es el punto.\n"
           "Estado de salida: 0 bien; 1 contenido del estudio no válido, error de cálculo,\n"
           "archivo demasiado grande para la memoria o salida que no se pudo escribir;\n"
           "2 uso incorrecto, archivo de estudio que no se puede abrir o leer (inexistente,\n"
           "sin permiso, una carpeta), --pdf que nombra el propio estudio o estudio incompleto.\n";
}

OrdenLinea InterpretaArgumentos(const std::vector<std::string>& a) {
    OrdenLinea o;
    bool informe = false, imprimir = false, analisis = false, auditoria = false, calificacion = false;
    bool ajustesDados = false;  // --tipo-impresora or --margen, even with their initial values
    std::optional<std::string> margenAceptacion;
    bool separadorDado = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& x = a[i];
        auto valor = [&](std::string& destino) -> bool {
            if (i + 1 >= a.size()) return false;
            destino = a[++i];
            return true;
        };
        if (x == "--help" || x == "-h" || x == "--ayuda") {
            o.tipo = OrdenLinea::Tipo::Ayuda;
            return o;
        } else if (x == "--version") {
            o.tipo = OrdenLinea::Tipo::Version;
            return o;
        } else if (x == "--repositorio") {
            return OrdenRepositorio(a, i);
        } else if (x == "--informe") {
            informe = true;
        } else if (x == "--imprimir") {
            imprimir = true;
            std::string texto;
            if (!valor(texto)) return Error("Falta la página después de --imprimir.");
            const auto pagina = Significado(kPaginas, texto);
            if (!pagina) return Error("Página desconocida: '" + texto + "' (use informacion o resultados).");
            o.pagina = *pagina;
        } else if (x == "--formato") {
            std::string texto;
            if (!valor(texto)) return Error("Falta el formato después de --formato.");
            o.formato = Significado(kFormatos, texto);
            if (!o.formato) return Error("Formato desconocido: '" + texto + "' (use deskjet o laser).");
        } else if (x == "--tipo-impresora") {
            std::string texto;
            if (!valor(texto)) return Error("Falta el tipo después de --tipo-impresora.");
            const auto tipo = Significado(kTiposImpresora, texto);
            if (!tipo) return Error("Tipo de impresora desconocido: '" + texto + "' (use deskjet o laser).");
            o.ajustes.tipo = *tipo;
            ajustesDados = true;
        } else if (x == "--margen") {
            std::string texto;
            if (!valor(texto)) return Error("Falta el margen después de --margen.");
            const auto margen = Significado(kMargenes, texto);
            if (!margen) return Error("Margen desconocido: '" + texto + "' (use 1, 1.5 o 2.0).");
            o.ajustes.margen = *margen;
            ajustesDados = true;
        } else if (x == "--papel") {
            std::string texto;
            if (!valor(texto)) return Error("Falta el papel después de --papel.");
            o.papel = PapelDePalabra(texto);
            if (!o.papel) return Error("Papel desconocido: '" + texto + "' (use carta, a4 u oficio).");
        } else if (x == "--pdf") {
            if (!valor(o.pdf)) return Error("Falta el archivo después de --pdf.");
        } else if (x == "--analisis") {
            analisis = true;
        } else if (x == "--auditoria") {
            auditoria = true;
        } else if (x == "--json") {
            o.json = true;
        } else if (x == "--programa") {
            o.programa = true;
        } else if (x == "--calificacion") {
            calificacion = true;
        } else if (x == "--margen-aceptacion") {
            std::string texto;
            if (!valor(texto)) return Error("Falta el margen después de --margen-aceptacion.");
            margenAceptacion = texto;
        } else if (x == "--separador-decimal") {
            std::string texto;
            if (!valor(texto)) return Error("Falta el separador después de --separador-decimal.");
            separadorDado = true;
            o.separadorDecimal = Significado(kSeparadores, texto);
            if (!o.separadorDecimal && texto != "local")
                return Error("Separador decimal desconocido: '" + texto + "' (use punto, coma o local).");
        } else if (x.size() > 1 && x[0] == '-') {
            return Error("Opción desconocida: '" + x + "'.");
        } else {
            if (!o.archivo.empty() && !analisis) return Error("Sobra el argumento '" + x + "'.");
            if (o.archivo.empty()) o.archivo = x;
            o.archivos.push_back(x);
        }
    }
    if (o.papel && !imprimir) return Error("--papel va con --imprimir.");
    if (auditoria) return OrdenAuditoria(o, informe || imprimir || analisis || margenAceptacion || separadorDado);
    if (o.json) return Error("--json va con --auditoria.");
    if (o.programa) return Error("--programa va con --auditoria.");
    if (calificacion)
        return OrdenCalificacion(o, informe || imprimir || analisis || margenAceptacion || separadorDado, ajustesDados);
    if (analisis) return OrdenAnalisis(o, informe || imprimir, margenAceptacion);
    if (margenAceptacion) return Error("--margen-aceptacion va con --analisis.");
    if (separadorDado) return Error("--separador-decimal va con --analisis.");
    if (o.archivos.size() > 1) return Error("Sobra el argumento '" + o.archivos[1] + "'.");
    if (informe && imprimir) return Error("Use --informe o --imprimir, no ambos.");
    if (informe) {
        if (o.archivo.empty()) return Error("Falta el archivo de estudio después de --informe.");
        o.tipo = OrdenLinea::Tipo::Informe;
    } else if (imprimir) {
        if (!o.formato) return Error("Falta --formato deskjet|laser.");
        if (o.pdf.empty()) return Error("Falta --pdf SALIDA.pdf.");
        if (o.archivo.empty()) return Error("Falta el archivo de estudio.");
        o.tipo = OrdenLinea::Tipo::Imprimir;
    } else if (o.formato || !o.pdf.empty()) {
        return Error("--formato, --pdf, --margen y --tipo-impresora van con --imprimir.");
    }
    return o;
}

std::optional<std::string> SalidaProtegida(const std::string& salida, const std::string& estudio) {
    const std::filesystem::path destino = RutaDeArgumento(salida);
    std::error_code error;
    if (!estudio.empty() && std::filesystem::equivalent(RutaDeArgumento(estudio), destino, error))
        return "El archivo de salida '" + salida + "' es el propio archivo de estudio; no se escribe sobre él.";
    std::string nombre = salida;
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string terminaciones[] = {std::string(".") + kExtensionEstudio, kExtensionAuditoria,
                                         kExtensionRespaldo, kExtensionRecuperacion};
    for (const std::string& t : terminaciones)
        if (nombre.size() >= t.size() && nombre.compare(nombre.size() - t.size(), t.size(), t) == 0)
            return "El archivo de salida '" + salida +
                   "' es un archivo de estudio, un registro de auditoría, un respaldo o una copia de "
                   "recuperación; no se escribe sobre él.";
    return std::nullopt;
}

namespace {

// Why `ruta` cannot be read as a file, before it is opened; nothing when it
// may be. A process's own descriptor (/dev/stdin) is read as the shell gave it.
std::optional<std::string> CausaNoLegible(const std::filesystem::path& ruta) {
    std::error_code error;
    const std::filesystem::file_type tipo = std::filesystem::status(ruta, error).type();
    if (tipo == std::filesystem::file_type::directory) return std::string(std::strerror(EISDIR));
    if (EsDescriptorDeProceso(DestinoDeEnlaces(ruta))) return std::nullopt;
    // A named pipe with no writer would keep the reading waiting for ever, a
    // device would give bytes without end.
    if (const char* es = ClaseNoRegular(tipo)) return std::string(es) + ", no un archivo";
    return std::nullopt;
}

}  // namespace

Resultado<std::string> LeeArchivoCompleto(const std::string& ruta) {
    // A folder opens as a stream that reads nothing: it would pass for an empty file.
    if (const auto causa = CausaNoLegible(RutaDesdeUtf8(ruta)))
        return Falla("No se puede abrir el archivo '" + ruta + "': " + *causa + ".");
    std::ifstream f(RutaDesdeUtf8(ruta), std::ios::binary);  // UTF-8 name
    if (!f) return Falla("No se puede abrir el archivo '" + ruta + "': " + std::strerror(errno) + ".");
    const std::string noSeLee = "No se puede leer el archivo '" + ruta + "'.";
    // Read straight into one buffer of the file's size, so that the file is
    // held once; a file of unknown size (a pipe) is read as a stream.
    f.seekg(0, std::ios::end);
    const std::streamoff tamano = f.tellg();
    f.seekg(0, std::ios::beg);
    if (tamano >= 0 && f) {
        std::string bytes(static_cast<std::size_t>(tamano), '\0');
        f.read(bytes.data(), static_cast<std::streamsize>(tamano));
        if (f.gcount() != static_cast<std::streamsize>(tamano) || f.bad()) return Falla(noSeLee);
        return bytes;
    }
    f.clear();
    std::ostringstream s;
    s << f.rdbuf();
    if (f.bad()) return Falla(noSeLee);
    return s.str();
}

std::string MensajeSinMemoria(const std::string& ruta) {
    return "No hay memoria suficiente para leer el archivo '" + ruta + "'.";
}

EstudioDeLinea LeeEstudioDeLinea(const std::string& ruta, const FuncionSha256& sha256) {
    EstudioDeLinea r;
    auto falla = [&r](int estado, std::string mensaje) {
        r.estado = estado;
        r.mensaje = std::move(mensaje);
        return std::move(r);
    };
    try {
        const Resultado<std::string> bytes = LeeArchivoCompleto(ruta);
        if (!bytes) return falla(kSalidaRechazo, bytes.Error());
        if (sha256) r.sha256 = sha256(*bytes);
        r.estudio = LeeArchivoEstudio(*bytes);
        r.estudio.NombreArchivo = ruta;
        r.leido = true;
        const ResultadoCaptura revision = RevisaCaptura(r.estudio);
        if (!revision.aprobado) return falla(kSalidaRechazo, revision.mensaje);
    } catch (const ErrorEstabilidad& e) {
        return falla(kSalidaError, e.ConPunto());
    } catch (const std::bad_alloc&) {
        return falla(kSalidaError, MensajeSinMemoria(ruta));
    }
    return r;
}

namespace {

int EscribeInforme(const std::string& ruta, char separador, std::ostream& salida, std::ostream& errores) {
    const EstudioDeLinea leido = LeeEstudioDeLinea(ruta);
    if (leido.estado != kSalidaBien) {
        errores << leido.mensaje << "\n";
        return leido.estado;
    }
    const Estudio& estudio = leido.estudio;
    for (const auto& linea : InformeParteA(estudio))
        salida << linea << "\n";
    try {
        const ResultadosEstabilidad res = CalculaEstabilidad(estudio, separador);
        for (const auto& linea : InformeParteB(estudio, res, separador))
            salida << linea << "\n";
    } catch (const ErrorEstabilidad& e) {
        salida.flush();
        errores << e.ConPunto() << "\n";
        return kSalidaError;
    }
    return kSalidaBien;
}

}  // namespace

int EjecutaInforme(const std::string& ruta, char separador, std::ostream& salida, std::ostream& errores) {
    int estado;
    try {
        estado = EscribeInforme(ruta, separador, salida, errores);
    } catch (const std::bad_alloc&) {
        errores << MensajeSinMemoria(ruta) << "\n";
        return kSalidaError;
    }
    // Every write and the final flush: a report that did not reach its
    // destination is a failure.
    salida.flush();
    if (!salida) {
        errores << kMensajeSalidaFallida << "\n";
        return kSalidaError;
    }
    return estado;
}
