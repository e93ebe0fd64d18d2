/*
 * Checks the hashing, keyed hashing, hex and random helpers. The hashes are compared with fixed
 * digests, while random output can only be checked for its size, its form and the absence of
 * repeats. Hex ties the parts together: it turns raw digests into comparable text, and IsHex
 * judges what RandomHex returns.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The digest is written as 64 lowercase hex digits, the form that both Sha256Hex and Hex return by
// default.
struct DigestCase {
    std::string message;
    const char* digest;
};

// Published vectors plus lengths on both sides of the padding boundaries (55/56, 63/64/65, 119/120).
TEST(Crypto, Sha256MatchesKnownDigests)
{
    // Padding adds at least 9 bytes and fills up blocks of 64. A message of 55 bytes just fits one
    // block (55 + 9 = 64), while 56 bytes spill into a second; 119 and 120 do the same one block
    // later.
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
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Sha256Hex(c.message), c.digest) << "length " << c.message.size();
        // Takes the second route to the same text, raw digest first and hex afterwards, so the two
        // cannot drift apart unnoticed.
        EXPECT_EQ(Crypto::Hex(Crypto::Sha256(c.message)), c.digest) << "length " << c.message.size();
    }
}

TEST(Crypto, HmacSha256MatchesPublishedVectors)
{
    EXPECT_EQ(Crypto::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Crypto::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than one block is hashed first.
    EXPECT_EQ(Crypto::HmacSha256Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // Bytes past a zero in the key count.
    EXPECT_NE(Crypto::HmacSha256Hex(std::string("a\0b", 3), "m"), Crypto::HmacSha256Hex("a", "m"));
}

TEST(Crypto, HexWritesTwoDigitsPerByteInTheAskedCase)
{
    // 0x00 and 0x0f would lose digits if leading zeros were dropped, and 0xa5 and 0xff show the
    // letter case.
    const std::vector<std::uint8_t> bytes{0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(Crypto::Hex(bytes), "000fa5ff");
    EXPECT_EQ(Crypto::Hex(bytes, Crypto::HexCase::Upper), "000FA5FF");
    EXPECT_EQ(Crypto::Hex(std::vector<std::uint8_t>{}), "");

    // The length counts hex digits, not bytes, and must match the text exactly.
    struct Case {
        const char* text;
        std::size_t length;
        Crypto::HexCase letters;
        bool isHex;
    };
    // Apart from the two plain matches, the rows cover letters of the wrong case, one digit too
    // few, one too many and a letter past F. Empty text passes when the asked length is 0.
    const Case cases[] = {
        {"000FA5FF", 8, Crypto::HexCase::Upper, true},  {"000fa5ff", 8, Crypto::HexCase::Lower, true},
        {"000fa5ff", 8, Crypto::HexCase::Upper, false}, {"000FA5FF", 8, Crypto::HexCase::Lower, false},
        {"000FA5F", 8, Crypto::HexCase::Upper, false},  {"000FA5FFF", 8, Crypto::HexCase::Upper, false},
        {"000FA5FG", 8, Crypto::HexCase::Upper, false}, {"", 0, Crypto::HexCase::Upper, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crypto::IsHex(c.text, c.length, c.letters), c.isHex) << '"' << c.text << "\" of " << c.length;
    // The explicit size keeps the zero byte and the F after it. The text then has the asked length
    // of 4, so only the zero byte can get it refused.
    EXPECT_FALSE(Crypto::IsHex(std::string("00\0F", 4), 4, Crypto::HexCase::Upper));
}

TEST(Crypto, RandomBytesAreFreshEveryCall)
{
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
    // A set stores equal draws once, so eight entries at the end mean that all eight differed.
    // With 32 bytes each, a chance repeat is not a practical concern.
    std::set<std::vector<std::uint8_t>> draws;
    for (int i = 0; i < 8; ++i) {
        const auto bytes = Crypto::RandomBytes(32);
        EXPECT_EQ(bytes.size(), 32u);
        draws.insert(bytes);
    }
    EXPECT_EQ(draws.size(), 8u);

    // The argument counts bytes, and each gives two digits, hence 32 below.
    const std::string upper = Crypto::RandomHex(16, Crypto::HexCase::Upper);
    EXPECT_TRUE(Crypto::IsHex(upper, 32, Crypto::HexCase::Upper)) << upper;
    EXPECT_TRUE(Crypto::IsHex(Crypto::RandomHex(16), 32, Crypto::HexCase::Lower));
}

} // namespace
} // namespace Engine
