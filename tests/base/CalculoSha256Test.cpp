// SHA-256 against known digests, with both block functions: the messages of
// FIPS 180-4's examples (NIST, "SHA256.pdf" and "SHA2_Additional.pdf": the
// empty message, "abc", the 448- and 896-bit messages, one million 'a') and
// messages of 'x' around the 55/56/64-byte block boundaries, whose digests
// came from Python's hashlib (python3 -c "import hashlib;
// print(hashlib.sha256(b'x'*N).hexdigest())") and agree with `sha256sum`.
#include "base/CalculoSha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Vector {
    std::string mensaje;
    const char* sha256;
};

std::vector<Vector> Vectores() {
    return {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(57, 'x'), "ae14a2563ccf969d99aca69ce6bb74981f734bbf9f655f73b8f06db68cab5217"},
        {std::string(63, 'x'), "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {std::string(65, 'x'), "9537c5fdf120482f7d58d25e9ed583f52c02b4e304ea814db1633ad565aed7e9"},
        {std::string(119, 'x'), "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
        {std::string(120, 'x'), "13f05a0b594787f5ecd315edc96141bd3243203d1b7d4f0836f37308b276ba98"},
        {std::string(127, 'x'), "70156a14adbabf98cff3a71c7084b417abf057a8efd27329ca36b7202c87d81f"},
        {std::string(128, 'x'), "24da1b81d0b16df6428eee73c69fcb2a93c76bc6df706f0c6670fe6bfe800464"},
    };
}

const CalculoSha256::Bloques kFormas[] = {CalculoSha256::Bloques::Automatica,
                                          CalculoSha256::Bloques::Portable};

// In one call, with each block function.
TEST(CalculoSha256, VectoresConocidos) {
    for (const CalculoSha256::Bloques forma : kFormas)
        for (const Vector& v : Vectores()) {
            CalculoSha256 calculo(forma);
            calculo.Anade(v.mensaje);
            EXPECT_EQ(calculo.Hex(), v.sha256) << v.mensaje.size() << " bytes";
        }
}

// The same digests when the bytes come in pieces of every size from 1 to 70,
// so that the pieces fall on and across every place in a block.
TEST(CalculoSha256, VectoresEnTrozos) {
    for (const CalculoSha256::Bloques forma : kFormas)
        for (const Vector& v : Vectores()) {
            if (v.mensaje.size() > 1000) continue;
            for (std::size_t trozo = 1; trozo <= 70; ++trozo) {
                CalculoSha256 calculo(forma);
                for (std::size_t i = 0; i < v.mensaje.size(); i += trozo)
                    calculo.Anade(std::string_view(v.mensaje).substr(i, trozo));
                EXPECT_EQ(calculo.Hex(), v.sha256) << v.mensaje.size() << " bytes in pieces of " << trozo;
            }
        }
}

// The one-call form is the automatic one.
TEST(CalculoSha256, EnUnaLlamada) {
    for (const Vector& v : Vectores())
        EXPECT_EQ(CalculoSha256::Hex(v.mensaje), v.sha256);
}

}  // namespace
