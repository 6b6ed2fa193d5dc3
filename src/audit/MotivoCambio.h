#pragma once
// The reason for a change: asked when a study that was saved before is saved
// again with changes.
#include <array>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* kTituloMotivo = "Motivo del cambio";
inline constexpr std::array<const char*, 3> kMotivosFrecuentes = {
    "Error de transcripción", "Corrección de captura", "Dato reprocesado"};
inline constexpr std::size_t kLargoMaximoMotivo = 200;  // characters

// What is wrong with a reason, or nothing when it can be recorded: it is
// required (not only blanks), holds at most 200 characters and no line break
// or other control character.
std::optional<std::string> FallaMotivo(std::string_view motivo);

// The reason as recorded: without the blanks around it.
std::string MotivoLimpio(std::string_view motivo);

// The count under the reason: "12 de 200 caracteres", and at the limit
// "200 de 200 caracteres: no caben más".
std::string TextoCuentaMotivo(std::size_t caracteres);

// The title of the list of changes the reason is asked for, by their number.
std::string TextoCambiosMotivo(std::size_t cambios);
