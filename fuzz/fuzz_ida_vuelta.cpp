// Bytes -> study -> bytes -> study. Whatever the first read accepts is a fixed
// point: writing it and reading it back gives the same study, and writing that
// again gives the same bytes.
//
// The writer refuses a study holding a character a file cannot keep (outside
// Windows-1252, or a control character: tab, line feed, the 1A end-of-file
// mark...) or counts beyond the file's limits. A study that came from a file
// holds no character outside Windows-1252 and no CR or 1A, but it may hold a
// tab, a lone line feed or another control character: only then may the
// writer refuse it, and the first write must say so.
#include "ComprobacionFuzz.h"

#include "capture/Cp1252.h"
#include "capture/ErrorEstabilidad.h"
#include "capture/Estudio.h"
#include "studyfile/ArchivoEstudio.h"

#include <cstdint>
#include <string>

namespace {

// Whether any value of the study holds a control character.
bool TieneControl(const Estudio& e) {
    bool hay = false;
    const auto mira = [&hay](const std::string& valor) { hay = hay || PrimerControl(valor).has_value(); };
    for (const std::string* v : {&e.Metodo, &e.Analista, &e.Fecha, &e.Condiciones, &e.Replicas})
        mira(*v);
    for (const std::string& t : e.TitulosColumna)
        mira(t);
    for (int r = 1; r <= e.RenglonesDatos(); ++r) {
        mira(e.TituloMuestra(r));
        for (int c = 0; c < e.ColumnasDatos(); ++c)
            mira(e.Dato(c, r));
    }
    return hay;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), tam);
    Estudio primero;
    try {
        primero = LeeArchivoEstudio(bytes);
    } catch (const ErrorEstabilidad&) {
        return 0;  // refused files are fuzz_lee_archivo's business
    }

    std::string escrito;
    try {
        escrito = EscribeArchivoEstudio(primero);
    } catch (const ErrorEstabilidad& error) {
        const std::string texto = error.what();
        if (TieneControl(primero) && texto.find("carácter de control") != std::string::npos) return 0;
        Detiene(std::string("the writer refused a study read from a file: ") + Visible(texto));
    }
    EXIGE(escrito.size() >= 2 && escrito.compare(escrito.size() - 2, 2, "\r\n") == 0,
          "the file does not end with CR LF");
    EXIGE(escrito.find('\x1A') == std::string::npos, "an end-of-file mark was written");

    Estudio segundo;
    try {
        segundo = LeeArchivoEstudio(escrito);
    } catch (const ErrorEstabilidad& error) {
        Detiene(std::string("a written file does not read back: ") + Visible(error.what()) +
              " file: " + Visible(escrito));
    }
    EXIGE(segundo == primero, "the study read back differs; file: " + Visible(escrito));

    std::string otraVez;
    try {
        otraVez = EscribeArchivoEstudio(segundo);
    } catch (const ErrorEstabilidad& error) {
        Detiene(std::string("the second write refused: ") + Visible(error.what()));
    }
    EXIGE(otraVez == escrito, "the second write gives other bytes");
    return 0;
}
