#pragma once
// SHA-256 computed here, without Qt: the block function uses the processor's
// SHA instructions where it has them (x86-64, chosen when the program runs)
// and a portable one everywhere else. Both give the same digest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CalculoSha256 {
public:
    // Which block function: the fastest this processor has, or the portable
    // one (which the tests also check where the other exists).
    enum class Bloques { Automatica, Portable };

    explicit CalculoSha256(Bloques bloques = Bloques::Automatica);

    // Whether this processor has the SHA instructions the fast form uses.
    static bool InstruccionesSha();

    void Anade(std::string_view bytes);

    // The digest of every byte added, as 64 lowercase hexadecimal digits.
    // The object is spent afterwards.
    std::string Hex();

    // The digest of `bytes` in one call.
    static std::string Hex(std::string_view bytes);

private:
    void Procesa(const unsigned char* datos, std::size_t bloques);

    bool rapida_;
    std::array<std::uint32_t, 8> estado_;
    std::array<unsigned char, 64> pendiente_{};
    std::size_t usados_ = 0;
    std::uint64_t total_ = 0;
};
