#include "base/GuardadoSeguro.h"

#include "base/ArchivosPlataforma.h"

#include <cstdint>
#include <cstdio>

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

// How a write by renaming failed: the system's text, and whether it was
// making the new file, or the rename was refused in a folder that then would
// not let the new file go either (a folder that only takes new files).
struct Intento {
    FalloSistema fallo;
    bool alCrear = false;
    bool sinRenombrar = false;
};

// A new file beside `modelo` (with its mode) holding `bytes`, synced and
// renamed to `nombre`; the folder synced. On failure no new file is left,
// unless the folder refuses to let it go (`sinRenombrar`).
bool EscribeRenombrando(SistemaArchivos& s, const Ruta& modelo, const Ruta& nombre, std::string_view bytes,
                        Intento& intento) {
    FalloSistema& fallo = intento.fallo;
    Ruta temporal;
    Manejador archivo = 0;
    intento.alCrear = !s.CreaJunto(modelo, temporal, archivo, fallo);
    if (intento.alCrear) return false;
    if (!EscribeYCierra(s, archivo, bytes, false, fallo)) {
        FalloSistema ignorado;
        s.Borra(temporal, ignorado);
        return false;
    }
    if (!s.Renombra(temporal, nombre, fallo)) {
        FalloSistema alBorrar;
        intento.sinRenombrar = !s.Borra(temporal, alBorrar) && fallo.causa == CausaFallo::SinPermiso &&
                               alBorrar.causa == CausaFallo::SinPermiso;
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

// The file written in place, its old bytes kept in the backup `respaldo`
// until the new ones are on the disk (in memory only when none is named).
void GuardaEnSitio(SistemaArchivos& s, const Ruta& destino, const Ruta& respaldo, std::string_view bytes,
                   ResultadoGuardado& r) {
    FalloSistema fallo;
    std::string anterior;
    if (!s.Lee(destino, anterior, fallo)) return Falla(r, fallo, false);
    // A backup that an interrupted save left holds an older content, but a
    // whole one: it stays until this save is done.
    const bool heredado = !respaldo.empty() && s.TipoDe(respaldo) != Tipo::Ninguno;
    bool propio = false;
    if (!respaldo.empty() && !heredado) {
        // Beside the file it has the file's mode; elsewhere a new file's.
        const Ruta modelo = CarpetaDe(respaldo) == CarpetaDe(destino) ? destino : respaldo;
        Intento intento;
        propio = EscribeRenombrando(s, modelo, respaldo, anterior, intento);
        fallo = intento.fallo;
        // A folder that takes no new file may still let its files be written:
        // then the old bytes are kept in memory only.
        if (!propio && !(intento.alCrear && fallo.causa == CausaFallo::SinPermiso)) {
            QuitaRespaldo(s, respaldo);  // one renamed into place whose folder could not be synced
            return Falla(r, fallo, intento.alCrear);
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
        if (!respaldo.empty()) QuitaRespaldo(s, respaldo);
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

// A file new to a folder that lets nothing be renamed: made with its name and
// written there. Nothing was there to lose; what cannot be removed stays.
void GuardaNuevoSinRenombrar(SistemaArchivos& s, const Ruta& destino, std::string_view bytes, ResultadoGuardado& r) {
    FalloSistema fallo;
    Manejador archivo = 0;
    if (!s.Crea(destino, archivo, fallo)) return Falla(r, fallo, true);
    if (!EscribeYCierra(s, archivo, bytes, false, fallo) || !s.SincronizaCarpeta(r.carpeta, fallo))
        Falla(r, fallo, false);
}

// The backup of `destino` kept in `carpeta`, outside the file's own folder:
// named after the file and its whole path, so that two studies of one name
// in different folders keep theirs apart.
Ruta RespaldoEn(const Ruta& carpeta, const Ruta& destino) {
    std::uint64_t huella = 14695981039346656037ull;  // FNV-1a of the path's UTF-8 name
    for (const unsigned char c : Utf8DesdeRuta(destino)) huella = (huella ^ c) * 1099511628211ull;
    char clave[17];
    std::snprintf(clave, sizeof clave, "%016llx", static_cast<unsigned long long>(huella));
    Ruta respaldo = carpeta / destino.filename();
    respaldo += std::string(".") + clave + kExtensionRespaldo;
    return respaldo;
}

// In a folder that lets nothing be removed, a failure (but a full disk, which
// names the folder already) says which file and which folder, and what the
// folder allows.
void NombraCarpetaSoloAnade(const Ruta& destino, ResultadoGuardado& r) {
    if (r.bien || r.causa == CausaFallo::SinEspacio) return;
    r.error = "'" + Utf8DesdeRuta(destino) + "' no se pudo escribir en la carpeta '" + Utf8DesdeRuta(r.carpeta) +
              "', que admite archivos nuevos pero no que se borren ni se renombren (" + r.error + ")";
    r.causa = CausaFallo::Otra;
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

std::filesystem::path RutaRespaldo(SistemaArchivos& sistema, const std::filesystem::path& ruta,
                                   const std::filesystem::path& carpetaRespaldos) {
    const Ruta destino = sistema.Destino(ruta);
    if (!carpetaRespaldos.empty() && sistema.SoloAnade(CarpetaDe(destino)))
        return RespaldoEn(carpetaRespaldos, destino);
    return RespaldoDe(destino);
}

ResultadoGuardado GuardaArchivo(SistemaArchivos& s, const std::filesystem::path& ruta, std::string_view bytes,
                                const std::filesystem::path& carpetaRespaldos) {
    ResultadoGuardado r;
    const Ruta destino = s.Destino(ruta);
    r.carpeta = CarpetaDe(destino);
    const Tipo tipo = s.TipoDe(destino);
    if (tipo == Tipo::Otro) {
        // A device is no folder's matter.
        FalloSistema fallo;
        if (!EscribeDirecto(s, destino, bytes, fallo)) Falla(r, fallo, false);
        r.causa = CausaFallo::Otra;
        return r;
    }
    // A folder that lets nothing be removed would keep every new file made
    // beside the study for good: the study is written in place.
    bool soloAnade = s.SoloAnade(r.carpeta);
    if (soloAnade && tipo == Tipo::Ninguno) {
        GuardaNuevoSinRenombrar(s, destino, bytes, r);
        NombraCarpetaSoloAnade(destino, r);
        return r;
    }
    if (!soloAnade && (tipo != Tipo::Regular || s.RenombrarConserva(destino))) {
        Intento intento;
        if (EscribeRenombrando(s, destino, destino, bytes, intento)) {
            QuitaRespaldo(s, RespaldoDe(destino));
            return r;
        }
        // A folder that takes no new file may still let the file be written;
        // one that refused the rename and keeps the new file is found out
        // only now (the system did not say so).
        soloAnade = tipo == Tipo::Regular && intento.sinRenombrar;
        if (!(tipo == Tipo::Regular && ((intento.alCrear && intento.fallo.causa == CausaFallo::SinPermiso) ||
                                        soloAnade))) {
            Falla(r, intento.fallo, intento.alCrear);
            return r;
        }
    }
    if (!soloAnade) {
        GuardaEnSitio(s, destino, RespaldoDe(destino), bytes, r);
        return r;
    }
    GuardaEnSitio(s, destino, carpetaRespaldos.empty() ? Ruta() : RespaldoEn(carpetaRespaldos, destino), bytes, r);
    NombraCarpetaSoloAnade(destino, r);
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
