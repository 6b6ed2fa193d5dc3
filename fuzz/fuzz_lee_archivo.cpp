// Bytes -> study. The reader takes any bytes: it gives a study laid out as the
// file's lines say, or refuses with one of the system's errors. A study that
// passes the completeness check then goes through the computation and every
// report text, as the command line does with a file.
#include "ComprobacionFuzz.h"

#include "analysis/CalculoEstabilidad.h"
#include "capture/Conversiones.h"
#include "capture/Cp1252.h"
#include "capture/ErrorArchivo.h"
#include "capture/ErrorConversion.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "capture/ValidaCaptura.h"
#include "results/LineasInforme.h"
#include "results/TextosResultados.h"
#include "studyfile/ArchivoEstudio.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The file's lines, split here independently of the reader: the text ends at
// the first 1A byte; a line ends at CR, and one LF right after the CR belongs
// to the line end.
std::vector<std::string> Lineas(std::string_view b) {
    std::vector<std::string> lineas;
    std::string actual;
    bool hayLinea = false;
    for (std::size_t i = 0; i < b.size() && b[i] != '\x1A'; ++i) {
        if (b[i] == '\r') {
            lineas.push_back(actual);
            actual.clear();
            hayLinea = false;
            if (i + 1 < b.size() && b[i + 1] == '\n') ++i;
        } else {
            actual.push_back(b[i]);
            hayLinea = true;
        }
    }
    if (hayLinea) lineas.push_back(actual);
    return lineas;
}

// Exercises what the command line and the windows do with a complete study.
void Presenta(const Estudio& e) {
    const ResultadoCaptura revision = RevisaCaptura(e);
    if (!revision.aprobado) return;
    EXIGE(!InformeParteA(e).empty(), "empty report");
    for (const char separador : {'.', ','}) {
        try {
            const ResultadosEstabilidad res = CalculaEstabilidad(e, separador);
            EXIGE(!InformeParteB(e, res, separador).empty(), "empty report part B");
            const TextosResultados t = TextosVentanaResultados(e, res, separador);
            EXIGE(t.Dunet.size() == static_cast<std::size_t>(e.NumeroCondiciones() + 2),
                  "results table size");
        } catch (const ErrorEstabilidad&) {
            // A cell that is not a number or an arithmetic fault: a message.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tam);
    const std::vector<std::string> lineas = Lineas(bytes);
    auto linea = [&](std::size_t i) { return i < lineas.size() ? Cp1252AUtf8(lineas[i]) : std::string(); };
    const std::string condiciones = linea(3), replicas = linea(4);
    std::int32_t kEsperado = 0, nEsperado = 0;
    const bool kValido = IntentaLeeEntero(condiciones, kEsperado);
    const bool nValido = IntentaLeeEntero(replicas, nEsperado);

    Estudio e;
    try {
        e = LeeArchivoEstudio(bytes);
    } catch (const ErrorConversion& error) {
        const std::string m = error.what();
        EXIGE((!kValido && m == ("'" + TextoEnMensaje(condiciones) + "' is not a valid integer value")) ||
                  (kValido && !nValido &&
                   m == ("'" + TextoEnMensaje(replicas) + "' is not a valid integer value")),
              "conversion error '" + Visible(m) + "'");
        return 0;
    } catch (const ErrorArchivo& error) {
        EXIGE(kValido && (kEsperado > kMaxCondicionesArchivo || (nValido && nEsperado > kMaxReplicasArchivo)),
              "file refused: " + Visible(error.what()));
        EXIGE(std::string(error.what()).find("máximo") != std::string::npos,
              "refusal does not name the limit: " + Visible(error.what()));
        return 0;
    }
    EXIGE(kValido && nValido, "a count that is not an integer was accepted");
    EXIGE(kEsperado <= kMaxCondicionesArchivo && nEsperado <= kMaxReplicasArchivo,
          "counts beyond the file's limits were accepted");

    const int k = kEsperado, n = nEsperado;
    const int columnas = std::max(k + 1, 0), renglones = std::max(n, 0);
    EXIGE(e.Metodo == linea(0) && e.Analista == linea(1) && e.Fecha == linea(2), "general information");
    EXIGE(e.Condiciones == condiciones && e.Replicas == replicas, "count texts");
    EXIGE(e.NombreArchivo == "Nuevo" && !e.Modificado, "name or modified flag");
    EXIGE(e.ColumnasDatos() == columnas && e.RenglonesDatos() == renglones,
          "matrix size " + std::to_string(e.ColumnasDatos()) + "x" + std::to_string(e.RenglonesDatos()));
    EXIGE(static_cast<int>(e.TitulosColumna.size()) == columnas, "column titles");

    // Line numbers from the file layout.
    std::size_t i = 5;
    for (int c = 0; c < columnas; ++c)
        EXIGE(e.TitulosColumna[c] == linea(i++), "column title " + std::to_string(c));
    for (int r = 1; r <= renglones; ++r)
        EXIGE(e.TituloMuestra(r) == linea(i++), "row title " + std::to_string(r));
    for (int r = 1; r <= renglones; ++r) {  // the initial column's lines are always there
        if (columnas > 0) EXIGE(e.Dato(0, r) == linea(i), "initial cell " + std::to_string(r));
        ++i;
    }
    for (int c = 1; c <= k; ++c)
        for (int r = 1; r <= renglones; ++r)
            EXIGE(e.Dato(c, r) == linea(i++), "cell " + std::to_string(c) + "," + std::to_string(r));

    try {
        Presenta(e);
    } catch (const ErrorEstabilidad&) {}
    return 0;
}
