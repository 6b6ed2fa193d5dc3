#include "studyfile/ArchivoEstudio.h"

#include "capture/Conversiones.h"
#include "capture/Cp1252.h"
#include "capture/ErrorArchivo.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace {

class LectorLineas {
public:
    explicit LectorLineas(std::string_view bytes) : bytes_(bytes.substr(0, bytes.find('\x1A'))) {}

    // The next line as UTF-8; empty beyond the end of the file.
    std::string Siguiente() {
        if (pos_ >= bytes_.size()) return {};
        std::size_t fin = bytes_.find('\r', pos_);
        if (fin == std::string_view::npos) fin = bytes_.size();
        const std::string_view linea = bytes_.substr(pos_, fin - pos_);
        pos_ = fin;
        if (pos_ < bytes_.size()) {
            ++pos_;  // the CR
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
        }
        return Cp1252AUtf8(linea);
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// One line of the file: what it holds and how a message names it.
struct LineaArchivo {
    std::string nombre;
    const std::string* valor;
};

// The lines of the file in their order, for k conditions and n replicates.
std::vector<LineaArchivo> LineasDe(const Estudio& e, int k, int n) {
    static const std::string vacio;
    std::vector<LineaArchivo> lineas = {{"el nombre del método", &e.Metodo},
                                        {"el nombre del analista", &e.Analista},
                                        {"la fecha", &e.Fecha},
                                        {"el número de condiciones", &e.Condiciones},
                                        {"el número de replicaciones", &e.Replicas}};
    for (int c = 0; c <= k; ++c)
        lineas.push_back({"el título de la columna " + std::to_string(c + 1),
                          c < static_cast<int>(e.TitulosColumna.size()) ? &e.TitulosColumna[c] : &vacio});
    for (int r = 1; r <= n; ++r)
        lineas.push_back({"el título del renglón " + std::to_string(r), &e.TituloMuestra(r)});
    for (int c = 0; c <= k; ++c)
        for (int r = 1; r <= n; ++r)
            lineas.push_back({"la celda de la columna " + std::to_string(c + 1) + " y el renglón " +
                                  std::to_string(r),
                              &e.Dato(c, r)});
    return lineas;
}

void AgregaLinea(std::string& salida, const LineaArchivo& linea) {
    if (const auto control = PrimerControl(*linea.valor)) {
        char codigo[16];
        std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(*control));
        std::string nombre = linea.nombre;
        nombre[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(nombre[0])));
        throw ErrorArchivo(nombre + " contiene un carácter de control (" + codigo +
                           ": tabulador, salto de línea u otro) y no se puede guardar");
    }
    try {
        salida += Utf8ACp1252(*linea.valor);
    } catch (const ErrorArchivo& error) {
        throw ErrorArchivo(std::string(error.what()) + " (" + linea.nombre + ")");
    }
    salida += "\r\n";
}

}  // namespace

Estudio LeeArchivoEstudio(std::string_view bytes) {
    LectorLineas lector(bytes);
    Estudio e;
    e.Metodo = lector.Siguiente();
    e.Analista = lector.Siguiente();
    e.Fecha = lector.Siguiente();
    e.Condiciones = lector.Siguiente();
    e.Replicas = lector.Siguiente();

    const int k = LeeEntero(e.Condiciones);
    if (k > kMaxCondicionesArchivo)
        throw ErrorArchivo("El archivo indica " + std::to_string(k) +
                           " condiciones de almacenaje-tiempo; el máximo es " +
                           std::to_string(kMaxCondicionesArchivo));
    const int columnas = std::max(k + 1, 0);
    std::vector<std::string> titulos(columnas);
    for (auto& t : titulos)
        t = lector.Siguiente();

    const int n = LeeEntero(e.Replicas);
    if (n > kMaxReplicasArchivo)
        throw ErrorArchivo("El archivo indica " + std::to_string(n) + " replicaciones; el máximo es " +
                           std::to_string(kMaxReplicasArchivo));
    const int renglones = std::max(n, 0);
    e.Dimensiona(0, 0);
    e.Dimensiona(columnas, renglones);
    e.TitulosColumna = std::move(titulos);
    for (int r = 1; r <= renglones; ++r)
        e.PonTituloMuestra(r, lector.Siguiente());
    // The initial column's lines are there even when no column is kept.
    for (int r = 1; r <= renglones; ++r)
        e.PonDato(0, r, lector.Siguiente());
    for (int c = 1; c <= k; ++c)
        for (int r = 1; r <= renglones; ++r)
            e.PonDato(c, r, lector.Siguiente());
    return e;
}

std::string EscribeArchivoEstudio(const Estudio& e) {
    const int k = LeeEntero(e.Condiciones);
    const int n = LeeEntero(e.Replicas);
    // What the reader could not take back is not written either.
    if (k > kMaxCondicionesArchivo || n > kMaxReplicasArchivo)
        throw ErrorArchivo("El estudio tiene más condiciones o replicaciones de las que cabe en un archivo");
    std::string s;
    for (const LineaArchivo& linea : LineasDe(e, k, n))
        AgregaLinea(s, linea);
    // The last line of defence: a file that would not read back as this study is never written.
    if (const auto diferencia = DiferenciaAlReleer(e, s))
        throw ErrorArchivo("El estudio no se guardó: " + *diferencia +
                           " no se leería del archivo tal como está");
    return s;
}

std::optional<std::string> DiferenciaAlReleer(const Estudio& e, std::string_view bytes) {
    const int k = LeeEntero(e.Condiciones);
    const int n = LeeEntero(e.Replicas);
    Estudio leido;
    try {
        leido = LeeArchivoEstudio(bytes);
    } catch (const ErrorEstabilidad&) {
        return "el número de condiciones o de replicaciones";
    }
    if (LeeEntero(leido.Condiciones) != k || LeeEntero(leido.Replicas) != n)
        return "el número de condiciones o de replicaciones";
    const std::vector<LineaArchivo> esperadas = LineasDe(e, k, n);
    const std::vector<LineaArchivo> leidas = LineasDe(leido, k, n);
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        if (*esperadas[i].valor != *leidas[i].valor) return esperadas[i].nombre;
    return std::nullopt;
}
