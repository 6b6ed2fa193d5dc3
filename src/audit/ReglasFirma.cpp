/*
 * Decides whether a signature may be added to a study and tells how the signatures already in its
 * trail stand. FirmasDe turns the signing events into a list, and the other functions work on that
 * list and on the SHA-256 of the study, with no state of their own. RechazoFirma runs a request
 * through a table of rules; those that look at earlier signatures see only the ones given to the
 * present bytes, so a changed study starts afresh. The texts of a signature take its state from
 * EstadoDe, so that they agree on its validity.
 */
#include "audit/ReglasFirma.h"

#include <algorithm>

namespace {

std::string Entre(std::string_view texto) { return "\"" + std::string(texto) + "\""; }

// Counts UTF-8 characters, not bytes, by skipping the continuation bytes (10xxxxxx). "firmó" has 6
// bytes: the first byte of "ó", C3, counts and the second, B3, does not, which gives 5.
std::size_t Caracteres(std::string_view texto) {
    return static_cast<std::size_t>(std::count_if(texto.begin(), texto.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::vector<FirmaEstudio> FirmasDe(const std::vector<EventoAuditoria>& eventos) {
    std::vector<FirmaEstudio> firmas;
    for (const EventoAuditoria& e : eventos) {
        if (e.accion != kAccionFirmado) continue;
        // Without a full name the login stands in for it; TextoFirma relies on the two being equal
        // to leave out the login in parentheses.
        firmas.push_back({e.secuencia, e.usuario, e.nombreUsuario.empty() ? e.usuario : e.nombreUsuario,
                          Detalle(e, kDetalleSignificado), Detalle(e, kDetalleComentario), e.utc, e.local,
                          e.estudioSha256});
    }
    return firmas;
}

bool Vigente(const FirmaEstudio& firma, std::string_view estudioSha256) {
    // A signature with no recorded hash is never in force: without the first test it would match
    // an empty `estudioSha256`.
    return !firma.estudioSha256.empty() && firma.estudioSha256 == estudioSha256;
}

EstadoFirma EstadoDe(const FirmaEstudio& firma, const EstudioVerificado& estudio) {
    // The trail comes first: when it does not verify, the hash recorded in the signature proves
    // nothing, even if it equals the study's.
    if (!estudio.registroCoincide) return EstadoFirma::NoVerificable;
    return Vigente(firma, estudio.estudioSha256) ? EstadoFirma::Vigente : EstadoFirma::NoVigente;
}

const char* TextoEstado(EstadoFirma estado) {
    switch (estado) {
    case EstadoFirma::Vigente: return kFirmaVigente;
    case EstadoFirma::NoVigente: return kFirmaNoVigente;
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case EstadoFirma::NoVerificable: break;
    }
    return kFirmaNoVerificable;
}

// Compares hashes alone; whether the trail verifies is for the caller to check, or for EstadoDe.
bool TodasVigentes(const std::vector<FirmaEstudio>& firmas, std::string_view estudioSha256) {
    return std::all_of(firmas.begin(), firmas.end(),
                       [&](const FirmaEstudio& f) { return Vigente(f, estudioSha256); });
}

namespace {

// A signature asked for, with the signatures already in the trail.
struct Solicitud {
    // Refers to the caller's list and texts without copying them, so a Solicitud must not outlive
    // the call that makes it.
    const std::vector<FirmaEstudio>& firmas;
    std::string_view usuario;
    std::string_view significado;
    std::string_view estudioSha256;

    // The first signature in force on this version that `cumple` accepts.
    template <typename Condicion>
    const FirmaEstudio* Busca(Condicion cumple) const {
        const auto f = std::find_if(firmas.begin(), firmas.end(),
                                    [&](const FirmaEstudio& x) { return Vigente(x, estudioSha256) && cumple(x); });
        // Points into `firmas`: good only while that list is neither changed nor destroyed.
        return f == firmas.end() ? nullptr : &*f;
    }
    // This user's signature in force on this version, with the same meaning
    // (`mismo`) or another one.
    const FirmaEstudio* Propia(bool mismo) const {
        return Busca([&](const FirmaEstudio& f) {
            // With `mismo` true the meanings must be equal, with false they must differ: for a
            // user who signed "Revisado por" and now asks for "Aprobado por", Propia(true) finds
            // nothing and Propia(false) finds the earlier signature.
            return f.usuario == usuario && (f.significado == significado) == mismo;
        });
    }
};

// A rule a signature keeps: the refusal when `solicitud` breaks it, else empty.
using Regla = std::string (*)(const Solicitud& solicitud);

std::string SignificadoConocido(const Solicitud& s) {
    if (std::find(kSignificados.begin(), kSignificados.end(), s.significado) != kSignificados.end()) return {};
    return "El significado " + Entre(s.significado) + " no es uno de los de una firma.";
}

std::string UnaVezPorVersion(const Solicitud& s) {
    if (!s.Propia(true)) return {};
    return "Usted ya firmó esta versión del estudio como " + Entre(s.significado) + ".";
}

std::string AprobadoTrasElaboradoDeOtro(const Solicitud& s) {
    const auto deOtro = [&](const FirmaEstudio& f) {
        return f.significado == kSignificadoElaborado && f.usuario != s.usuario;
    };
    // Only an approval is held to this rule. If ana signed as author, luis may approve, but ana's
    // own signature does not count for her and she is refused here, before UnSignificadoPorPersona
    // is reached.
    if (s.significado != kSignificadoAprobado || s.Busca(deOtro)) return {};
    return "Para firmar como " + Entre(kSignificadoAprobado) + " el estudio debe tener antes una firma " +
           Entre(kSignificadoElaborado) + " vigente de otro usuario.";
}

std::string UnSignificadoPorPersona(const Solicitud& s) {
    const FirmaEstudio* otra = s.Propia(false);
    if (!otra) return {};
    return "Usted ya firmó esta versión del estudio como " + Entre(otra->significado) +
           ": en una versión cada persona firma con un solo significado (quien la elabora, quien la revisa y "
           "quien la aprueba son personas distintas).";
}

// In the order checked: the first refusal is the one given.
constexpr std::array<Regla, 4> kReglas = {SignificadoConocido, UnaVezPorVersion, AprobadoTrasElaboradoDeOtro,
                                          UnSignificadoPorPersona};

}  // namespace

std::string RechazoFirma(const std::vector<FirmaEstudio>& firmas, std::string_view usuario,
                         std::string_view significado, std::string_view estudioSha256) {
    const Solicitud solicitud{firmas, usuario, significado, estudioSha256};
    // An empty text means the rule is kept, so a rule must never refuse with an empty message.
    for (const Regla regla : kReglas)
        if (std::string rechazo = regla(solicitud); !rechazo.empty()) return rechazo;
    return {};
}

std::string RechazoComentario(std::string_view comentario) {
    if (std::any_of(comentario.begin(), comentario.end(), [](char c) {
            // Where char is signed, the bytes of accented letters are negative and would pass for
            // control characters below 0x20; the cast prevents it.
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 || b == 0x7F;
        }))
        return "El comentario no puede tener saltos de línea, tabuladores ni otros caracteres de control.";
    // Exactly kLargoMaximoComentario characters are still accepted, however many bytes they take.
    if (Caracteres(comentario) > kLargoMaximoComentario)
        return "El comentario tiene más de " + std::to_string(kLargoMaximoComentario) + " caracteres.";
    return {};
}

Detalles DetallesFirma(std::string_view significado, std::string_view comentario) {
    Detalles detalles = {{kDetalleSignificado, std::string(significado)}};
    if (!comentario.empty()) detalles.emplace_back(kDetalleComentario, std::string(comentario));
    return detalles;
}

Detalles DetallesFirmaFallida(std::string_view significado, std::string_view causa) {
    return {{kDetalleSignificado, std::string(significado)}, {kDetalleCausa, std::string(causa)}};
}

std::string FechaHoraFirma(std::string_view local) {
    // 2026-03-04T11:11:12.345+01:00
    if (local.size() < 29 || local[10] != 'T') return std::string(local);
    // Takes positions 0-9, 11-18 and from 23 on, which drops the ".345" at 19-22.
    return std::string(local.substr(0, 10)) + " " + std::string(local.substr(11, 8)) + " " +
           std::string(local.substr(23));
}

std::string TextoFirma(const FirmaEstudio& f, const EstudioVerificado& estudio) {
    std::string texto = f.significado + ": " + f.nombre;
    if (f.nombre != f.usuario) texto += " (" + f.usuario + ")";
    texto += ", " + FechaHoraFirma(f.local) + ", " + TextoEstado(EstadoDe(f, estudio));
    if (!f.comentario.empty()) texto += " — comentario: " + f.comentario;
    return texto;
}

std::array<std::string, kColumnasFirmas.size()> FilaFirma(const FirmaEstudio& f, const EstudioVerificado& estudio) {
    return {f.significado, f.nombre, f.usuario, FechaHoraFirma(f.local), TextoEstado(EstadoDe(f, estudio)),
            f.comentario};
}

std::vector<std::string> BloqueFirmas(const std::vector<FirmaEstudio>& firmas, const EstudioVerificado& estudio) {
    if (firmas.empty()) return {"Firmas: ninguna."};
    std::vector<std::string> lineas = {"Firmas:"};
    for (const FirmaEstudio& f : firmas) lineas.push_back("  " + TextoFirma(f, estudio));
    return lineas;
}

std::string LineaEstadoFirmas(const std::vector<FirmaEstudio>& firmas, const EstudioVerificado& estudio) {
    if (firmas.empty()) return {};
    // Searches from the end, so that the latest signature in force wins over a later one that no
    // longer is.
    const auto vigente = std::find_if(firmas.rbegin(), firmas.rend(), [&](const FirmaEstudio& f) {
        return EstadoDe(f, estudio) == EstadoFirma::Vigente;
    });
    const FirmaEstudio& f = vigente != firmas.rend() ? *vigente : firmas.back();
    // The first 16 characters end at the minutes: "2026-03-04 11:11".
    std::string texto = "Firmado: " + f.significado + " " + f.nombre + ", " + FechaHoraFirma(f.local).substr(0, 16);
    if (vigente == firmas.rend()) texto += std::string(" — ") + TextoEstado(EstadoDe(f, estudio));
    return texto;
}
