// SHA-256 against the test vectors of FIPS 180-4's examples and NIST's
// byte-oriented SHAVS messages, and the same digests however the message
// is cut into pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/sha256.h"

namespace shtormal::network {
namespace {

// The high half of a byte goes first and zeros are kept, so 0x0a becomes "0a", in the form of the
// expected strings.
std::string Hex(const Digest& d) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : d) {
        s += DIGITS[b >> 4];
        s += DIGITS[b & 15];
    }
    return s;
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Two digits make one byte: "b4190e" gives b4, 19, 0e. The bound i + 1 < size drops an odd last
// digit and also holds for an empty string, where size - 1 would wrap round.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The name has two uses: it is the test's suffix, so it must be unique and made of letters and
// digits, and PrintTo shows it in place of the message's bytes.
struct Vector {
    const char* name;
    std::vector<std::uint8_t> message;
    const char* digest;
    friend void PrintTo(const Vector& v, std::ostream* os) { *os << v.name; }
};

class KnownDigest : public ::testing::TestWithParam<Vector> {};

TEST_P(KnownDigest, IsComputed) { EXPECT_EQ(Hex(Sha256Of(GetParam().message)), GetParam().digest); }

// Every cut of the message into two pieces, and byte by byte: the block
// buffering loses nothing.
TEST_P(KnownDigest, IsTheSameForTheMessageInPieces) {
    const std::vector<std::uint8_t>& m = GetParam().message;
    // A message of n bytes is hashed n + 1 times by the cuts, so the work grows with the square of
    // its length.
    if (m.size() > 1000) GTEST_SKIP() << "the long message is cut in the test of its own";
    // Both ends are included, so one piece is empty at cut 0 and at cut = size. The empty message
    // goes round once, with two calls of length zero.
    for (std::size_t cut = 0; cut <= m.size(); ++cut) {
        Sha256 h;
        h.Add(m.data(), cut).Add(m.data() + cut, m.size() - cut);
        EXPECT_EQ(Hex(h.Finish()), GetParam().digest) << "cut at " << cut;
    }
    Sha256 h;
    // b is a copy that lives for one turn of the loop, so Add has to take the byte in during the
    // call.
    for (std::uint8_t b : m) h.Add(&b, 1);
    EXPECT_EQ(Hex(h.Finish()), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(
    Fips180, KnownDigest,
    ::testing::Values(
        Vector{"Empty", {}, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        Vector{"Abc", Bytes("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 448 bits: the padding needs a block of its own.
        Vector{"TwoBlocks", Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        Vector{
            "896Bits",
            Bytes("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnop"
                  "qrstnopqrstu"),
            "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        Vector{"ShavsD3", FromHex("d3"), "28969cdfa74a12c82f3bad960b0b000aca2ac329deea5c2328ebc6f2ba9802c1"},
        Vector{"Shavs11af", FromHex("11af"), "5ca7133fa735326081558ac312c620eeca9970d1e70a4b95533d956f072d1f98"},
        Vector{"ShavsB4190e", FromHex("b4190e"), "dff2e73091f6c05e528896c4c831b9448653dc2ff043528f6769437bc7b975c2"},
        Vector{"Shavs74ba2521", FromHex("74ba2521"),
               "b16aa56be3880d18cd41e68384cf1ec8c17680c45a02b1575dc1518923ae8b0e"}),
    [](const ::testing::TestParamInfo<Vector>& info) { return info.param.name; });

TEST(Sha256, OfAMillionLettersAIsTheFips180Digest) {
    const std::vector<std::uint8_t> a(1000000, 'a');
    EXPECT_EQ(Hex(Sha256Of(a)), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // In pieces of 997 bytes, which never meet a block's end.
    Sha256 h;
    // 997 is 15 * 64 + 37, so each piece starts 37 bytes further into a block than the one before,
    // and the starts pass through all 64 offsets. After 1003 whole pieces, 999991 bytes, min cuts
    // the last one to the 9 that are left.
    for (std::size_t at = 0; at < a.size(); at += 997) h.Add(a.data() + at, std::min<std::size_t>(997, a.size() - at));
    EXPECT_EQ(Hex(h.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Lengths on both sides of where the length field no longer fits the last
// block (55, 56 bytes) and of the block's end (63, 64, 65).
TEST(Sha256, MessagesAroundTheBlockEndsHaveTheirDigests) {
    // Padding adds at least nine bytes, a marker and eight of length: 55 + 9 = 64 fills one block,
    // 56 + 9 = 65 needs a second. The same step comes a block later, at 119 and 120.
    const std::pair<std::size_t, const char*> cases[] = {
        {55, "463eb28e72f82e0a96c0a4cc53690c571281131f672aa229e0d45ae59b598b59"},
        {56, "da2ae4d6b36748f2a318f23e7ab1dfdf45acdc9d049bd80e59de82a60895f562"},
        {57, "2fe741af801cc238602ac0ec6a7b0c3a8a87c7fc7d7f02a3fe03d1c12eac4d8f"},
        {63, "29af2686fd53374a36b0846694cc342177e428d1647515f078784d69cdb9e488"},
        {64, "fdeab9acf3710362bd2658cdc9a29e8f9c757fcf9811603a8c447cd1d9151108"},
        {65, "4bfd2c8b6f1eec7a2afeb48b934ee4b2694182027e6d0fc075074f2fabb31781"},
        {119, "da18797ed7c3a777f0847f429724a2d8cd5138e6ed2895c3fa1a6d39d18f7ec6"},
        {120, "f52b23db1fbb6ded89ef42a23ce0c8922c45f25c50b568a93bf1c075420bbb7c"},
        {127, "92ca0fa6651ee2f97b884b7246a562fa71250fedefe5ebf270d31c546bfea976"},
        {128, "471fb943aa23c511f6f72f8d1652d9c880cfa392ad80503120547703e56a2be5"},
    };
    for (const auto& [length, digest] : cases) {
        std::vector<std::uint8_t> m(length);
        // These lengths are all below 251, so the bytes count up from 0 with no value repeated,
        // and a block lost, doubled or swapped changes the message.
        for (std::size_t i = 0; i < length; ++i) m[i] = static_cast<std::uint8_t>(i % 251);
        EXPECT_EQ(Hex(Sha256Of(m)), digest) << length << " bytes";
    }
}

}  // namespace
}  // namespace shtormal::network
