#include "studyfile/ArchivoEstudio.h"

#include "capture/Conversiones.h"
#include "capture/Cp1252.h"
#include "capture/Errores.h"
#include "capture/Estudio.h"

#include <algorithm>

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

void AgregaLinea(std::string& salida, const std::string& valor) {
    for (const char c : valor) {
        if (c == '\r') throw ErrorArchivo("Un valor contiene un salto de línea y no se puede guardar");
        if (c == '\x1A')
            throw ErrorArchivo(
                "Un valor contiene el carácter de fin de archivo (U+001A) y no se puede guardar");
    }
    salida += Utf8ACp1252(valor);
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
    std::string s;
    AgregaLinea(s, e.Metodo);
    AgregaLinea(s, e.Analista);
    AgregaLinea(s, e.Fecha);
    AgregaLinea(s, e.Condiciones);
    AgregaLinea(s, e.Replicas);
    const int k = LeeEntero(e.Condiciones);
    const int n = LeeEntero(e.Replicas);
    // What the reader could not take back is not written either.
    if (k > kMaxCondicionesArchivo || n > kMaxReplicasArchivo)
        throw ErrorArchivo("El estudio tiene más condiciones o replicaciones de las que cabe en un archivo");
    const std::string vacio;
    for (int c = 0; c <= k; ++c)
        AgregaLinea(s, c < static_cast<int>(e.TitulosColumna.size()) ? e.TitulosColumna[c] : vacio);
    for (int r = 1; r <= n; ++r)
        AgregaLinea(s, e.TituloMuestra(r));
    for (int r = 1; r <= n; ++r)
        AgregaLinea(s, e.Dato(0, r));
    for (int c = 1; c <= k; ++c)
        for (int r = 1; r <= n; ++r)
            AgregaLinea(s, e.Dato(c, r));
    return s;
}
