#pragma once
// A reason box for tests: answers with the reasons it is given, in order (a
// missing answer cancels), and counts how often it was asked.
#include "audit/DialogoMotivo.h"

#include <deque>
#include <optional>
#include <string>

class DialogoMotivoFalso final : public DialogoMotivo {
public:
    std::deque<std::optional<std::string>> respuestas;
    int veces = 0;

    std::optional<std::string> Pide(QWidget*) override {
        ++veces;
        if (respuestas.empty()) return std::nullopt;
        std::optional<std::string> r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};
