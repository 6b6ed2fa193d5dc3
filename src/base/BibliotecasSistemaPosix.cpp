#include "base/BibliotecasSistema.h"

#include <climits>
#include <cstdlib>

#if defined(__linux__)
#include <gnu/libc-version.h>
#include <link.h>
#endif

namespace {

#if defined(__linux__)
// The file a loaded object came from, with its links followed (so that the
// name carries the library's full version, libQt6Core.so.6.4.2).
int AnotaObjeto(struct dl_phdr_info* info, size_t, void* datos) {
    auto& cargadas = *static_cast<std::vector<std::string>*>(datos);
    if (info->dlpi_name == nullptr || info->dlpi_name[0] != '/') return 0;  // the program, the vDSO
    char real[PATH_MAX];
    cargadas.emplace_back(::realpath(info->dlpi_name, real) != nullptr ? real : info->dlpi_name);
    return 0;
}
#endif

}  // namespace

BibliotecasSistema BibliotecasDelSistema() {
    BibliotecasSistema b;
#if defined(__linux__)
    b.bibliotecaC = std::string("glibc ") + ::gnu_get_libc_version();
    ::dl_iterate_phdr(AnotaObjeto, &b.cargadas);
#else
    b.bibliotecaC = "la del sistema";
#endif
    return b;
}
