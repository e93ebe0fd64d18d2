/*
 * Compares the Sha256 class with known digests, through the one-call HexOf and HexHmac and through
 * repeated Update calls ended by Finish. The digests are compared as lower-case hex text.
 */
#include "engine/platform/Sha256.h"

#include <gtest/gtest.h>
#include <string>

namespace Engine {
namespace {

struct DigestCase {
    std::string message;
    const char* digest;
};

// Published vectors plus lengths on both sides of the padding boundaries (55/56, 63/64/65, 119/120).
TEST(Sha256, MatchesKnownDigests)
{
    // Padding adds at least 9 bytes, a marker and an 8-byte length, and blocks are 64 bytes. So 55
    // bytes fill one block exactly (55 + 9 = 64) while 56 need a second, and 119 fill two (128)
    // while 120 need a third.
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(63, 'x'), "75220b47218278e656f2013bb8f0c455a25eaf01e86c64924e9d48d89776d6f2"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        {std::string(65, 'x'), "9537c5fdf120482f7d58d25e9ed583f52c02b4e304ea814db1633ad565aed7e9"},
        {std::string(119, 'x'), "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
        {std::string(120, 'x'), "13f05a0b594787f5ecd315edc96141bd3243203d1b7d4f0836f37308b276ba98"},
    };
    // A failure prints the length, since one message is a million characters long.
    for (const auto& c : cases) EXPECT_EQ(Sha256::HexOf(c.message), c.digest) << "length " << c.message.size();
}

TEST(Sha256, PiecewiseUpdatesEqualOneUpdate)
{
    const std::string message(1000, 'q');
    // The sizes leave the internal block partly filled in different ways: 64 always ends on a
    // block edge, 63 and 65 drift across it, and 500 spans several blocks and leaves 52 bytes
    // over.
    for (const std::size_t piece : {1u, 7u, 63u, 64u, 65u, 500u}) {
        Sha256 hash;
        // substr shortens the last piece: with pieces of 7 the final one holds 6 bytes, as 142 * 7
        // = 994.
        for (std::size_t at = 0; at < message.size(); at += piece) hash.Update(std::string_view(message).substr(at, piece));
        EXPECT_EQ(Sha256::ToHex(hash.Finish()), Sha256::HexOf(message)) << "pieces of " << piece;
    }
}

// The first key is shorter than the 64-byte block and is filled up with zeros; the second takes
// the other path.
TEST(Sha256, HmacMatchesPublishedVectors)
{
    EXPECT_EQ(Sha256::HexHmac("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than one block is hashed first.
    EXPECT_EQ(Sha256::HexHmac(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

} // namespace
} // namespace Engine
