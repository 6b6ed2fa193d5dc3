/*
 * Computes SHA-256 over bytes that arrive in pieces of any size. Anade passes whole 64-byte blocks
 * to Procesa and keeps the remainder in pendiente_ for the next call; Hex sends the closing
 * padding through the same Anade and writes the state out as text. Procesa picks one of two block
 * functions by rapida_, which is fixed at construction. Both take and leave the state as eight
 * words in the order a to h, so the rest of the class need not know which one runs.
 */
#include "base/CalculoSha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define ESTAB_SHA_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace {

constexpr std::array<std::uint32_t, 8> kEstadoInicial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Aligned to 16 bytes because BloquesSha loads four constants at a time with _mm_load_si128, which
// faults on an unaligned address.
alignas(16) constexpr std::uint32_t kConstantes[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr std::uint32_t Rota(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The first byte is the most significant, whatever the processor's byte order: 01 02 03 04 gives
// 0x01020304.
std::uint32_t LeeGrande(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
           std::uint32_t{p[3]};
}

void BloquesPortables(std::uint32_t* estado, const unsigned char* datos, std::size_t bloques) {
    std::uint32_t w[64];
    for (; bloques > 0; --bloques, datos += 64) {
        for (int i = 0; i < 16; ++i)
            w[i] = LeeGrande(datos + 4 * i);
        // Each later word is made from the words 16, 15, 7 and 2 places before it. The sums wrap
        // modulo 2^32, as the algorithm wants, hence the unsigned type.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rota(w[i - 15], 7) ^ Rota(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rota(w[i - 2], 17) ^ Rota(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = estado[0], b = estado[1], c = estado[2], d = estado[3];
        std::uint32_t e = estado[4], f = estado[5], g = estado[6], h = estado[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 =
                h + (Rota(e, 6) ^ Rota(e, 11) ^ Rota(e, 25)) + ((e & f) ^ (~e & g)) + kConstantes[i] + w[i];
            const std::uint32_t t2 = (Rota(a, 2) ^ Rota(a, 13) ^ Rota(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The words move down starting from h, so each is copied before it is overwritten: e
            // takes the old d, and a changes last because b still needs its old value.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        estado[0] += a;
        estado[1] += b;
        estado[2] += c;
        estado[3] += d;
        estado[4] += e;
        estado[5] += f;
        estado[6] += g;
        estado[7] += h;
    }
}

#ifdef ESTAB_SHA_X86

// Leaf 1 of cpuid gives SSSE3 and SSE4.1, leaf 7 the SHA extensions. All three are required
// because BloquesSha also uses byte shuffles, alignr and blends; without one of them it would stop
// on an illegal instruction.
bool ProcesadorConSha() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = (c & (1u << 9)) != 0, sse41 = (c & (1u << 19)) != 0;
    if (!ssse3 || !sse41 || !__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return (b & (1u << 29)) != 0;
}

// The state is kept by the instructions as the words ABEF and CDGH; each
// group of four rounds takes four words of the message schedule, the later
// ones made from the earlier by sha256msg1/sha256msg2.
__attribute__((target("sha,sse4.1,ssse3"))) void BloquesSha(std::uint32_t* estado, const unsigned char* datos,
                                                            std::size_t bloques) {
    // Reverses the bytes within each 32-bit word, doing for four words at once what LeeGrande does
    // for one.
    const __m128i orden = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // The shuffles, the alignr and the blend regroup a b c d and e f g h into the two registers
    // the SHA instructions expect; the lines after the loop undo this.
    __m128i cdab = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(estado)), 0xB1);
    __m128i efgh = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(estado + 4)), 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
    for (; bloques > 0; --bloques, datos += 64) {
        const __m128i abefAntes = abef, cdghAntes = cdgh;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + 16 * i)), orden);
#pragma GCC unroll 16
        // Each i stands for four rounds. m is a ring of the last 16 schedule words: from i = 4 on,
        // m[i % 4] holds the oldest four and is replaced by the next four.
        for (int i = 0; i < 16; ++i) {
            if (i >= 4) {
                // The alignr picks the words seven places back: for i = 4, which makes words 16 to
                // 19, it takes words 9 to 12.
                const __m128i previo = _mm_add_epi32(_mm_sha256msg1_epu32(m[i % 4], m[(i + 1) % 4]),
                                                     _mm_alignr_epi8(m[(i + 3) % 4], m[(i + 2) % 4], 4));
                m[i % 4] = _mm_sha256msg2_epu32(previo, m[(i + 3) % 4]);
            }
            __m128i w = _mm_add_epi32(m[i % 4],
                                      _mm_load_si128(reinterpret_cast<const __m128i*>(kConstantes + 4 * i)));
            // One instruction does two rounds with the low two words of w and returns the new
            // ABEF, while the old ABEF serves as the new CDGH. So the registers swap roles here
            // and swap back in the second call, for which the shuffle brings down the high two
            // words.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, w);
            w = _mm_shuffle_epi32(w, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, w);
        }
        abef = _mm_add_epi32(abef, abefAntes);
        cdgh = _mm_add_epi32(cdgh, cdghAntes);
    }
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(estado), _mm_blend_epi16(feba, dchg, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(estado + 4), _mm_alignr_epi8(dchg, feba, 8));
}

#else

bool ProcesadorConSha() { return false; }

// Lets Procesa compile unchanged where the x86 form is absent.
void BloquesSha(std::uint32_t* estado, const unsigned char* datos, std::size_t bloques) {
    BloquesPortables(estado, datos, bloques);
}

#endif

}  // namespace

bool CalculoSha256::InstruccionesSha() {
    static const bool tiene = ProcesadorConSha();  // the processor does not change while the program runs
    return tiene;
}

CalculoSha256::CalculoSha256(Bloques bloques)
    : rapida_(bloques == Bloques::Automatica && InstruccionesSha()), estado_(kEstadoInicial) {}

void CalculoSha256::Procesa(const unsigned char* datos, std::size_t bloques) {
    if (rapida_)
        BloquesSha(estado_.data(), datos, bloques);
    else
        BloquesPortables(estado_.data(), datos, bloques);
}

// With 10 bytes pending and 100 added, 54 complete the block, which is processed, and the other 46
// stay pending.
void CalculoSha256::Anade(std::string_view bytes) {
    const auto* datos = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t resto = bytes.size();
    total_ += resto;
    if (usados_ > 0) {
        const std::size_t toma = std::min(resto, pendiente_.size() - usados_);
        std::memcpy(pendiente_.data() + usados_, datos, toma);
        usados_ += toma;
        datos += toma;
        resto -= toma;
        // The block is still not full, so all the input is already stored; going on would reset
        // usados_ and lose the pending bytes.
        if (usados_ < pendiente_.size()) return;
        Procesa(pendiente_.data(), 1);
        usados_ = 0;
    }
    // Whole blocks are read straight from the caller's memory; only the tail is copied.
    Procesa(datos, resto / 64);
    usados_ = resto % 64;
    if (usados_ > 0) std::memcpy(pendiente_.data(), datos + resto - usados_, usados_);
}

std::string CalculoSha256::Hex() {
    // Taken before the padding goes in, since Anade adds the padding's own bytes to total_.
    const std::uint64_t bits = total_ * 8;
    // The message ends with a 1 bit, zeros up to 8 bytes short of a block, and its length in bits.
    unsigned char cola[72] = {0x80};
    // The padding must end exactly on a block. With 3 bytes pending, ceros is 53 and 3 + 53 + 8 =
    // 64; with 56 pending the length no longer fits, so ceros is 64 and 56 + 64 + 8 = 128, which
    // uses all 72 bytes of cola.
    const std::size_t ceros = (usados_ < 56 ? 56 : 120) - usados_;
    for (int i = 0; i < 8; ++i)
        cola[ceros + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    Anade(std::string_view(reinterpret_cast<const char*>(cola), ceros + 8));
    constexpr char kDigitos[] = "0123456789abcdef";
    std::string hex(64, '0');
    for (int i = 0; i < 32; ++i) {
        // Takes each state word from its most significant byte down, the order in which a digest
        // is written.
        const unsigned byte = (estado_[i / 4] >> (24 - 8 * (i % 4))) & 0xff;
        hex[2 * i] = kDigitos[byte >> 4];
        hex[2 * i + 1] = kDigitos[byte & 15];
    }
    return hex;
}

std::string CalculoSha256::Hex(std::string_view bytes) {
    CalculoSha256 calculo;
    calculo.Anade(bytes);
    return calculo.Hex();
}
