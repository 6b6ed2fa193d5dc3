#pragma once
// What the fuzz targets share: a failed property stops the run with a message,
// and libFuzzer keeps the input that caused it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Text with unprintable bytes written as \xNN, cut to a readable length.
inline std::string Visible(std::string_view s) {
    std::string v;
    for (std::size_t i = 0; i < s.size() && i < 200; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            v.push_back(static_cast<char>(c));
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            v += b;
        }
    }
    if (s.size() > 200) v += "...(" + std::to_string(s.size()) + " bytes)";
    return v;
}

// What a target wants printed with a failure (the study it built, say).
inline std::string (*ContextoFuzz)() = nullptr;

[[noreturn]] inline void Detiene(const std::string& mensaje) {
    std::fprintf(stderr, "\n*** PROPIEDAD INCUMPLIDA: %s\n", mensaje.c_str());
    if (ContextoFuzz) std::fprintf(stderr, "%s\n", ContextoFuzz().c_str());
    std::fflush(stderr);
    std::abort();
}

#define EXIGE(condicion, mensaje)                                             \
    do {                                                                      \
        if (!(condicion)) Detiene(std::string(#condicion) + " — " + (mensaje)); \
    } while (0)
