/*
 * Opens a trail file and feeds it in blocks to LeeRegistro, which does the reading proper. The
 * result has three outcomes: a failure with its message, an empty optional when there is no file,
 * or the reading.
 */
#include "audit/LecturaArchivoRegistro.h"

#include "base/ArchivoLectura.h"
#include "base/ArchivosPlataforma.h"

#include <system_error>

Resultado<std::optional<LecturaRegistro>> LeeArchivoRegistro(const std::filesystem::path& registro,
                                                             const FuncionSha256& sha256, bool guardaEventos) {
    return LeeArchivoRegistro(registro, sha256, TodosONinguno(guardaEventos));
}

Resultado<std::optional<LecturaRegistro>> LeeArchivoRegistro(const std::filesystem::path& registro,
                                                             const FuncionSha256& sha256,
                                                             const FiltroEventos& guarda) {
    std::error_code codigo;
    // symlink_status looks at the link itself, so a link to a target that does not exist is not
    // taken for an absent trail and goes on to the opening.
    if (std::filesystem::symlink_status(registro, codigo).type() == std::filesystem::file_type::not_found)
        return std::optional<LecturaRegistro>();
    Resultado<std::unique_ptr<ArchivoLectura>> archivo = ArchivoLectura::Abre(registro);
    if (!archivo) {
        // Asked only after the opening has failed, to prefer a message about the kind of file over
        // the system's error.
        const std::string rechazo = RechazoNoRegular(registro);
        if (!rechazo.empty()) return Falla("el registro de auditoría " + rechazo);
        return Falla("no se puede leer el registro de auditoría '" + Utf8DesdeRuta(registro) + "': " +
                     archivo.Error());
    }
    ArchivoLectura& lector = **archivo;
    LecturaRegistro lectura = LeeRegistro(
        [&lector](char* destino, std::size_t capacidad) { return lector.Lee(destino, capacidad); }, sha256,
        guarda);
    // The block reader passes on no error of its own, so it is checked after the loop; otherwise a
    // trail cut short by a disk error would pass for a complete one.
    if (!lector.Error().empty())
        return Falla("no se puede leer el registro de auditoría '" + Utf8DesdeRuta(registro) + "': " +
                     lector.Error());
    return std::optional<LecturaRegistro>(std::move(lectura));
}
