#pragma once
// Electronic signatures of a study. A signature is an event of the study's
// audit trail ("firmado") holding the signer, the meaning of the signature,
// an optional comment, the time and the SHA-256 of the study's bytes as
// signed: the link between the signature and the record. A signature stays
// in the trail for ever; it is in force ("vigente") only while everything
// under it holds: the trail verifies (its chain whole, the study the one of
// its last recorded save) and the study's bytes are those it was given to.
#include "audit/EventoAuditoria.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kSignificadoElaborado = "Elaborado por";
inline constexpr const char* kSignificadoRevisado = "Revisado por";
inline constexpr const char* kSignificadoAprobado = "Aprobado por";
// The meanings a signer chooses from, in the order offered.
inline constexpr std::array<const char*, 3> kSignificados = {kSignificadoElaborado, kSignificadoRevisado,
                                                             kSignificadoAprobado};

inline constexpr const char* kFirmaVigente = "vigente";
inline constexpr const char* kFirmaNoVigente = "no vigente (el estudio cambió después de firmarse)";
inline constexpr const char* kFirmaNoVerificable = "no verificable (el registro de auditoría no coincide)";

// The comment of a signature: one line of at most this many characters.
inline constexpr std::size_t kLargoMaximoComentario = 200;

// How many refused passwords close the signing dialog.
inline constexpr int kIntentosFirma = 3;

// Names of the details of a signature event.
inline constexpr const char* kDetalleSignificado = "significado";
inline constexpr const char* kDetalleComentario = "comentario";
inline constexpr const char* kDetalleCausa = "causa";

// A signature as read from its event.
struct FirmaEstudio {
    std::int64_t evento = 0;    // the event's number in the trail
    std::string usuario;        // login
    std::string nombre;         // printed name: the full name, or the login when the system keeps none
    std::string significado;
    std::string comentario;
    std::string utc;
    std::string local;
    std::string estudioSha256;  // the study's bytes as signed
    bool operator==(const FirmaEstudio&) const = default;
};

// The signatures among the events, in the trail's order.
std::vector<FirmaEstudio> FirmasDe(const std::vector<EventoAuditoria>& eventos);

// What a signature is judged against: whether the study's trail verifies
// (VeredictoAuditoria::coincide) and the SHA-256 of the study's bytes now.
struct EstudioVerificado {
    bool registroCoincide = false;
    std::string estudioSha256;
};

// Where a signature stands.
enum class EstadoFirma { Vigente, NoVigente, NoVerificable };

// The one rule for every place that shows a signature: on a trail that does
// not verify no signature can be shown in force; otherwise it is in force
// when the study's bytes are those signed.
EstadoFirma EstadoDe(const FirmaEstudio& firma, const EstudioVerificado& estudio);

// "vigente", "no vigente (...)" or "no verificable (...)".
const char* TextoEstado(EstadoFirma estado);

// Whether the signature belongs to the study whose bytes have this SHA-256.
bool Vigente(const FirmaEstudio& firma, std::string_view estudioSha256);

// Whether every signature is in force (true when there is none).
bool TodasVigentes(const std::vector<FirmaEstudio>& firmas, std::string_view estudioSha256);

// Why `usuario` may not sign the study whose bytes have `estudioSha256` with
// `significado`, given the signatures already in its trail; empty when he may.
// The rules, on one version of the study (the signatures in force): a user
// signs each meaning once; "Aprobado por" needs an earlier "Elaborado por" by
// another user; and a person holds one meaning only (author, reviewer and
// approver are three different people). Checked against the trail as it is
// at the moment of signing.
std::string RechazoFirma(const std::vector<FirmaEstudio>& firmas, std::string_view usuario,
                         std::string_view significado, std::string_view estudioSha256);

// Why a comment cannot go with a signature (too long, a line break or another
// control character); empty when it can.
std::string RechazoComentario(std::string_view comentario);

// The details of a signature event (the comment only when there is one) and
// of a refused attempt.
Detalles DetallesFirma(std::string_view significado, std::string_view comentario);
Detalles DetallesFirmaFallida(std::string_view significado, std::string_view causa);

// "2026-03-04 11:11:12 +01:00" from the local time of an event.
std::string FechaHoraFirma(std::string_view local);

// "Aprobado por: Juan Pérez (juan), 2026-03-04 11:11:12 +01:00, vigente"
// followed, when there is one, by " — comentario: ...".
std::string TextoFirma(const FirmaEstudio& firma, const EstudioVerificado& estudio);

// The block "Firmas" of the command line: a heading line and one line per
// signature ("Firmas: ninguna" when there is none).
std::vector<std::string> BloqueFirmas(const std::vector<FirmaEstudio>& firmas, const EstudioVerificado& estudio);

// Columns of the viewer's section "Firmas", and one signature's row.
inline constexpr std::array<const char*, 6> kColumnasFirmas = {"Significado", "Nombre", "Usuario",
                                                               "Fecha y hora", "Validez", "Comentario"};
std::array<std::string, kColumnasFirmas.size()> FilaFirma(const FirmaEstudio& firma, const EstudioVerificado& estudio);

// The status line's text: the last signature in force, "Firmado: Aprobado por
// Juan Pérez, 2026-03-04 11:11"; when none is in force, the last signature
// followed by " — " and its state; empty without signatures.
std::string LineaEstadoFirmas(const std::vector<FirmaEstudio>& firmas, const EstudioVerificado& estudio);
