// Any bytes as a recovery copy: the reader takes or refuses them without
// crashing, and what it takes writes back to a copy that reads the same.
#include "ComprobacionFuzz.h"

#include "studyfile/CopiaRecuperacion.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
    const std::string_view texto(reinterpret_cast<const char*>(datos), tam);
    const auto copia = LeeCopiaRecuperacion(texto);
    if (!copia) return 0;
    EXIGE(copia->estudio.Modificado, "a recovered study must be marked modified");
    const std::string escrito = EscribeCopiaRecuperacion(*copia);
    const auto otra = LeeCopiaRecuperacion(escrito);
    EXIGE(otra.has_value(), "a copy written from a copy does not read: " + Visible(escrito));
    EXIGE(otra->estudio == copia->estudio && otra->guardada == copia->guardada && otra->huella == copia->huella,
          "the copy read back differs: " + Visible(escrito));
    return 0;
}
