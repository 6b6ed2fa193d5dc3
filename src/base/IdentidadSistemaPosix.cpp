/*
 * Reads the account from the system's user database and asks for the computer's name and the local
 * offset; what cannot be found stays empty, or 0 for the offset.
 */
#include "base/IdentidadSistema.h"

#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>
#include <vector>

IdentidadSistema IdentidadDelSistema() {
    IdentidadSistema id;
    std::vector<char> espacio(16384);
    struct passwd registro {};
    struct passwd* encontrado = nullptr;
    if (::getpwuid_r(::geteuid(), &registro, espacio.data(), espacio.size(), &encontrado) == 0 &&
        encontrado != nullptr) {
        id.usuario = encontrado->pw_name ? encontrado->pw_name : "";
        // The full name is the first field of the comment (GECOS).
        const std::string comentario = encontrado->pw_gecos ? encontrado->pw_gecos : "";
        // "Nombre Apellido,Oficina 3" gives "Nombre Apellido"; with no comma, substr keeps the
        // whole text.
        id.nombreCompleto = comentario.substr(0, comentario.find(','));
    }
    if (id.usuario.empty()) {
        const char* login = std::getenv("USER");
        id.usuario = login ? login : "";
    }
    char equipo[256] = {};
    // The last byte is left out of the size, so a cut name still ends in zero.
    if (::gethostname(equipo, sizeof equipo - 1) == 0) id.equipo = equipo;
    return id;
}

long DesplazamientoLocal(std::int64_t segundosUtc) {
    const std::time_t t = static_cast<std::time_t>(segundosUtc);
    struct tm local {};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}
