// Bytes -> study -> bytes -> study. Whatever the first read accepts is a fixed
// point: writing it and reading it back gives the same study, and writing that
// again gives the same bytes.
//
// The writer refuses a study holding a character a file cannot keep (outside
// Windows-1252, a CR, the 1A end-of-file mark) or counts beyond the file's
// limits. A study that came from a file holds none of these, so here every
// refusal is a fault.
#include "ComprobacionFuzz.h"

#include "capture/Errores.h"
#include "capture/Estudio.h"
#include "studyfile/ArchivoEstudio.h"

#include <cstdint>
#include <string>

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
        Falla(std::string("the writer refused a study read from a file: ") + Visible(error.what()));
    }
    EXIGE(escrito.size() >= 2 && escrito.compare(escrito.size() - 2, 2, "\r\n") == 0,
          "the file does not end with CR LF");
    EXIGE(escrito.find('\x1A') == std::string::npos, "an end-of-file mark was written");

    Estudio segundo;
    try {
        segundo = LeeArchivoEstudio(escrito);
    } catch (const ErrorEstabilidad& error) {
        Falla(std::string("a written file does not read back: ") + Visible(error.what()) +
              " file: " + Visible(escrito));
    }
    EXIGE(segundo == primero, "the study read back differs; file: " + Visible(escrito));

    std::string otraVez;
    try {
        otraVez = EscribeArchivoEstudio(segundo);
    } catch (const ErrorEstabilidad& error) {
        Falla(std::string("the second write refused: ") + Visible(error.what()));
    }
    EXIGE(otraVez == escrito, "the second write gives other bytes");
    return 0;
}
