#pragma once
// A reason box for tests: answers with the reasons it is given, in order (a
// missing answer cancels), counts how often it was asked and keeps the
// changes it was last shown.
#include "audit/DialogoMotivo.h"

#include <deque>
#include <optional>
#include <string>

class DialogoMotivoFalso final : public DialogoMotivo {
public:
    std::deque<std::optional<std::string>> respuestas;
    int veces = 0;
    std::vector<CambioCampo> cambiosMostrados;

    std::optional<std::string> Pide(QWidget*, const std::vector<CambioCampo>& cambios) override {
        ++veces;
        cambiosMostrados = cambios;
        if (respuestas.empty()) return std::nullopt;
        std::optional<std::string> r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};
