#include "base/GuardadoSeguro.h"

#include "base/ArchivosPlataforma.h"

namespace {

using Ruta = std::filesystem::path;
using Tipo = SistemaArchivos::Tipo;
using Manejador = SistemaArchivos::Manejador;

Ruta RespaldoDe(const Ruta& destino) {
    Ruta respaldo = destino;
    respaldo += kExtensionRespaldo;
    return respaldo;
}

// Records the failed step. A full disk is the folder's matter whatever the
// step; a refusal only when the step was making a file in the folder.
void Falla(ResultadoGuardado& resultado, const FalloSistema& fallo, bool alCrear) {
    resultado.bien = false;
    resultado.error = fallo.texto;
    resultado.causa = fallo.causa == CausaFallo::SinEspacio || (alCrear && fallo.causa == CausaFallo::SinPermiso)
                          ? fallo.causa
                          : CausaFallo::Otra;
}

// Writes `bytes` from the file's start, cuts it to them when asked, waits
// until they are on the disk and closes the file (also when a step failed).
bool EscribeYCierra(SistemaArchivos& s, Manejador archivo, std::string_view bytes, bool corta, FalloSistema& fallo) {
    const bool bien = s.Escribe(archivo, bytes, fallo) && (!corta || s.Trunca(archivo, bytes.size(), fallo)) &&
                      s.Sincroniza(archivo, fallo);
    FalloSistema alCerrar;
    const bool cerrado = s.Cierra(archivo, alCerrar);
    if (bien && !cerrado) fallo = alCerrar;
    return bien && cerrado;
}

// A new file beside `modelo` (with its mode) holding `bytes`, synced and
// renamed to `nombre`; the folder synced. `alCrear` tells that the failure was
// making the new file. On failure no new file is left.
bool EscribeRenombrando(SistemaArchivos& s, const Ruta& modelo, const Ruta& nombre, std::string_view bytes,
                        FalloSistema& fallo, bool& alCrear) {
    Ruta temporal;
    Manejador archivo = 0;
    alCrear = !s.CreaJunto(modelo, temporal, archivo, fallo);
    if (alCrear) return false;
    if (!EscribeYCierra(s, archivo, bytes, false, fallo) || !s.Renombra(temporal, nombre, fallo)) {
        FalloSistema ignorado;
        s.Borra(temporal, ignorado);
        return false;
    }
    return s.SincronizaCarpeta(CarpetaDe(nombre), fallo);
}

// Over the bytes of the existing file, which so keeps its owner, group, mode
// and every name.
bool EscribeEnSitio(SistemaArchivos& s, const Ruta& destino, std::string_view bytes, FalloSistema& fallo) {
    Manejador archivo = 0;
    return s.AbreExistente(destino, archivo, fallo) && EscribeYCierra(s, archivo, bytes, true, fallo);
}

// A device or a pipe takes the bytes as they come: it cannot be replaced,
// cut or synced.
bool EscribeDirecto(SistemaArchivos& s, const Ruta& destino, std::string_view bytes, FalloSistema& fallo) {
    Manejador archivo = 0;
    if (!s.AbreExistente(destino, archivo, fallo)) return false;
    const bool bien = s.Escribe(archivo, bytes, fallo);
    FalloSistema alCerrar;
    const bool cerrado = s.Cierra(archivo, alCerrar);
    if (bien && !cerrado) fallo = alCerrar;
    return bien && cerrado;
}

// The backup goes once the file it kept is no longer at risk.
void QuitaRespaldo(SistemaArchivos& s, const Ruta& respaldo) {
    if (s.TipoDe(respaldo) == Tipo::Ninguno) return;
    FalloSistema ignorado;
    if (s.Borra(respaldo, ignorado)) s.SincronizaCarpeta(CarpetaDe(respaldo), ignorado);
}

// The file written in place, its old bytes kept in the backup until the new
// ones are on the disk.
void GuardaEnSitio(SistemaArchivos& s, const Ruta& destino, std::string_view bytes, ResultadoGuardado& r) {
    FalloSistema fallo;
    std::string anterior;
    if (!s.Lee(destino, anterior, fallo)) return Falla(r, fallo, false);
    const Ruta respaldo = RespaldoDe(destino);
    // A backup that an interrupted save left holds an older content, but a
    // whole one: it stays until this save is done.
    const bool heredado = s.TipoDe(respaldo) != Tipo::Ninguno;
    bool propio = false;
    if (!heredado) {
        bool alCrear = false;
        propio = EscribeRenombrando(s, destino, respaldo, anterior, fallo, alCrear);
        // A folder that takes no new file may still let its files be written:
        // then the old bytes are kept in memory only.
        if (!propio && !(alCrear && fallo.causa == CausaFallo::SinPermiso)) {
            QuitaRespaldo(s, respaldo);  // one renamed into place whose folder could not be synced
            return Falla(r, fallo, alCrear);
        }
    }
    Manejador archivo = 0;
    if (!s.AbreExistente(destino, archivo, fallo)) {
        // Never opened, so never touched (a colleague's file, a read-only
        // one): the plain cause, and no backup of a file that did not change.
        if (propio) QuitaRespaldo(s, respaldo);
        return Falla(r, fallo, false);
    }
    if (EscribeYCierra(s, archivo, bytes, true, fallo)) {
        QuitaRespaldo(s, respaldo);
        return;
    }
    Falla(r, fallo, false);
    FalloSistema alDevolver;
    if (EscribeEnSitio(s, destino, anterior, alDevolver)) {
        if (propio) QuitaRespaldo(s, respaldo);
        return;
    }
    r.error += "; el archivo no se pudo devolver a su contenido anterior";
    if (propio || heredado) r.error += ", que quedó en '" + Utf8DesdeRuta(respaldo) + "'";
}

}  // namespace

std::string ResultadoGuardado::Mensaje() const {
    switch (causa) {
    case CausaFallo::SinEspacio:
        return "la carpeta '" + Utf8DesdeRuta(carpeta) + "' está llena (" + error + ")";
    case CausaFallo::SinPermiso:
        return "la carpeta '" + Utf8DesdeRuta(carpeta) + "' no admite archivos nuevos (" + error + ")";
    case CausaFallo::Otra:
        break;
    }
    return error;
}

std::filesystem::path RutaRespaldo(SistemaArchivos& sistema, const std::filesystem::path& ruta) {
    return RespaldoDe(sistema.Destino(ruta));
}

ResultadoGuardado GuardaArchivo(SistemaArchivos& s, const std::filesystem::path& ruta, std::string_view bytes) {
    ResultadoGuardado r;
    const Ruta destino = s.Destino(ruta);
    r.carpeta = CarpetaDe(destino);
    const Tipo tipo = s.TipoDe(destino);
    FalloSistema fallo;
    if (tipo == Tipo::Otro) {
        // A device is no folder's matter.
        if (!EscribeDirecto(s, destino, bytes, fallo)) Falla(r, fallo, false);
        r.causa = CausaFallo::Otra;
        return r;
    }
    if (tipo != Tipo::Regular || s.RenombrarConserva(destino)) {
        bool alCrear = false;
        if (EscribeRenombrando(s, destino, destino, bytes, fallo, alCrear)) {
            QuitaRespaldo(s, RespaldoDe(destino));
            return r;
        }
        // A folder that takes no new file may still let the file be written.
        if (!(tipo == Tipo::Regular && alCrear && fallo.causa == CausaFallo::SinPermiso)) {
            Falla(r, fallo, alCrear);
            return r;
        }
    }
    GuardaEnSitio(s, destino, bytes, r);
    return r;
}

ResultadoGuardado InstalaBorrador(SistemaArchivos& s, const std::filesystem::path& borrador,
                                  const std::filesystem::path& ruta) {
    ResultadoGuardado r;
    const Ruta destino = s.Destino(ruta);
    r.carpeta = CarpetaDe(destino);
    const Tipo tipo = s.TipoDe(destino);
    FalloSistema fallo;
    if (tipo == Tipo::Ninguno || (tipo == Tipo::Regular && s.RenombrarConserva(destino))) {
        // The draft's bytes are on the disk before it takes the file's name.
        Manejador archivo = 0;
        bool bien = s.AbreExistente(borrador, archivo, fallo);
        if (bien) {
            bien = s.Sincroniza(archivo, fallo);
            FalloSistema alCerrar;
            const bool cerrado = s.Cierra(archivo, alCerrar);
            if (bien && !cerrado) fallo = alCerrar;
            bien = bien && cerrado;
        }
        bien = bien && s.Renombra(borrador, destino, fallo);
        if (bien && s.SincronizaCarpeta(r.carpeta, fallo)) {
            QuitaRespaldo(s, RespaldoDe(destino));
            return r;
        }
        if (!bien) {
            FalloSistema ignorado;
            s.Borra(borrador, ignorado);
        }
        Falla(r, fallo, false);
        return r;
    }
    // Written over the file (or into a device) like any other bytes.
    std::string bytes;
    const bool leido = s.Lee(borrador, bytes, fallo);
    FalloSistema ignorado;
    s.Borra(borrador, ignorado);
    if (!leido) {
        Falla(r, fallo, false);
        return r;
    }
    return GuardaArchivo(s, ruta, bytes);
}

Resultado<> EscribeArchivoEntero(const std::filesystem::path& ruta, std::string_view bytes) {
    const ResultadoGuardado r = GuardaArchivo(SistemaArchivosDelSistema(), ruta, bytes);
    if (!r.bien) return Falla(r.error);
    return Exito();
}
