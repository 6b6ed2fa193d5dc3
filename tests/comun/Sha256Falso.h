#pragma once
// A stand-in for SHA-256 in the rule tests, which have no hash library: 64
// hexadecimal digits that change with every byte (four FNV-1a hashes with
// different seeds). The chain rules only compare digests.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

inline std::string Sha256Falso(std::string_view bytes) {
    std::string hex;
    for (std::uint64_t semilla : {1469598103934665603ull, 7ull, 11ull, 13ull}) {
        std::uint64_t h = semilla;
        for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
        char parte[17];
        std::snprintf(parte, sizeof parte, "%016llx", static_cast<unsigned long long>(h));
        hex += parte;
    }
    return hex;
}
